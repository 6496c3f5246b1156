#pragma once
// The one event system: every frame it replays the pointer events of the
// frame, hit-tests the UI graphics of every canvas and the world hit sources
// (colliders) seen by the main camera, front first, and delivers pointer
// down, up, enter, exit and click, and begin-drag, drag and end-drag to the
// components of the object hit. A handler is looked for on the hit object
// first and then up its parents (the nearest object with a component that
// handles the event takes it). Taps on nothing reach nobody.
//
// Order of hits, front first: screen-space canvases (higher sortingOrder
// first, then later in the hierarchy first), then everything in the world by
// sorting layer, order, distance from the camera, hierarchy/draw order.
// Canvas groups with blocksRaycasts off, graphics with raycastTarget off, and
// points outside a mask are not hit.
#include <map>
#include <vector>

#include "platform/Subsystem.h"
#include "platform/ui/PointerEvent.h"

namespace engine {

class Engine;
class WorldHitSource;

class EventSystem : public Subsystem {
public:
    explicit EventSystem(Engine& engine);

    // Pixels a pointer must travel before a drag begins.
    float dragThreshold = 10.f;
    bool sendEvents = true;

    // Everything hit at this screen point, front first.
    std::vector<RaycastResult> raycastAll(Vec2 screenPoint) const;
    // The same for a pointer record (its position); results are appended.
    void raycastAll(const PointerEvent& pointer, std::vector<RaycastResult>& results) const;
    // The front hit, or an invalid result.
    RaycastResult raycastFirst(Vec2 screenPoint) const;

    void addWorldHitSource(WorldHitSource& source);
    void removeWorldHitSource(WorldHitSource& source);

    // The object with keyboard focus (a text field), if any.
    Object* selected() const { return selected_.get(); }
    void setSelected(Object* o);
    // Whether the given pointer is over a UI graphic.
    bool isPointerOverUi(int pointerId = 0) const;
    // The live record of a pointer, or null if it has not been seen.
    const PointerEvent* pointer(int pointerId) const;
    // From a drag handler: the rest of this press and drag goes to `to`, which
    // gets a press and a drag begin now; the object pressed so far gets its
    // release, and no click comes.
    void handOver(PointerEvent& p, Object& to);
    // A fresh pointer record for this event system (tools keep one for hit tests).
    PointerEvent makePointerEvent() const { return PointerEvent{}; }

    void beforeUpdate() override;

private:
    void press(PointerEvent& p);
    void move(PointerEvent& p);
    void release(PointerEvent& p);
    void updateHover(PointerEvent& p, Object* target);

    Engine& engine_;
    std::vector<WorldHitSource*> sources_;
    std::map<int, PointerEvent> pointers_;
    Handle<Object> selected_;
};

}  // namespace engine

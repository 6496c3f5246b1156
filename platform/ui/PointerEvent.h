#pragma once
// One pointer (mouse or finger) as the event system sees it, handed to the
// pointer handlers of components (Component::onPointerDown and the rest).
// Also the record a component fills to ask the event system what lies at a
// screen point (EventSystem::raycastAll).
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {

class Object;
class Component;
class Camera;
class EventSystem;

// One thing under the pointer. Results are ordered front first.
struct RaycastResult {
    Handle<Object> object;     // the object hit (the graphic's or the collider's)
    Handle<Component> source;  // the graphic or hit area that was hit, if known
    bool overlay = false;      // a screen-space UI graphic
    bool ui = false;           // a UI graphic (overlay or world canvas)
    int sortingLayer = 0;      // back-to-front layer position
    int sortingOrder = 0;
    int depth = 0;       // draw order within its canvas (higher is in front)
    float distance = 0;  // from the camera along its view (world hits)
    Vec3 worldPosition;  // where the pointer meets the object
    Vec2 screenPosition;
    bool valid() const { return object.get() != nullptr; }
};

// Which handlers a component takes part in; see PointerEventFilter.
enum PointerEventKind : unsigned {
    kPointerDown = 1u << 0,
    kPointerUp = 1u << 1,
    kPointerEnter = 1u << 2,
    kPointerExit = 1u << 3,
    kPointerClick = 1u << 4,
    kBeginDrag = 1u << 5,
    kDrag = 1u << 6,
    kEndDrag = 1u << 7,
    kAllPointerEvents = 0xffu,
};

// A component with handlesPointer() can also implement this to say which
// events it handles, so an event it ignores bubbles on to an ancestor (a
// button inside a scroll view takes taps; the scroll view takes the drags).
struct PointerEvent;

class PointerEventFilter {
public:
    virtual ~PointerEventFilter() = default;
    virtual unsigned pointerEventMask() const = 0;
};

// The drag target of a press hears of it at once, before any drag begins
// (a scroll view stops coasting under a finger that lands on it).
class PotentialDragHandler {
public:
    virtual ~PotentialDragHandler() = default;
    virtual void onInitializePotentialDrag(PointerEvent& e) = 0;
};

struct PointerEvent {
    int pointerId = 0;
    Vec2 position;         // screen pixels, origin bottom left
    Vec2 delta;            // since the previous event of this pointer
    Vec2 pressPosition;    // where the pointer went down
    bool pressed = false;  // the pointer is down
    bool dragging = false;
    bool eligibleForClick = false;
    float pressTime = 0;  // unscaled time of the press

    Handle<Object> pointerEnter;  // the object the pointer is over (handler)
    Handle<Object> pointerPress;  // the object that took the press
    Handle<Object> rawPointerPress;
    Handle<Object> pointerDrag;  // the object that takes the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Handle<Object>> hovered;  // every object the pointer is inside

    // A handler may mark the event used (the scroll view does, for example).
    bool used = false;
    void use() { used = true; }

    // The pointer's world point seen by a camera, at a distance in front of it.
    Vec3 worldPosition(const Camera& camera, float depth = 0) const;
};

}  // namespace engine

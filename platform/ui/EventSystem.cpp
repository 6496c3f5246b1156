/*
 * Turns queued pointer input into component callbacks. beforeUpdate() lays out the canvases and
 * passes each input event to press(), move() or release(), which raycast, update the hover and
 * pick handlers by walking up from the front hit. What must last between events sits in the
 * PointerEvent kept for each pointer id: press and drag targets, hovered objects and whether a
 * click may still follow. raycastAll() joins canvas hits and world hits into one list, front
 * first.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/WorldHitSource.h"

namespace engine {

namespace {

bool handles(Component& c, unsigned kind) {
    if (!c.handlesPointer() || !c.isActiveAndEnabled()) return false;
    // A component with a filter takes only the kinds in its mask; one without takes every kind.
    if (auto* f = dynamic_cast<PointerEventFilter*>(&c)) return (f->pointerEventMask() & kind) != 0;
    return true;
}

bool objectHandles(const Object& o, unsigned kind) {
    for (auto& c : o.components())
        if (handles(*c, kind)) return true;
    return false;
}

// The nearest object, from start up through its parents, that takes the event.
Object* findHandler(Object* start, unsigned kind) {
    for (Object* o = start; o; o = o->parent())
        if (objectHandles(*o, kind)) return o;
    return nullptr;
}

void deliver(Component& c, unsigned kind, PointerEvent& e) {
    // kind must be a single event here. Combined masks, such as the three drag kinds together,
    // serve only to search for a handler.
    switch (kind) {
        case kPointerDown:
            c.onPointerDown(e);
            break;
        case kPointerUp:
            c.onPointerUp(e);
            break;
        case kPointerEnter:
            c.onPointerEnter(e);
            break;
        case kPointerExit:
            c.onPointerExit(e);
            break;
        case kPointerClick:
            c.onPointerClick(e);
            break;
        case kBeginDrag:
            c.onBeginDrag(e);
            break;
        case kDrag:
            c.onDrag(e);
            break;
        case kEndDrag:
            c.onEndDrag(e);
            break;
        default:
            break;
    }
}

// Calls every component of o that takes the event; false if none did.
bool execute(Object* o, unsigned kind, PointerEvent& e) {
    if (!o) return false;
    // Handles instead of pointers, because a callback may destroy or disable components still
    // waiting in the list; each is checked again just before its turn.
    std::vector<Handle<Component>> targets;
    for (auto& c : o->components())
        if (handles(*c, kind)) targets.emplace_back(c.get());
    for (auto& h : targets)
        if (Component* c = h.get(); c && c->isActiveAndEnabled()) deliver(*c, kind, e);
    return !targets.empty();
}

// Overlay hits come before all world hits and compare by depth alone. World hits compare by
// sorting layer, then order, then distance to the camera, and by depth only when all of those are
// equal.
bool frontFirst(const RaycastResult& a, const RaycastResult& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.overlay) return a.depth > b.depth;
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.depth > b.depth;
}

}  // namespace

Vec3 PointerEvent::worldPosition(const Camera& camera, float depth) const {
    return camera.screenToWorld({position.x, position.y, depth});
}

EventSystem::EventSystem(Engine& engine) : engine_(engine) {}

void EventSystem::addWorldHitSource(WorldHitSource& s) {
    // Adding a source twice has no effect, so it cannot report the same hit twice.
    if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
}

void EventSystem::removeWorldHitSource(WorldHitSource& s) {
    std::erase(sources_, &s);
}

void EventSystem::raycastAll(const PointerEvent& pointer,
                             std::vector<RaycastResult>& results) const {
    const Vec2 screen = pointer.position;
    // Rectangles may have changed since the last layout, and hits must use their present places.
    Canvas::layoutAll(engine_);
    const Camera* cam = Camera::main(engine_);
    const Renderer* renderer = engine_.subsystem<Renderer>();
    static const SortingLayers defaultLayers;
    const SortingLayers& layers = renderer ? renderer->sortingLayers() : defaultLayers;

    std::vector<RaycastResult> hits;
    // Canvases in their drawing order, so hierarchy indexes grow front-wards
    // across canvases as well as within one.
    auto canvases = Canvas::drawingCanvases(engine_);
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // With equal order, the canvas attached later counts as further to the front.
        return a->attachSequence() < b->attachSequence();
    });
    int base = 0;
    for (Canvas* c : canvases) {
        if (!c->object().activeInHierarchy()) continue;
        size_t first = hits.size();
        c->raycast(screen, cam, hits);
        // Lifts each canvas above the ones before it: the third graphic of the second active
        // canvas gets 1048576 + 3. This holds while a canvas has fewer than 1 << 20 graphics.
        for (size_t i = first; i < hits.size(); ++i) hits[i].depth += base;
        base += 1 << 20;
    }

    if (cam && cam->pixelRect().contains(screen) && !sources_.empty()) {
        Vec3 wp = cam->screenToWorld({screen.x, screen.y, 0});
        std::vector<WorldHit> world;
        // Iterates over a copy, so a source may add or remove sources during its test.
        for (WorldHitSource* s : std::vector<WorldHitSource*>(sources_))
            s->hitTest(wp.xy(), cam->cullingMask, world);
        float camZ = cam->transform().position().z;
        for (const WorldHit& h : world) {
            // A source may report objects the camera does not show, so they are dropped here.
            if (!h.object || !h.object->activeInHierarchy() || !cam->sees(h.object->layer))
                continue;
            RaycastResult r;
            r.object = h.object;
            r.source = h.source;
            r.worldPosition = h.point;
            r.screenPosition = screen;
            r.distance = h.object->transform().position().z - camZ;
            r.sortingLayer = h.sortingLayer;
            r.sortingOrder = h.sortingOrder;
            if (auto* d = h.object->getComponent<Drawable>()) {
                // Sorting given by the source wins; otherwise the hit sorts like the picture drawn
                // by the same object.
                if (!h.hasSorting) {
                    r.sortingLayer = layers.indexOf(d->sortingLayerName);
                    r.sortingOrder = d->sortingOrder;
                }
                // The mask keeps the sequence within 30 bits, so it fits an int and stays
                // positive.
                r.depth = int(d->attachSequence() & 0x3fffffff);
            } else if (!h.hasSorting) {
                r.sortingLayer = layers.indexOf("Default");
            }
            hits.push_back(r);
        }
    }
    std::stable_sort(hits.begin(), hits.end(), frontFirst);
    // Appends, so results the caller already holds stay in front.
    results.insert(results.end(), hits.begin(), hits.end());
}

std::vector<RaycastResult> EventSystem::raycastAll(Vec2 screenPoint) const {
    PointerEvent p;
    p.position = screenPoint;
    std::vector<RaycastResult> out;
    raycastAll(p, out);
    return out;
}

RaycastResult EventSystem::raycastFirst(Vec2 screenPoint) const {
    auto all = raycastAll(screenPoint);
    return all.empty() ? RaycastResult{} : all.front();
}

void EventSystem::setSelected(Object* o) {
    selected_ = o;
}

bool EventSystem::isPointerOverUi(int pointerId) const {
    // release() keeps the entry, so after a finger lifts this still answers for its last position.
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return false;
    return raycastFirst(it->second.position).ui;
}

const PointerEvent* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::beforeUpdate() {
    // Rectangles are placed every frame, so scripts read fresh positions even
    // on frames without a pointer or a picture.
    Canvas::layoutAll(engine_);
    // Events that arrive while sending is off are skipped, not saved up by this class.
    if (!sendEvents) return;
    for (const Input::Event& ev : engine_.input().pointerEvents()) {
        auto [it, fresh] = pointers_.try_emplace(ev.id);
        PointerEvent& p = it->second;
        p.pointerId = ev.id;
        // A pointer seen for the first time has no earlier position to measure from.
        p.delta = fresh ? Vec2{} : ev.position - p.position;
        p.position = ev.position;
        p.used = false;
        switch (ev.action) {
            case PointerAction::Down:
                press(p);
                break;
            case PointerAction::Move:
                move(p);
                break;
            case PointerAction::Up:
                release(p);
                break;
        }
    }
}

void EventSystem::updateHover(PointerEvent& p, Object* target) {
    Object* old = p.pointerEnter.get();
    // Two nulls go on, so objects left in the hover list still get their exit.
    if (old == target && target) return;
    // Forget hovered objects that were destroyed meanwhile.
    std::erase_if(p.hovered, [](const Handle<Object>& h) { return !h; });
    if (!target || !old) {
        // The list is emptied before the callbacks run, so they see the pointer as already gone.
        // Walking the copy backwards sends the exits from the outermost object inwards.
        auto hovered = p.hovered;
        p.hovered.clear();
        p.pointerEnter = nullptr;
        for (auto it = hovered.rbegin(); it != hovered.rend(); ++it)
            execute(it->get(), kPointerExit, p);
        if (!target) return;
    }
    // The lowest ancestor shared by the old and the new object keeps its hover.
    Object* common = nullptr;
    // Moving from A/B/C to A/B/D finds B: C gets an exit and D an enter, while A and B notice
    // nothing.
    for (Object* a = p.pointerEnter.get(); a && !common; a = a->parent())
        if (target == a || target->isChildOf(*a)) common = a;
    std::vector<Object*> leaving;
    for (Object* a = p.pointerEnter.get(); a && a != common; a = a->parent()) leaving.push_back(a);
    // Set before the callbacks, so they already see the new target.
    p.pointerEnter = target;
    for (Object* a : leaving) {
        std::erase_if(p.hovered, [a](const Handle<Object>& h) { return h.get() == a; });
        execute(a, kPointerExit, p);
    }
    std::vector<Object*> entering;
    for (Object* a = target; a && a != common; a = a->parent()) entering.push_back(a);
    for (Object* a : entering) {
        p.hovered.emplace_back(a);
        execute(a, kPointerEnter, p);
    }
}

void EventSystem::press(PointerEvent& p) {
    std::vector<RaycastResult> hits;
    raycastAll(p, hits);
    p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    Object* hit = p.pointerCurrentRaycast.object.get();
    updateHover(p, hit);

    p.pressed = true;
    p.eligibleForClick = true;
    p.dragging = false;
    p.delta = {};
    p.pressPosition = p.position;
    // Unscaled time, so slowing or pausing the game does not change it.
    p.pressTime = float(engine_.time().unscaledTime);
    p.pointerPressRaycast = p.pointerCurrentRaycast;

    // A press elsewhere takes the keyboard focus away.
    if (selected_ && (!hit || (hit != selected_.get() && !hit->isChildOf(*selected_))))
        selected_ = nullptr;

    // Runs after the focus was cleared, so a down handler can select its own object and keep it
    // selected.
    Object* downHandler = findHandler(hit, kPointerDown);
    if (downHandler) execute(downHandler, kPointerDown, p);
    // An object that takes clicks but no down event still counts as pressed, or it could not be
    // clicked.
    Object* pressed = downHandler ? downHandler : findHandler(hit, kPointerClick);
    p.pointerPress = pressed;
    p.rawPointerPress = hit;
    p.pointerDrag = findHandler(hit, kBeginDrag | kDrag | kEndDrag);
    if (Object* d = p.pointerDrag.get()) {
        // Held as handles, since one callback may destroy the next component.
        std::vector<Handle<Component>> targets;
        for (auto& c : d->components())
            if (dynamic_cast<PotentialDragHandler*>(c.get()) && c->isActiveAndEnabled())
                targets.emplace_back(c.get());
        for (auto& h : targets)
            if (auto* t = dynamic_cast<PotentialDragHandler*>(h.get()))
                t->onInitializePotentialDrag(p);
    }
}

void EventSystem::move(PointerEvent& p) {
    std::vector<RaycastResult> hits;
    raycastAll(p, hits);
    p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    updateHover(p, p.pointerCurrentRaycast.object.get());
    if (!p.pressed) return;

    // Measured from the press position, not from the last move, so many small moves add up to a
    // drag.
    if (p.pointerDrag && !p.dragging && (p.position - p.pressPosition).length() >= dragThreshold) {
        // Handlers of this event still see dragging as false; the flag is set afterwards.
        execute(p.pointerDrag.get(), kBeginDrag, p);
        p.dragging = true;
        // The drag takes over from the press: no click at the release.
        if (p.pointerPress != p.pointerDrag) {
            // Take a button inside a draggable list: the button is let go without a click and the
            // list goes on. If one object takes both press and drag, it keeps its press and may
            // still be clicked.
            execute(p.pointerPress.get(), kPointerUp, p);
            p.eligibleForClick = false;
            p.pointerPress = nullptr;
            p.rawPointerPress = nullptr;
        }
    }
    // The move that starts the drag also sends a first drag event, so no movement is lost.
    if (p.dragging && p.pointerDrag) execute(p.pointerDrag.get(), kDrag, p);
}

// Moves a held pointer to another object without lifting the finger: the old one gets its up
// event, the new one its down and begin-drag events. Eligibility stays off, so the coming release
// clicks neither.
void EventSystem::handOver(PointerEvent& p, Object& to) {
    if (Object* pressed = p.pointerPress.get()) execute(pressed, kPointerUp, p);
    p.eligibleForClick = false;
    Object* down = findHandler(&to, kPointerDown);
    if (down) execute(down, kPointerDown, p);
    p.pointerPress = down;
    p.rawPointerPress = &to;
    p.pointerDrag = findHandler(&to, kBeginDrag | kDrag | kEndDrag);
    if (Object* d = p.pointerDrag.get()) execute(d, kBeginDrag, p);
}

void EventSystem::release(PointerEvent& p) {
    std::vector<RaycastResult> hits;
    raycastAll(p, hits);
    p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    Object* hit = p.pointerCurrentRaycast.object.get();

    Object* pressed = p.pointerPress.get();
    if (pressed) execute(pressed, kPointerUp, p);
    Object* clickHandler = findHandler(hit, kPointerClick);
    // Both ends are compared as handlers, not as raw hits: pressing a button's label and releasing
    // on its background still clicks, since both lead up to the button.
    if (pressed && pressed == clickHandler && p.eligibleForClick)
        execute(pressed, kPointerClick, p);
    // The order is up, click, end of drag. The pointer's state is cleared only afterwards, so
    // these handlers can still read it.
    if (p.dragging && p.pointerDrag) execute(p.pointerDrag.get(), kEndDrag, p);

    p.pressed = false;
    p.eligibleForClick = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pointerDrag = nullptr;
    p.dragging = false;
    // Fingers have no hover: a lifted pointer leaves everything it was over.
    updateHover(p, nullptr);
}

}  // namespace engine

/*
 * Scrolls a content rectangle by changing its anchored position, from drag events and once per
 * lateUpdate. A drag records where the pointer and the content started, and each move adds the
 * pointer's travel to that start. While dragging, lateUpdate measures the velocity; after release
 * it uses that velocity to coast or to pull the content back. Both paths ask overflow how far the
 * content is out of bounds and finish in setContentPosition, which holds locked axes and tells the
 * listeners.
 */
#include "platform/ui/ScrollView.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
// How far an over-pulled content moves for a pull of `over`: less and less.
float rubber(float over, float viewSize) {
    // A view without size would divide by zero below.
    if (viewSize <= 0) return 0;
    // The result keeps the sign of over and approaches viewSize without reaching it. In a view of
    // 200, a pull of 100 moves the content about 43 and a pull of 1000 about 147.
    return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}
}  // namespace

unsigned ScrollView::pointerEventMask() const {
    return kBeginDrag | kDrag | kEndDrag;
}

Rect ScrollView::viewBounds() const {
    RectTransform* v = viewport.get();
    if (!v) v = object().getComponent<RectTransform>();
    if (!v) return {};
    Rect r = v->rect();
    // In the space of the content's parent (the viewport, or this object).
    RectTransform* c = content.get();
    // Content bounds are in the space of the content's parent, so a viewport that is not that
    // parent has its corners converted. Taking min and abs keeps the rectangle upright if a scale
    // flips the corners.
    if (c && c->parentRect() && c->parentRect() != v) {
        Vec3 lo = c->parentRect()->transform().inverseTransformPoint(
            v->transform().transformPoint({r.x, r.y, 0}));
        Vec3 hi = c->parentRect()->transform().inverseTransformPoint(
            v->transform().transformPoint({r.xMax(), r.yMax(), 0}));
        return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x),
                std::abs(hi.y - lo.y)};
    }
    return r;
}

// The local position is the pivot, and the rectangle's edges are scaled around it: pivot at 10,
// left edge -50 and scale 2 give -90.
Rect ScrollView::contentBounds() const {
    RectTransform* c = content.get();
    if (!c) return {};
    Rect r = c->rect();
    Vec3 p = c->transform().localPosition();
    Vec3 s = c->transform().localScale();
    return {p.x + r.x * s.x, p.y + r.y * s.y, r.w * s.x, r.h * s.y};
}

// The move that would bring the content (shifted by delta) back inside the view.
Vec2 ScrollView::overflow(Vec2 delta) const {
    Rect view = viewBounds(), b = contentBounds();
    // A content smaller than the view is treated as filling it, around its pivot.
    RectTransform* c = content.get();
    Vec2 pv = c ? c->pivot() : Vec2{0.5f, 0.5f};
    // Padding by the pivot's share decides where small content rests: with pivot 0 its left edge
    // settles on the view's left edge, with pivot 1 the right edges meet.
    if (b.w < view.w) {
        float extra = view.w - b.w;
        b.x -= extra * pv.x;
        b.w = view.w;
    }
    if (b.h < view.h) {
        float extra = view.h - b.h;
        b.y -= extra * pv.y;
        b.h = view.h;
    }
    Vec2 off{};
    // A gap at the low edge gives a negative move, a gap at the high edge a positive one. With a
    // view of 0 to 200 and content of 0 to 500 shifted by 30, minOff is -30. The 0.001 tolerance
    // keeps rounding errors from counting as overflow, and a locked axis stays 0.
    if (horizontal) {
        float lo = b.x + delta.x, hi = b.xMax() + delta.x;
        float minOff = view.x - lo, maxOff = view.xMax() - hi;
        if (minOff < -0.001f)
            off.x = minOff;
        else if (maxOff > 0.001f)
            off.x = maxOff;
    }
    if (vertical) {
        float lo = b.y + delta.y, hi = b.yMax() + delta.y;
        float minOff = view.y - lo, maxOff = view.yMax() - hi;
        if (maxOff > 0.001f)
            off.y = maxOff;
        else if (minOff < -0.001f)
            off.y = minOff;
    }
    return off;
}

// Measured in the space of the content's parent, which stays put while the content moves; the
// content's own space would shift under the pointer.
bool ScrollView::pointerToLocal(const PointerEvent& e, Vec2& local) const {
    RectTransform* c = content.get();
    RectTransform* space = c ? c->parentRect() : nullptr;
    if (!space) space = object().getComponent<RectTransform>();
    return space && space->screenToLocal(e.position, local);
}

void ScrollView::setContentPosition(Vec2 anchored) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) anchored.x = c->anchoredPosition().x;
    if (!vertical) anchored.y = c->anchoredPosition().y;
    // Listeners hear of real changes only. They get the new position because setAnchoredPosition
    // updates the Transform at once.
    if (anchored != c->anchoredPosition()) {
        c->setAnchoredPosition(anchored);
        onValueChanged.invoke(normalizedPosition());
    }
}

void ScrollView::onInitializePotentialDrag(PointerEvent&) {
    velocity = {};
}

void ScrollView::onBeginDrag(PointerEvent& e) {
    if (!content || !isActiveAndEnabled()) return;
    // From where the finger went down, so the content stays under it.
    PointerEvent start = e;
    start.position = e.pressPosition;
    // If the start point can't be found, dragging_ is not set and the drag events that follow do
    // nothing.
    if (!pointerToLocal(start, pointerStartLocal_)) return;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollView::onDrag(PointerEvent& e) {
    if (!dragging_ || !content) return;
    Vec2 local;
    if (!pointerToLocal(e, local)) return;
    // Counted from the start of the drag rather than from the last event, so errors don't add up.
    Vec2 pos = contentStart_ + (local - pointerStartLocal_);
    Vec2 off = overflow(pos - content->anchoredPosition());
    // Brings the content to the edge first; elastic movement then lets it out again by the damped
    // amount. An overflow of -100 in a view of 200 ends about 43 past the edge.
    pos += off;
    if (movementType == ScrollMovement::Elastic) {
        Rect view = viewBounds();
        if (off.x != 0) pos.x -= rubber(off.x, view.w);
        if (off.y != 0) pos.y -= rubber(off.y, view.h);
    }
    setContentPosition(pos);
}

void ScrollView::onEndDrag(PointerEvent&) {
    dragging_ = false;
}

void ScrollView::onDisable() {
    dragging_ = false;
    velocity = {};
    // Otherwise the first drag frame after enabling again could measure a velocity from an old
    // position.
    hasPrev_ = false;
}

void ScrollView::lateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = time().unscaledDeltaTime;
    // Also guards the division by dt below.
    if (dt <= 0) return;
    Vec2 off = overflow({0, 0});
    Vec2 pos = c->anchoredPosition();
    if (!dragging_ && (off != Vec2{} || velocity != Vec2{})) {
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis == 0 ? pos.x : pos.y;
            float& v = axis == 0 ? velocity.x : velocity.y;
            float o = axis == 0 ? off.x : off.y;
            if (movementType == ScrollMovement::Elastic && o != 0) {
                // The target p + o is the edge. The coasting velocity is passed in, so a fling
                // that overshoots runs on smoothly into the pull back.
                p = smoothDamp(p, p + o, v, elasticity, 1e30f, dt);
                if (std::abs(v) < 1) v = 0;
            } else if (inertia) {
                // The power makes the slowdown independent of the frame rate: at the default rate,
                // half a second leaves about 37% of the speed, however many frames it took.
                v *= std::pow(decelerationRate, dt);
                if (std::abs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        // The content itself has not moved yet, so the planned step is passed as the delta and cut
        // at the edge.
        if (movementType == ScrollMovement::Clamped) pos += overflow(pos - c->anchoredPosition());
        setContentPosition(pos);
    }
    Vec2 now = c->anchoredPosition();
    if (dragging_ && inertia && hasPrev_) {
        Vec2 fresh = (now - prevPosition_) / dt;
        // Blends towards the newest speed so that one uneven frame doesn't decide the fling: at dt
        // 0.02 it goes 20% of the way. A finger held still lets the velocity fade.
        velocity = Vec2::lerp(velocity, fresh, std::min(1.f, dt * 10));
    }
    prevPosition_ = now;
    hasPrev_ = true;
}

// 0 when the low edges of view and content meet, 1 when the high edges do: a view from 0 to 200
// and content from -75 to 425 give 75 / 300 = 0.25. Content that fits has no range to divide by,
// so it reports 0 or 1.
Vec2 ScrollView::normalizedPosition() const {
    Rect view = viewBounds(), b = contentBounds();
    auto axis = [](float viewMin, float viewSize, float bMin, float bSize) {
        if (bSize <= viewSize) return viewMin > bMin ? 1.f : 0.f;
        return (viewMin - bMin) / (bSize - viewSize);
    };
    return {axis(view.x, view.w, b.x, b.w), axis(view.y, view.h, b.y, b.h)};
}

void ScrollView::setNormalizedPosition(Vec2 n) {
    RectTransform* c = content.get();
    if (!c) return;
    Rect view = viewBounds(), b = contentBounds();
    Vec2 pos = c->anchoredPosition();
    // Lines up the low edges, then moves back by n of the range. n is not clamped, and an axis
    // whose content fits is left alone.
    if (b.w > view.w) pos.x += (view.x - b.x) - n.x * (b.w - view.w);
    if (b.h > view.h) pos.y += (view.y - b.y) - n.y * (b.h - view.h);
    setContentPosition(pos);
}

}  // namespace engine

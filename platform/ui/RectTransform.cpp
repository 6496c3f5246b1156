/*
 * Works out a UI rectangle from its parent's rectangle and writes the pivot's position into the
 * Transform's local x and y. Sizes are computed on demand up the parent chain, while positions
 * hold what applyLayout last wrote, so parents must be placed before their children. The last
 * written x and y are kept as a reference: a Transform that differs from them was moved directly,
 * and that move is read back into the anchored position.
 */
#include "platform/ui/RectTransform.h"

#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace engine {

namespace {
Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

RectTransform* RectTransform::parentRect() const {
    Object* p = object().parent();
    return p ? p->getComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRectValue() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

// The point between the two anchors at the pivot's fraction, in the parent's pivot-origin space.
// With a parent from -100 to 100, anchors 0.5 and 1 and pivot 0.5, the anchors lie at 0 and 100
// and the result is 50.
Vec2 RectTransform::anchorReference(const Rect& pr) const {
    Vec2 lo{pr.x + anchorMin_.x * pr.w, pr.y + anchorMin_.y * pr.h};
    Vec2 hi{pr.x + anchorMax_.x * pr.w, pr.y + anchorMax_.y * pr.h};
    return {lerp(lo.x, hi.x, pivot_.x), lerp(lo.y, hi.y, pivot_.y)};
}

// A parent 400 wide, anchors 0 and 1 and a size delta of -20 give a width of 380; pivot 0.5 then
// puts the left edge at -190.
Rect RectTransform::rect() const {
    Rect pr = parentRectValue();
    Vec2 size{(anchorMax_.x - anchorMin_.x) * pr.w + sizeDelta_.x,
              (anchorMax_.y - anchorMin_.y) * pr.h + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::anchoredPosition() const {
    Vec3 lp = transform().localPosition();
    if (written_ && (lp.x != writtenLocal_.x || lp.y != writtenLocal_.y))
        return lp.xy() - anchorReference(parentRectValue());
    return anchoredPosition_;
}

void RectTransform::adoptTransformMoves() {
    if (!written_) {
        // A Transform placed before the rectangle was added keeps its place.
        anchoredPosition_ = transform().localPosition().xy() - anchorReference(parentRectValue());
        writtenLocal_ = transform().localPosition().xy();
        written_ = true;
        return;
    }
    anchoredPosition_ = anchoredPosition();
}

void RectTransform::applyLayout() {
    // Must come before the write below, which would otherwise erase a script's direct move.
    adoptTransformMoves();
    Vec2 p = anchorReference(parentRectValue()) + anchoredPosition_;
    Vec3 lp = transform().localPosition();
    transform().setLocalPosition({p.x, p.y, lp.z});
    writtenLocal_ = p;
    written_ = true;
}

// Goes up to the topmost rectangle first. A root canvas places its own rectangle, so applyLayout
// is skipped for it.
void RectTransform::layoutChain() {
    if (RectTransform* p = parentRect()) {
        p->layoutChain();
    } else if (Canvas* c = object().getComponent<Canvas>(); c && c->isRootCanvas()) {
        c->placeRoot();
        return;
    }
    applyLayout();
}

void RectTransform::setAnchorMin(Vec2 v) {
    adoptTransformMoves();
    anchorMin_ = v;
    applyLayout();
}

void RectTransform::setAnchorMax(Vec2 v) {
    adoptTransformMoves();
    anchorMax_ = v;
    applyLayout();
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    adoptTransformMoves();
    anchorMin_ = min;
    anchorMax_ = max;
    applyLayout();
}

void RectTransform::setPivot(Vec2 v) {
    adoptTransformMoves();
    pivot_ = v;
    applyLayout();
}

void RectTransform::setSizeDelta(Vec2 v) {
    adoptTransformMoves();
    sizeDelta_ = v;
    applyLayout();
}

void RectTransform::setAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    written_ = true;
    writtenLocal_ = transform().localPosition().xy();  // so the new value is not overridden
    applyLayout();
}

void RectTransform::stretch(float inset) {
    adoptTransformMoves();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {-2 * inset, -2 * inset};
    anchoredPosition_ = {0, 0};
    // Marks the current place as already written, so applyLayout keeps the zero position instead
    // of reading one back from the Transform.
    writtenLocal_ = transform().localPosition().xy();
    applyLayout();
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - mul(sizeDelta_, pivot_);
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + mul(sizeDelta_, Vec2{1 - pivot_.x, 1 - pivot_.y});
}

// Moves the lower-left corner and leaves offsetMax alone. With size delta 100, pivot 0.5 and
// position 0, going from -50 to -30 gives d = 20, size delta 80 and position 10, so offsetMax is
// still 10 + 40 = 50.
void RectTransform::setOffsetMin(Vec2 v) {
    adoptTransformMoves();
    Vec2 d = v - offsetMin();
    sizeDelta_ -= d;
    anchoredPosition_ += mul(d, Vec2{1 - pivot_.x, 1 - pivot_.y});
    writtenLocal_ = transform().localPosition().xy();
    applyLayout();
}

// The mirror case: the size grows by d and the pivot shifts by its own share of d, which holds
// offsetMin still.
void RectTransform::setOffsetMax(Vec2 v) {
    adoptTransformMoves();
    Vec2 d = v - offsetMax();
    sizeDelta_ += d;
    anchoredPosition_ += mul(d, pivot_);
    writtenLocal_ = transform().localPosition().xy();
    applyLayout();
}

// Holds for the parent's present size; with anchors apart, a later change of the parent changes
// this size too.
void RectTransform::setSize(Vec2 size) {
    Rect pr = parentRectValue();
    setSizeDelta({size.x - (anchorMax_.x - anchorMin_.x) * pr.w,
                  size.y - (anchorMax_.y - anchorMin_.y) * pr.h});
}

Quad RectTransform::worldCorners() const {
    // A const read that still writes Transforms, so the corners follow changes made since the last
    // layout.
    const_cast<RectTransform*>(this)->layoutChain();
    Rect r = rect();
    Mat4 m = transform().localToWorld();
    return {m.transformPoint({r.x, r.y, 0}), m.transformPoint({r.xMax(), r.y, 0}),
            m.transformPoint({r.xMax(), r.yMax(), 0}), m.transformPoint({r.x, r.yMax(), 0})};
}

// Takes the point and the world z direction into local space and follows that line to the plane z
// = 0. On failure local is left untouched.
bool RectTransform::worldToLocal(Vec3 origin, Vec2& local) const {
    Mat4 inv = transform().worldToLocal();
    Vec3 o = inv.transformPoint(origin);
    Vec3 d = inv.transformVector({0, 0, 1});
    if (std::abs(d.z) < 1e-8f) return false;
    float t = -o.z / d.z;
    local = {o.x + d.x * t, o.y + d.y * t};
    return true;
}

// Outside a world canvas, screen pixels already serve as world coordinates. A world canvas needs a
// main camera, and without one the result is false.
bool RectTransform::screenToLocal(Vec2 screen, Vec2& local) const {
    Canvas* c = object().getComponentInParent<Canvas>();
    if (c && c->effectiveMode() == CanvasMode::World) {
        const Camera* cam = Camera::main(engine());
        if (!cam) return false;
        return worldToLocal(cam->screenToWorld({screen.x, screen.y, 0}), local);
    }
    return worldToLocal({screen.x, screen.y, 0}, local);
}

}  // namespace engine

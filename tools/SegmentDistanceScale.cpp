/*
 * Stretches, turns and centres one picture so that it spans the gap between a rope segment and the
 * body its hinge connects to. start() measures the picture once; lateUpdate() then rebuilds the
 * piece's transform from the two positions each frame. Without a sprite artLength_ stays 0, and
 * that keeps lateUpdate() from dividing by it.
 */
#include "tools/SegmentDistanceScale.h"

#include <algorithm>
#include <cmath>

#include "platform/Object.h"
#include "platform/physics/HingeJoint.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

using engine::Vec3;

void SegmentDistanceScale::start() {
    hj = getComponent<engine::HingeJoint>();
    if (!piece) piece = object().find("Piece");
    if (!piece) return;
    if (auto* r = piece->getComponent<engine::SpriteRenderer>(); r && r->sprite)
        artLength_ = r->sprite->bounds().h;
    baseLength_ = artLength_ * piece->transform().localScale().y;
}

// After the physics of the frame: the piece follows where the bodies ended up.
void SegmentDistanceScale::lateUpdate() {
    if (!hj || !hj->connectedBody() || !piece || artLength_ <= 0) return;
    const Vec3 here = transform().position();
    const Vec3 before = hj->connectedBody()->transform().position();
    const Vec3 along{before.x - here.x, before.y - here.y, 0};
    const float d = std::sqrt(along.x * along.x + along.y * along.y);
    engine::Transform& p = piece->transform();
    const Vec3 scale = p.localScale();
    // With both ends on one spot there is no direction to turn to, so the piece gets its starting
    // y scale back.
    if (d < 1e-4f) {
        p.setLocalPosition({0, 0, p.localPosition().z});
        p.setLocalScale({scale.x, baseLength_ / artLength_, scale.z});
        return;
    }
    // Centred between the two, turned so its length (its y) runs along the rope.
    p.setPosition({(here.x + before.x) * 0.5f, (here.y + before.y) * 0.5f, here.z});
    // atan2 measures from the x axis, but the picture runs along y: straight up gives 90 - 90 = 0.
    p.setEulerAngles({0, 0, std::atan2(along.y, along.x) * 180 / 3.14159265f - 90});
    // One kOverlap for each end: d = 1 asks for 1.1, and a slack rope never shrinks the piece
    // below baseLength_.
    const float length = std::max(baseLength_, d + 2 * kOverlap);
    const float parentY = transform().lossyScale().y;
    p.setLocalScale({scale.x, length / artLength_ / (parentY != 0 ? parentY : 1), scale.z});
}

std::pair<Vec3, Vec3> SegmentDistanceScale::PieceEnds() const {
    if (!piece) return {transform().position(), transform().position()};
    const engine::Transform& p = piece->transform();
    const float half = artLength_ * 0.5f;
    return {p.transformPoint({0, -half, 0}), p.transformPoint({0, half, 0})};
}

#pragma once
// Keeps a rope one hose however it is pulled: the segment's piece of hose
// reaches from the segment to the body it hangs from, along the line
// between them, so a rope dragged faster than its joints can follow, or
// stretched far, never falls apart into separate sticks.
#include "platform/Component.h"

namespace engine {
class HingeJoint;
}

class SegmentDistanceScale : public engine::Behaviour<SegmentDistanceScale> {
public:
    engine::Handle<engine::HingeJoint> hj;  // the segment's hinge joint
    // The picture drawn between this segment and the one before (the child
    // "Piece", drawn along its own y).
    engine::Handle<engine::Object> piece;

    // How far each piece reaches past the segments it joins, world units: the
    // rounded ends of neighbouring pieces overlap.
    static constexpr float kOverlap = 0.05f;

    void start() override;
    void lateUpdate() override;

    // The world ends of the piece along the rope (for checks).
    std::pair<engine::Vec3, engine::Vec3> PieceEnds() const;

private:
    float baseLength_ = 0;  // the piece's length as built, world units
    float artLength_ = 0;   // the picture's length at scale 1
};

#pragma once
// The rope of physics segments that the water hose and the water gun hang
// on: copies of the start segment, one after another, each pinned to the one
// before by its hinge joint.
#include <functional>

#include "platform/Component.h"

class HoseRope {
public:
    struct Options {
        int startSegmentNo = 3;  // copies are numbered from startSegmentNo + 1
        int segmentCount = 30;
        engine::Vec3 offset{};  // world step from one segment to the next
        // On: each copy's distance joint is switched on; off: it keeps the
        // state copied from the start segment.
        bool enableDistanceJoints = true;
        // The mass of copy number i; a negative result keeps the copied mass.
        std::function<float(int i)> mass;
        // Anything more to do to copy number i once it is placed and joined.
        std::function<void(engine::Object& copy, int i)> finish;
    };

    // Copies "Seg<startSegmentNo + 1>" .. under the start segment's parent and
    // returns the last copy (the start segment itself when segmentCount is 0).
    static engine::Object& build(engine::Object& startSegment, const Options& options);
};

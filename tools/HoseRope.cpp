/*
 * Grows a rope by cloning the latest segment, moving the clone one offset on and tying its joints
 * to the segment before it.
 */
#include "tools/HoseRope.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"

using engine::Object;
using engine::Rigidbody;

Object& HoseRope::build(Object& startSegment, const Options& o) {
    engine::Engine& e = startSegment.engine();
    Object* previous = &startSegment;
    Rigidbody* previousBody = startSegment.getComponent<Rigidbody>();
    // With the default options this makes Seg4 to Seg33. Each copy is taken from the one before,
    // after mass and finish have run on it, so what they change carries on down the rope: a mass
    // set on Seg10 stays on Seg11 if mass(11) is negative.
    for (int i = o.startSegmentNo + 1; i <= o.startSegmentNo + o.segmentCount; ++i) {
        Object& copy = e.scene().instantiate(*previous, previous->parent());
        copy.setName("Seg" + std::to_string(i));
        if (auto* hinge = copy.getComponent<engine::HingeJoint>())
            hinge->setConnectedBody(previousBody);
        copy.transform().setPosition(previous->transform().position() + o.offset);
        if (auto* distance = copy.getComponent<engine::DistanceJoint>()) {
            if (o.enableDistanceJoints) distance->setEnabled(true);
            distance->setConnectedBody(previousBody);
        }
        auto* body = copy.getComponent<Rigidbody>();
        if (body && o.mass) {
            const float kg = o.mass(i);
            if (kg >= 0) body->setMass(kg);
        }
        if (o.finish) o.finish(copy, i);
        previous = &copy;
        previousBody = body;
    }
    return *previous;
}

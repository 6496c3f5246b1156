#pragma once
// Small builders shared by the physics tests: a harness with the physics
// subsystem stepping once per frame, and bodies made in one line.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/Harness.h"

namespace physics_test {

using namespace engine;

// One frame is one physics step, so counts of steps and frames agree.
inline engine::testing::HarnessOptions physicsOptions() {
    engine::testing::HarnessOptions o;
    o.frameTime = 0.02f;
    o.setup = [](Engine& e) { e.addSubsystem(std::make_unique<Physics>(e)); };
    return o;
}

inline Physics& physicsOf(Engine& e) {
    return *e.subsystem<Physics>();
}

inline Object& makeBall(Engine& e, const std::string& name, Vec2 at, float radius = 0.5f,
                        float mass = 1) {
    Object& o = e.scene().createObject(name);
    o.transform().setLocalPosition(at);
    o.addComponent<Rigidbody>().setMass(mass);
    o.addComponent<CircleCollider>().setRadius(radius);
    return o;
}

inline Object& makeBox(Engine& e, const std::string& name, Vec2 at, Vec2 size, float mass = 1,
                       BodyType type = BodyType::Dynamic) {
    Object& o = e.scene().createObject(name);
    o.transform().setLocalPosition(at);
    auto& rb = o.addComponent<Rigidbody>();
    rb.setMass(mass);
    rb.setBodyType(type);
    o.addComponent<BoxCollider>().setSize(size);
    return o;
}

inline Object& makeEdge(Engine& e, const std::string& name, std::vector<Vec2> points,
                        bool oneSided = false) {
    Object& o = e.scene().createObject(name);
    auto& edge = o.addComponent<EdgeCollider>();
    edge.setPoints(std::move(points));
    edge.setOneSided(oneSided);
    return o;
}

inline bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace physics_test

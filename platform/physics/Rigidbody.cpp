/*
 * Keeps a body's settings in fields and forwards them to the Box2D body in rt_.body while one
 * exists. Setters store first and push second, so values given early are kept; forces given early
 * queue in pending_ until applyPending() replays them. Mass, centre and inertia all pass through
 * applyMass(), because Box2D recomputes them from the fixtures on some calls. Angles and angular
 * velocity are degrees here and radians in Box2D, converted at each crossing.
 */
#include "platform/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/physics/Affine2.h"
#include "platform/physics/Physics.h"

namespace engine {
namespace {

b2BodyType toBox2d(BodyType t) {
    switch (t) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    // Reached for Dynamic and for a value outside the enum.
    return b2_dynamicBody;
}

b2Vec2 v2(Vec2 v) {
    return b2Vec2(v.x, v.y);
}
Vec2 v2(b2Vec2 v) {
    return {v.x, v.y};
}

// Inertia of a body without solid shapes, as a disc of radius 0.5 would
// have it, so such a body still turns under torque.
constexpr float kBareInertiaPerKg = 0.125f;

}  // namespace

void Rigidbody::onEnable() {
    Physics* physics = engine().subsystem<Physics>();
    if (!physics) {
        log().error("Rigidbody on '" + object().path() +
                    "' needs the Physics subsystem: "
                    "engine.addSubsystem(std::make_unique<engine::Physics>(engine))");
        return;
    }
    physics->add(*this);
}

void Rigidbody::onDisable() {
    // Null when this component never joined a physics world, for instance because onEnable() found
    // no subsystem.
    if (rt_.physics) rt_.physics->remove(*this);
}

void Rigidbody::applySettings() {
    b2Body* b = rt_.body;
    if (!b) return;
    b->SetGravityScale(gravityScale_);
    b->SetLinearDamping(linearDrag_);
    b->SetAngularDamping(angularDrag_);
}

// Works in three stages: sum the solid fixtures, let custom centre and inertia override the
// result, then hand Box2D the totals. For two 1x1 boxes centred at x = 0 and x = 2 with a mass of
// 4, area is 2, the centre is (1, 0), areaInertia is 4.333, and the inertia about the centre is
// (4.333 - 2) * 4 / 2 = 4.667.
void Rigidbody::applyMass() {
    rt_.massDirty = false;
    b2Body* b = rt_.body;
    if (!b || b->GetType() != b2_dynamicBody) return;  // Box2D keeps no mass for the others
    // The solid shapes at density 1 give the centroid and the shape of the
    // inertia; the mass itself is ours.
    float area = 0, areaInertia = 0;
    b2Vec2 moment(0, 0);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        b2MassData md;
        f->GetShape()->ComputeMass(&md, 1.0f);
        area += md.mass;
        moment += md.mass * md.center;
        areaInertia += md.I;
    }
    // Box2D would turn a mass of zero or less into 1 kg, so a tiny positive one is used; mass_
    // keeps the value as given.
    const float mass = std::max(mass_, 1e-4f);
    b2Vec2 center(0, 0);
    float inertia = mass * kBareInertiaPerKg;
    if (area > 0) {
        center = (1.0f / area) * moment;
        // ComputeMass gives inertia about the body's origin; subtracting area times the squared
        // centre distance moves it to the centroid, and mass / area scales it from density 1.
        inertia = (areaInertia - area * b2Dot(center, center)) * (mass / area);
    }
    if (customCenter_) {
        Affine2 world = Affine2::fromMat4(transform().localToWorld());
        Affine2 frame = Affine2::pose(v2(b->GetPosition()), b->GetAngle());
        // center_ is in the object's local units, but the body frame has no scale, so the point
        // goes through world space. At scale 2, with body and object in the same pose, (0.5, 0)
        // becomes (1, 0).
        center = v2((frame.inverse() * world).apply(center_));
    }
    if (customInertia_) inertia = inertia_;
    b2MassData out;
    out.mass = mass;
    out.center = center;
    // SetMassData expects inertia about the body's origin and subtracts the centre term again; the
    // floor keeps what remains above zero, which Box2D asserts.
    out.I = std::max(inertia, 1e-6f * mass) + mass * b2Dot(center, center);
    b->SetMassData(&out);
}

void Rigidbody::applyPending() {
    b2Body* b = rt_.body;
    if (!b) return;
    for (const PendingPush& p : pending_) {
        // A nonzero torque marks a torque entry; everything else is treated as a force.
        if (p.torque != 0) {
            if (p.mode == ForceMode::Force)
                b->ApplyTorque(p.torque, true);
            else
                b->ApplyAngularImpulse(p.torque, true);
            continue;
        }
        // A push without a point acts at the centre of mass as it is now, not as it was when
        // queued, so it adds no spin.
        b2Vec2 at = p.atPoint ? v2(p.point) : b->GetWorldCenter();
        if (p.mode == ForceMode::Force)
            b->ApplyForce(v2(p.force), at, true);
        else
            b->ApplyLinearImpulse(v2(p.force), at, true);
    }
    pending_.clear();
}

void Rigidbody::setBodyType(BodyType type) {
    if (type == type_) return;
    type_ = type;
    if (!rt_.body) return;
    rt_.body->SetType(toBox2d(type));  // resets Box2D's mass
    applyMass();
}

void Rigidbody::setMass(float kg) {
    mass_ = kg;
    applyMass();
}

Vec2 Rigidbody::centerOfMass() const {
    // A custom centre is returned as it was set; without a body there is no shape centroid to ask
    // for, so the answer is the local origin.
    if (customCenter_ || !rt_.body) return customCenter_ ? center_ : Vec2{};
    Vec2 world = v2(rt_.body->GetWorldCenter());
    Vec3 local = transform().inverseTransformPoint(world);
    return {local.x, local.y};
}

void Rigidbody::setCenterOfMass(Vec2 localPoint) {
    customCenter_ = true;
    center_ = localPoint;
    applyMass();
}

void Rigidbody::resetCenterOfMass() {
    customCenter_ = false;
    applyMass();
}

Vec2 Rigidbody::worldCenterOfMass() const {
    if (rt_.body) return v2(rt_.body->GetWorldCenter());
    Vec3 p = transform().transformPoint(customCenter_ ? center_ : Vec2{});
    return {p.x, p.y};
}

float Rigidbody::inertia() const {
    if (rt_.body && rt_.body->GetType() == b2_dynamicBody) {
        b2Vec2 c = rt_.body->GetLocalCenter();
        // GetInertia() is about the body's origin, so the centre term comes off to match what
        // setInertia() takes. With rotation frozen this gives 0.
        return rt_.body->GetInertia() - rt_.body->GetMass() * b2Dot(c, c);
    }
    return customInertia_ ? inertia_ : 0;
}

void Rigidbody::setInertia(float value) {
    customInertia_ = true;
    inertia_ = value;
    applyMass();
}

void Rigidbody::resetInertia() {
    customInertia_ = false;
    applyMass();
}

void Rigidbody::setGravityScale(float scale) {
    gravityScale_ = scale;
    applySettings();
}

void Rigidbody::setLinearDrag(float drag) {
    linearDrag_ = drag;
    applySettings();
}

void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = drag;
    applySettings();
}

void Rigidbody::setFreezeRotation(bool on) {
    freezeRotation_ = on;
    if (!rt_.body) return;
    rt_.body->SetFixedRotation(on);  // resets Box2D's mass
    applyMass();
}

void Rigidbody::setSimulated(bool on) {
    simulated_ = on;
    // The body stays in the world and keeps its velocity while disabled.
    if (rt_.body) rt_.body->SetEnabled(on);
}

Vec2 Rigidbody::velocity() const {
    return rt_.body ? v2(rt_.body->GetLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(Vec2 v) {
    velocity_ = v;
    if (rt_.body) rt_.body->SetLinearVelocity(v2(v));
}

float Rigidbody::angularVelocity() const {
    return rt_.body ? rt_.body->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (rt_.body) rt_.body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

Vec2 Rigidbody::pointVelocity(Vec2 worldPoint) const {
    if (!rt_.body) return velocity_;
    return v2(rt_.body->GetLinearVelocityFromWorldPoint(v2(worldPoint)));
}

// With a body this is the physics pose, so a transform moved by code shows here only after the
// next sync.
Vec2 Rigidbody::position() const {
    if (rt_.body) return v2(rt_.body->GetPosition());
    Vec3 p = transform().position();
    return {p.x, p.y};
}

float Rigidbody::rotation() const {
    if (rt_.body) return rt_.body->GetAngle() * kRad2Deg;
    return Affine2::fromMat4(transform().localToWorld()).angle() * kRad2Deg;
}

Vec2 Rigidbody::up() const {
    float a = rotation() * kDeg2Rad;
    // The local y axis turned by the angle: at 90 degrees up is (-1, 0) and right is (0, 1).
    return {-std::sin(a), std::cos(a)};
}

Vec2 Rigidbody::right() const {
    float a = rotation() * kDeg2Rad;
    return {std::cos(a), std::sin(a)};
}

void Rigidbody::addForce(Vec2 force, ForceMode mode) {
    if (!rt_.body) {
        pending_.push_back({.force = force, .mode = mode});
        return;
    }
    // A force acts over the next step, while an impulse changes velocity at once: an impulse of 6
    // on 2 kg adds 3 units per second. Both wake the body, and Box2D ignores both on bodies that
    // are not dynamic.
    if (mode == ForceMode::Force)
        rt_.body->ApplyForceToCenter(v2(force), true);
    else
        rt_.body->ApplyLinearImpulseToCenter(v2(force), true);
}

void Rigidbody::addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
    if (!rt_.body) {
        pending_.push_back({.force = force, .point = worldPoint, .atPoint = true, .mode = mode});
        return;
    }
    if (mode == ForceMode::Force)
        rt_.body->ApplyForce(v2(force), v2(worldPoint), true);
    else
        rt_.body->ApplyLinearImpulse(v2(force), v2(worldPoint), true);
}

void Rigidbody::addTorque(float torque, ForceMode mode) {
    if (!rt_.body) {
        pending_.push_back({.torque = torque, .mode = mode});
        return;
    }
    if (mode == ForceMode::Force)
        rt_.body->ApplyTorque(torque, true);
    else
        rt_.body->ApplyAngularImpulse(torque, true);
}

bool Rigidbody::isAwake() const {
    return rt_.body && rt_.body->IsAwake();
}

void Rigidbody::wakeUp() {
    if (rt_.body) rt_.body->SetAwake(true);
}

}  // namespace engine

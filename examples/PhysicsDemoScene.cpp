/*
 * Builds a side-view physics scene: a wavy ground line, a car on two sprung wheels and a chain of
 * boxes hung from a fixed anchor. The entry point places the camera and then calls three builders,
 * which share nothing but the engine's scene. The ground points and the car's starting height both
 * come from groundAt, so changing the curve moves both together.
 */
#include "examples/PhysicsDemoScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/ColliderView.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelJoint.h"
#include "platform/render/Camera.h"

using namespace engine;

namespace examples {

namespace {

// Adds a Rigidbody and a coloured ColliderView but no collider: the caller must add the shape.
Object& body(Engine& e, const std::string& name, Vec2 at, float mass, Color color,
             Object* parent = nullptr) {
    Object& o = e.scene().createObject(name, parent);
    o.transform().setPosition(at);
    o.addComponent<Rigidbody>().setMass(mass);
    o.addComponent<ColliderView>().color = color;
    return o;
}

// The slow wave is lowest near x = -7.2 and highest near x = 3.2, so a car placed at -7.5 starts
// at the foot of the climb.
float groundAt(float x) {
    return -3.f + 1.2f * std::sin((x + 2) * 0.3f) + 0.08f * std::sin(x * 1.7f);
}

void buildHill(Engine& e) {
    std::vector<Vec2> pts;
    // 91 points, 0.3 apart, run from x = -13 to x = 14.
    for (int i = 0; i <= 90; ++i) {
        const float x = -13 + 0.3f * float(i);
        pts.push_back({x, groundAt(x)});
    }
    Object& hill = e.scene().createObject("Hill");
    auto& edge = hill.addComponent<EdgeCollider>();
    edge.setPoints(std::move(pts));
    edge.setFriction(1);
    auto& view = hill.addComponent<ColliderView>();
    view.color = Color::rgb(92, 184, 72);
    view.lineWidth = 0.12f;
    view.fillBelow = 6;
}

void buildCar(Engine& e) {
    // Wheel centres sit 0.5 below this point with radius 0.38, so they start 0.95 - 0.5 - 0.38 =
    // 0.07 above the ground height taken at the car's centre.
    const Vec2 at{-7.5f, groundAt(-7.5f) + 0.95f};
    Object& car = body(e, "Car", at, 8, Color::rgb(230, 60, 60));
    car.addComponent<BoxCollider>().setSize({2.4f, 0.6f});
    Object& cabin = e.scene().createObject("Cabin", &car);
    cabin.transform().setLocalPosition({-0.2f, 0.5f, 0});
    cabin.addComponent<BoxCollider>().setSize({1.2f, 0.5f});
    cabin.addComponent<ColliderView>().color = Color::rgb(250, 120, 110);
    for (int i = 0; i < 2; ++i) {
        const float dx = i == 0 ? -0.8f : 0.8f;
        // The wheels are not children of the car; only the joint ties them to it. Its anchor
        // repeats the offset used here, so the two must change together.
        Object& wheel = body(e, i == 0 ? "RearWheel" : "FrontWheel", at + Vec2{dx, -0.5f}, 1,
                             Color::rgb(50, 50, 60));
        wheel.addComponent<CircleCollider>().setRadius(0.38f);
        wheel.getComponent<CircleCollider>()->setFriction(1);
        auto& joint = car.addComponent<WheelJoint>();
        joint.setAnchor({dx, -0.5f});
        joint.setConnectedBody(wheel.getComponent<Rigidbody>());
        joint.setSuspension({.dampingRatio = 0.7f, .frequency = 4, .angle = 90});
        // Only the rear wheel is driven.
        if (i == 0) joint.setMotor({.motorSpeed = -300, .maxMotorTorque = 40});
    }
}

void buildRope(Engine& e) {
    Object& hose = e.scene().createObject("Hose");
    Object& anchor = body(e, "Anchor", {4.5f, 4}, 1, Color::rgb(120, 120, 130), &hose);
    anchor.getComponent<Rigidbody>()->setBodyType(BodyType::Static);
    anchor.addComponent<BoxCollider>().setSize({0.6f, 0.3f});
    Object* previous = &anchor;
    for (int i = 0; i < 30; ++i) {
        // Centres are 0.08 apart and the boxes 0.09 wide, so neighbours in the straight starting
        // row overlap by 0.01.
        Object& seg = body(e, "Seg" + std::to_string(i + 4), {4.5f + 0.08f * float(i + 1), 4}, 10,
                           Color::rgb(40, 110, 220), &hose);
        seg.addComponent<BoxCollider>().setSize({0.09f, 0.06f});
        auto* prevBody = previous->getComponent<Rigidbody>();
        seg.addComponent<HingeJoint>().setConnectedBody(prevBody);
        seg.addComponent<DistanceJoint>().setConnectedBody(prevBody);
        // Moves on only after both joints are connected, so that each segment hangs from the one
        // before it.
        previous = &seg;
    }
    Object& nozzle = body(e, "Nozzle", {4.5f + 0.08f * 31, 4}, 10, Color::rgb(250, 200, 40), &hose);
    nozzle.addComponent<CircleCollider>().setRadius(0.2f);
    nozzle.addComponent<HingeJoint>().setConnectedBody(previous->getComponent<Rigidbody>());
}

}  // namespace

void buildPhysicsDemoScene(Engine& engine) {
    Object& camObj = engine.scene().createObject("Main Camera");
    camObj.setTag("MainCamera");
    camObj.transform().setLocalPosition({0, 0, -10});
    camObj.addComponent<Camera>().backgroundColor = Color::rgb(150, 210, 255);
    buildHill(engine);
    buildCar(engine);
    buildRope(engine);
}

}  // namespace examples

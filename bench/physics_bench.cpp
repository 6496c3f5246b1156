// Physics figures: one 50 Hz step of the wash's heaviest scene and the
// drive's, together: a 30-segment hinge rope with its end dragged about, and
// a wheel-joint car driving over a 2,000-point chain terrain.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelJoint.h"

using namespace engine;

namespace {

// Builds a scene in code, steps it and reports the median wall time of a step. medianStepMs makes
// a fresh engine for each figure, has buildRope and buildDrive fill the scene through body, runs
// some untimed steps and then times the rest one by one. The clock is around the whole engine
// step, so component callbacks such as Dragger's count along with the physics.
constexpr float kStep = 0.02f;

class Dragger : public Behaviour<Dragger> {
public:
    void fixedUpdate() override {
        const float t = float(time().fixedTime);
        transform().setPosition({2.5f * std::cos(6 * t), -1.5f + 1.5f * std::sin(8 * t), 0});
    }
};

Object& body(Engine& e, const std::string& name, Vec2 at, float mass, Object* parent = nullptr) {
    Object& o = e.scene().createObject(name, parent);
    o.transform().setPosition(at);
    o.addComponent<Rigidbody>().setMass(mass);
    return o;
}

void buildRope(Engine& e) {
    Object& hose = e.scene().createObject("Hose");
    hose.transform().setLocalPosition({-200, 40, 0});  // far from the terrain
    Object& anchor = body(e, "Anchor", {-200, 40}, 1, &hose);
    anchor.getComponent<Rigidbody>()->setBodyType(BodyType::Static);
    Object* previous = &anchor;
    // The spacing equals the box length of 0.08, so the segments lie end to end: the first centre
    // is at x -199.92, the last at -197.6, and the nozzle follows at -197.52.
    for (int i = 0; i < 30; ++i) {
        Object& seg =
            body(e, "Seg" + std::to_string(i + 4), {-200 + 0.08f * float(i + 1), 40}, 10, &hose);
        seg.addComponent<BoxCollider>().setSize({0.08f, 0.03f});
        auto* prevBody = previous->getComponent<Rigidbody>();
        seg.addComponent<HingeJoint>().setConnectedBody(prevBody);
        seg.addComponent<DistanceJoint>().setConnectedBody(prevBody);
        // Makes a chain: without this step all 30 segments would be joined straight to the anchor.
        previous = &seg;
    }
    Object& nozzle = body(e, "Nozzle", {-200 + 0.08f * 31, 40}, 10, &hose);
    nozzle.addComponent<CircleCollider>().setRadius(0.1f);
    nozzle.addComponent<HingeJoint>().setConnectedBody(previous->getComponent<Rigidbody>());
    nozzle.addComponent<Dragger>();
}

void buildDrive(Engine& e, bool oneSided, int coins) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 2000; ++i) {
        // Runs from x -20 to 979.5, so there is ground behind the car's start at 0 and far ahead
        // of it.
        const float x = float(i) * 0.5f - 20;
        pts.push_back({x, 2 * std::sin(x * 0.05f) + 0.4f * std::sin(x * 0.3f)});
    }
    Object& track = e.scene().createObject("Track");
    auto& edge = track.addComponent<EdgeCollider>();
    edge.setPoints(std::move(pts));
    edge.setOneSided(oneSided);
    edge.setFriction(1);

    Object& car = body(e, "Car", {0, 4}, 8);
    car.addComponent<BoxCollider>().setSize({2.4f, 0.5f});
    for (int i = 0; i < 2; ++i) {
        const float dx = i == 0 ? -0.8f : 0.8f;
        Object& wheel = body(e, i == 0 ? "RearWheel" : "FrontWheel", {dx, 3.5f}, 1);
        wheel.addComponent<CircleCollider>().setRadius(0.4f);
        auto& joint = car.addComponent<WheelJoint>();
        // With the car at (0, 4) this anchor falls on the wheel's centre, at x -0.8 or 0.8 and y
        // 3.5.
        joint.setAnchor({dx, -0.5f});
        joint.setConnectedBody(wheel.getComponent<Rigidbody>());
        joint.setSuspension({.dampingRatio = 0.7f, .frequency = 4, .angle = 90});
        if (i == 0) joint.setMotor({.motorSpeed = -1500, .maxMotorTorque = 60});
    }
    // The pick-up trigger on the car and still coin triggers along the track.
    Object& pickup = e.scene().createObject("CoinTrigger", &car);
    auto& sensor = pickup.addComponent<CircleCollider>();
    sensor.setRadius(1.5f);
    sensor.setIsTrigger(true);
    for (int i = 0; i < coins; ++i) {
        // 300 coins end at x 907, before the terrain does. Their height leaves out the track's
        // small 0.4 wave, so a coin's centre is 1.1 to 1.9 above the ground.
        const float x = 10 + 3 * float(i);
        Object& coin = e.scene().createObject("Coin" + std::to_string(i));
        coin.transform().setPosition({x, 2 * std::sin(x * 0.05f) + 1.5f, 0});
        auto& c = coin.addComponent<CircleCollider>();
        c.setRadius(0.4f);
        c.setIsTrigger(true);
    }
}

double medianStepMs(bool oneSided, int coins) {
    Engine e;
    e.log().setEchoToStderr(false);
    e.addSubsystem(std::make_unique<Physics>(e));
    e.scenes().registerScene("Bench", [&](Engine& en) {
        buildRope(en);
        buildDrive(en, oneSided, coins);
    });
    e.scenes().loadSceneNow("Bench");
    // Two game seconds go untimed, which keeps the car's drop from y 4 at the start out of the
    // figure.
    for (int i = 0; i < 100; ++i) e.step(kStep);
    std::vector<double> times;
    for (int i = 0; i < 1500; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        e.step(kStep);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::sort(times.begin(), times.end());
    const float x = e.scene().find("Car")->getComponent<Rigidbody>()->position().x;
    // A car that stops early no longer loads the step as intended; this only warns, and the median
    // is still returned.
    if (x < 50) std::fprintf(stderr, "physics_bench: the car only reached x %.1f\n", x);
    return times[times.size() / 2];
}

}  // namespace

// The second figure differs from the first only in the one-sided terrain and the third only in its
// 300 coins, so each gap to the first shows the cost of that one change.
int main() {
    std::printf("BENCH physics.rope30_car_step %.4f ms\n", medianStepMs(false, 0));
    std::printf("BENCH physics.rope30_car_step_onesided %.4f ms\n", medianStepMs(true, 0));
    std::printf("BENCH physics.rope30_car_300coins_step %.4f ms\n", medianStepMs(false, 300));
    return 0;
}

/*
 * Turns one input value and the ground state into the speed of the driven wheel's motor. Each
 * physics step eases a working copy of the joint motor toward a signed target and writes it back;
 * lateUpdate then refreshes the signed speed, and a coroutine refreshes isGrounded, for later
 * steps to read. Input comes from the horizontal axis or HoriTemp, and either one can start a
 * branch. start has to run before the first step, because it fills the motor copy and the power
 * values.
 */
#include "drive/CarController.h"

#include <algorithm>
#include <cmath>

#include "drive/GameManager.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelJoint.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"

using engine::Vec2;
using engine::Vec3;

namespace {
// a + (b - a) * t with t held to 0..1.
float lerp01(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.f, 1.f);
}
constexpr float kJumpImpulse = 100;
constexpr float kJumpLock = 1.5f;  // seconds the jump button rests after a jump
constexpr float kProbeLength = 1000;
// Dust flies only while the wheel digs in at a crawl.
constexpr float kDustBelowSpeed = 4.3f;
}  // namespace

engine::Rigidbody* CarController::body() const {
    return getComponent<engine::Rigidbody>();
}

void CarController::awake() {
    if (engine::Camera* cam = engine::Camera::main(engine())) {
        // Only x and y follow the car: at (4, 2, 7) with cameraDistance 15 the camera goes to (4,
        // 2, -15).
        const Vec3 at = transform().position();
        cam->transform().setPosition({at.x, at.y, -cameraDistance});
    }
}

void CarController::start() {
    if (engine::Rigidbody* rb = body(); rb && centerOfMass)
        rb->setCenterOfMass(centerOfMass->transform().localPosition().xy());
    if (engine::Object* tagged = scene().findWithTag("GameManager"))
        gameManager = tagged->getComponent<GameManager>();
    // Starting from the joint's own motor keeps its other settings intact when the whole struct is
    // written back each step.
    if (motorWheel) motorBack = motorWheel->motor();
    startSequence(RaycCast(), "RaycCast");
    EngineSoundS = getComponent<engine::AudioSource>();
    em = wheelParticle;
    if (em) em->emission.enabled = false;
    emSmoke = smoke;
    if (emSmoke) emSmoke->emission.enabled = false;
    waitPower();
    if (gameManager && gameManager->Jump) gameManager->Jump->onClick.addCall(*this, "CheckJump");
    if (EngineSoundS) EngineSoundS->setVolume(1);
}

// Replaces the declared 30 and 0, so values set on these two fields before start do not last.
void CarController::waitPower() {
    maxSpeed = 25;
    powerTemp = 2500;
}

void CarController::fixedUpdate() {
    const float dt = time().deltaTime;
    // Refreshed from the ground state every step, so clearing IsJump in CheckJump holds only until
    // the next one.
    IsJump = isGrounded;
    // speed is signed, so this limit acts on forward driving only: with maxSpeed 25, a speed of 26
    // gives 0 and -26 still gives powerTemp.
    motorPower = speed > maxSpeed ? 0 : powerTemp;
    if (isAI) HoriTemp = 1;

    const float h = engine().input().horizontalAxis();
    // No branch below changes ms while the car is in the air, so the wheel keeps its last motor
    // speed until landing.
    float& ms = motorBack.motorSpeed;
    // Forward wins when the axis and HoriTemp disagree. From rest with motorPower 2500 and a 0.02
    // s step, t is 0.028 and ms goes from 0 to -70.
    if (h > 0 || HoriTemp > 0) {
        // A negative motor speed turns the wheel clockwise: forward.
        if (isGrounded) ms = lerp01(ms, -motorPower, dt * 1.4f);
        const bool dust = isGrounded && speed < kDustBelowSpeed;
        if (em) em->emission.enabled = dust;
        if (dust && wheelParticle && particlePosition)
            wheelParticle->transform().setPosition(particlePosition->transform().position());
    } else if (h < 0 || HoriTemp < 0) {
        // Past the reverse limit the motor winds down toward 0 instead of being driven further.
        if (speed < -maxSpeed) {
            if (isGrounded) ms = lerp01(ms, 0, dt * 3);
        } else if (isGrounded) {
            ms = lerp01(ms, motorPower, dt * 1.4f);
        }
    } else if (isGrounded) {
        ms = lerp01(ms, 0, dt * decelerationSpeed);
    }
    // motorBack is a copy, so the changes above reach the wheel only through this call.
    if (motorWheel) motorWheel->setMotor(motorBack);

    // Runs before HoriTemp takes this step's axis value, so with the keys the pitch follows the
    // previous step's input.
    EngineSoundMobile();
    if (!isMobile) HoriTemp = h;
    if (useSmoke && emSmoke)
        emSmoke->emission.enabled = (h > 0 || HoriTemp > 0) && speed < smokeTargetSpeed;
    if (isAI && gameManager && transform().position().x >= float(gameManager->targetDistance)) {
        // Clearing isAI makes this happen once; maxSpeed 0 then cuts the power while the car still
        // moves forward.
        isAI = false;
        maxSpeed = 0;
    }
}

void CarController::lateUpdate() {
    engine::Rigidbody* rb = body();
    speed = rb ? rb->velocity().length() : 0;
    // The sign comes from the input, not from the motion: rolling forward at 10 with the brake
    // held reads -10.
    if (engine().input().horizontalAxis() < 0 || HoriTemp < 0) speed = -speed;
}

engine::Sequence CarController::RaycCast() {
    engine::Physics* physics = engine().subsystem<engine::Physics>();
    while (true) {
        // Waiting before the null check makes a missing physics subsystem cost one pass per frame
        // instead of an endless spin.
        co_await engine::EndOfFrame();
        if (!physics) continue;
        const Vec3 at = transform().position();
        const engine::RaycastHit hit = physics->raycast(at.xy(), {0, -1}, kProbeLength);
        const Vec2 point = hit ? hit.point : Vec2{0, 0};
        // With groundDistance 2.1 and ground at y 1, a car at y 3 is grounded and one at y 3.2 is
        // not.
        isGrounded = std::abs(point.y - at.y) < groundDistance;
    }
}

void CarController::CheckJump() {
    if (!IsJump) return;
    if (engine::Rigidbody* rb = body())
        rb->addForce(rb->up() * kJumpImpulse, engine::ForceMode::Impulse);
    IsJump = false;
    // The disabled button is what spaces jumps out, since IsJump can be true again at the next
    // physics step.
    if (gameManager && gameManager->Jump) gameManager->Jump->setEnabled(false);
    invoke("loadJump", kJumpLock);
}

void CarController::loadJump() {
    if (gameManager && gameManager->Jump) gameManager->Jump->setEnabled(true);
}

void CarController::enginePitchToward(float input) {
    if (isAI || !EngineSoundS) return;
    // With the default fields an input of 1 gives 3, held to 2.4, while 0 and -1 both give 1. minP
    // must not exceed maxP.
    const float target = std::clamp(input * Multiplyer, minP, maxP);
    EngineSoundS->setPitch(lerp01(EngineSoundS->pitch(), target, time().deltaTime * 5));
}

void CarController::EngineSoundMobile() {
    enginePitchToward(HoriTemp);
}

void CarController::EngineSoundEditor() {
    enginePitchToward(engine().input().horizontalAxis());
}

void CarController::EngineSoundMin() {
    // The test comes before the subtraction, so the pitch can end slightly under minP: 1.01 with a
    // 0.02 s frame gives 0.982.
    if (EngineSoundS && EngineSoundS->pitch() > minP)
        EngineSoundS->setPitch(EngineSoundS->pitch() - 1.4f * time().deltaTime);
}

const engine::MethodTable& CarController::methods() const {
    static const auto table = engine::MethodTable::of<CarController>({
        {"Acceleration", &CarController::Acceleration},
        {"Brake", &CarController::Brake},
        {"GasBrakeRelease", &CarController::GasBrakeRelease},
        {"CheckJump", &CarController::CheckJump},
        {"loadJump", &CarController::loadJump},
        {"waitPower", &CarController::waitPower},
        {"EngineSoundMobile", &CarController::EngineSoundMobile},
        {"EngineSoundEditor", &CarController::EngineSoundEditor},
        {"EngineSoundMin", &CarController::EngineSoundMin},
        {"RaycCast", &CarController::RaycCast},
    });
    return table;
}

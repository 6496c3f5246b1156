#pragma once
// The drive car's engine room: every physics step it turns the pedal (or the
// keys' horizontal axis) into the driven wheel's joint motor, while a ray
// cast at the end of every frame tells whether the car stands on something.
// It also sets the engine's pitch, the dust and the exhaust smoke, and jumps
// when the run's jump button is tapped on the ground.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/physics/Joint.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class Rigidbody;
class WheelJoint;
}  // namespace engine

class GameManager;

class CarController : public engine::Behaviour<CarController> {
public:
    bool isAI = false;  // drives itself at full gas up to the finish distance
    engine::Handle<engine::Object> centerOfMass;  // its local position is the body's centre of mass
    engine::Handle<engine::WheelJoint> motorWheel;  // the driven wheel's joint
    float speed = 0;                 // units per second; negative while the input points backwards
    bool isGrounded = false;         // set by the ground probe
    float groundDistance = 2.1f;     // height above the ground below which the car is grounded
    float motorPower = 1400;         // motor-speed target of this step, degrees per second
    float decelerationSpeed = 0.3f;  // rate the motor winds down at with no pedal held
    float maxSpeed = 30;             // above this speed the motor gets no power
    engine::Handle<engine::AudioSource> EngineSoundS;
    bool isMobile = false;  // off: the input follows the horizontal axis every step
    engine::Handle<engine::ParticleSystem> wheelParticle;  // dust thrown by the wheel
    float powerTemp = 0;                                   // motor power while not above maxSpeed
    engine::Handle<engine::Object> particlePosition;       // where the dust flies from
    bool useSmoke = false;
    engine::Handle<engine::ParticleSystem> smoke;  // exhaust smoke (may be absent)
    float smokeTargetSpeed = 21;                   // smoke only below this speed
    float cameraDistance = 15;                     // of the main camera in front of the scene
    bool IsJump = true;                            // a jump is allowed now
    float Multiplyer = 3;                          // input-to-pitch factor
    float minP = 1;
    float maxP = 2.4f;
    float HoriTemp = 0;  // the pedal: 1 gas, -1 brake or reverse, 0 none

    void Acceleration() { HoriTemp = 1; }
    void Brake() { HoriTemp = -1; }
    void GasBrakeRelease() { HoriTemp = 0; }
    void CheckJump();
    void loadJump();
    void waitPower();
    void EngineSoundMobile();
    void EngineSoundEditor();
    void EngineSoundMin();

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    const engine::MethodTable& methods() const override;

private:
    engine::Sequence RaycCast();
    void enginePitchToward(float input);
    engine::Rigidbody* body() const;

    engine::JointMotor motorBack{};                      // working copy of the driven wheel's motor
    engine::Handle<engine::ParticleSystem> em, emSmoke;  // their emission switches
    engine::Handle<::GameManager> gameManager;
};

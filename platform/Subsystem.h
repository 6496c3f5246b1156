#pragma once
// A part of the engine that runs at fixed points of the frame (physics,
// input and events, animation, audio, rendering). Subsystems are added to the
// Engine once, in the order in which their hooks should run.

namespace engine {

class Engine;
class Object;

class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void physicsStep(float /*dt*/) {}  // after every component's fixedUpdate
    virtual void beforeUpdate() {}             // input and pointer events
    virtual void afterUpdate(float /*dt*/) {}  // animation, tweens, particles
    virtual void afterLateUpdate() {}          // drawing
    virtual void endOfFrame() {}
    virtual void onObjectDestroyed(Object& /*o*/) {}
    virtual void onSceneLoaded() {}
};

}  // namespace engine

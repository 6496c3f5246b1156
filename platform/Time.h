#pragma once
// The engine's clock. Everything in the game takes time from here, never from
// the wall clock, so the time scale, pause and hand-stepped tests hold.

namespace engine {

struct Time {
    double time = 0;          // game seconds since start (scaled)
    double unscaledTime = 0;  // seconds since start, ignoring the time scale
    double realtime = 0;      // real seconds since start (frame time, unscaled)
    float deltaTime = 0;      // game seconds of this frame (or of the physics step inside one)
    float unscaledDeltaTime = 0;
    float timeScale = 1;  // 0 freezes physics steps and game-time waits
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;  // a long hitch never runs more physics than this
    long long frameCount = 0;
    long long physicsStepCount = 0;
    bool inFixedStep = false;
    double fixedTime = 0;
};

}  // namespace engine

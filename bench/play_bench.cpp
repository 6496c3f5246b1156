// How much faster than real time the robot washes a car in the real wash
// scene, from the arrival to the end of the drive-out: headless with no
// picture, and with the offscreen OpenGL picture at 1280x720. Prints game
// seconds per wall second.
#include <chrono>
#include <cstdio>
#include <string>

#include "content/scenes/Scenes.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/StandardSubsystems.h"
#include "platform/render/Renderer.h"
#include "robot/AutoPlayer.h"
#include "wash/SelectCar.h"

namespace {

struct Wash {
    int car;
    uint32_t seed;  // draws the tool set
};
// A small car, a three-wheeler and the helicopter, between them every tool
// but the rotating brush.
constexpr Wash kWashes[] = {{1, 4}, {10, 22}, {21, 64}};
constexpr float kFrameTime = 1.f / 60.f;
constexpr double kLimit = 400;  // game seconds

// Game seconds per wall second over the washes; negative if a wash did not finish.
double washSpeed(bool render, int washes) {
    double game = 0, wall = 0;
    for (int i = 0; i < washes; ++i) {
        const Wash& w = kWashes[i];
        engine::EngineConfig config;
        config.seed = w.seed;
        config.headless = true;
        if (render) {
            config.screenWidth = 1280;
            config.screenHeight = 720;
        }
        engine::Engine e(config);
        e.log().setEchoToStderr(false);
        e.log().setCapture(true);
        engine::Renderer* renderer =
            engine::addStandardSubsystems(e, {.renderer = render, .headless = true});
        if (render && (!renderer || !renderer->ok())) return -1;
        content::registerScenes(e);
        SelectCar::ActiveItemNo = w.car + 1;
        AutoPlayer::addTo(e).playOn = false;
        e.scenes().loadSceneNow("Gameplay");

        const auto start = std::chrono::steady_clock::now();
        while (!e.log().contains(AutoPlayer::kDoneLine) && e.time().time < kLimit) {
            e.step(kFrameTime);
            if (e.log().contains(AutoPlayer::kGivenUpLine)) break;
        }
        if (renderer) renderer->finish();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!e.log().contains(AutoPlayer::kDoneLine)) {
            std::fprintf(stderr, "play_bench: car %d (seed %u) was not washed\n", w.car, w.seed);
            return -1;
        }
        game += e.time().time;
        e.shutdown();
    }
    return game / wall;
}

}  // namespace

// With "plain" or "render" as the argument only that figure is measured (for profiling).
int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    bool ok = true;
    if (only != "render") {
        const double speed = washSpeed(false, 3);
        if (speed > 0) std::printf("BENCH play.wash_speed %.1f x\n", speed);
        ok = ok && speed > 0;
    }
    if (only != "plain") {
        const double rendered = washSpeed(true, 1);
        if (rendered > 0) std::printf("BENCH play.wash_speed_render720 %.2f x\n", rendered);
        ok = ok && rendered > 0;
    }
    return ok ? 0 : 1;
}

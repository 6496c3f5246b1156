// The hill drive's figures: one 50 Hz physics step of the real drive scene
// with a car driving over a whole track with its coins, crates and smash
// zones, and how much faster than real time the robot drives whole runs
// headless without a picture (game seconds per wall second).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "content/scenes/Scenes.h"
#include "drive/CarController.h"
#include "drive/GameManager.h"
#include "drive/StartPoint.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/SceneLoader.h"
#include "platform/StandardSubsystems.h"
#include "platform/physics/Physics.h"
#include "robot/DrivePlayer.h"

namespace {

constexpr float kStep = 0.02f;
constexpr double kLimit = 240;  // game seconds

struct Drive {
    int car;
    uint32_t seed;  // picks the track
};

void setUp(engine::Engine& e, int car, uint32_t seed) {
    e.log().setEchoToStderr(false);
    e.log().setCapture(true);
    engine::addStandardSubsystems(e, {.renderer = false});
    content::registerScenes(e);
    e.random().seed(seed);
    e.prefs().setInt("selectv", car);
}

// Median milliseconds of the physics subsystem's step while the car drives
// itself at full gas along the track.
double stepTrackMs(int car, uint32_t seed) {
    engine::Engine e;
    setUp(e, car, seed);
    e.scenes().loadSceneNow("Level0");
    for (int i = 0; i < 30; ++i) e.step(kStep);
    CarController* driver = StartPoint::instance ? StartPoint::instance->playerCar.get() : nullptr;
    engine::Physics* physics = e.subsystem<engine::Physics>();
    if (!driver || !physics) return -1;
    driver->isAI = true;
    std::vector<double> times;
    for (int i = 0; i < 1500; ++i) {
        e.step(kStep);
        const auto t0 = std::chrono::steady_clock::now();
        physics->physicsStep(kStep);  // one more step, timed on its own
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::sort(times.begin(), times.end());
    const float x = driver->transform().position().x;
    if (x < 100) std::fprintf(stderr, "drive_bench: the car only reached x %.1f\n", x);
    return times[times.size() / 2];
}

// Game seconds per wall second over the drives; negative if one did not finish.
double driveSpeed(const std::vector<Drive>& drives) {
    double game = 0, wall = 0;
    for (const Drive& d : drives) {
        engine::Engine e;
        setUp(e, d.car, d.seed);
        DrivePlayer::addTo(e).tapNext = false;
        e.scenes().loadSceneNow("Level0");
        const auto start = std::chrono::steady_clock::now();
        while (!e.log().contains(DrivePlayer::kDoneLine) && e.time().time < kLimit) {
            e.step(1.f / 60);
            if (e.log().contains(DrivePlayer::kGivenUpLine)) break;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!e.log().contains(DrivePlayer::kDoneLine)) {
            std::fprintf(stderr, "drive_bench: car %d (seed %u) did not finish\n", d.car, d.seed);
            return -1;
        }
        game += e.time().time;
        e.shutdown();
    }
    return game / wall;
}

}  // namespace

int main() {
    std::printf("BENCH drive.step_track %.4f ms\n", stepTrackMs(0, 1));
    // A small car, a three-axle lorry and the helicopter, on both tracks.
    const double speed = driveSpeed({{0, 1}, {10, 2}, {21, 3}});
    if (speed < 0) return 1;
    std::printf("BENCH play.drive_speed %.1f x\n", speed);
    return 0;
}

// The speed law of the hose nozzle and the water gun: no step when close,
// the lowest speed near, 0.8 x distance further, the top speed far away.
#include <gtest/gtest.h>

#include "tools/NozzleMotion.h"
#include "tools/WaterGun.h"
#include "tools/WaterHose.h"

TEST(NozzleMotion, SpeedByDistanceForTheHoseAndTheGun) {
    const WaterHose hose;
    const WaterGun gun;
    struct Case {
        const char* tool;
        float factor, minSpeed, maxSpeed;
        float distance;
        float speed;  // world units per second, 0: stays
    } cases[] = {
        // Hose: stops within 0.125, 5 u/s within 6.25, 0.8 d up to 11.25, 9 beyond.
        {"hose", 1, hose.minSpeed, hose.maxSpeed, 0.12f, 0},
        {"hose", 1, hose.minSpeed, hose.maxSpeed, 0.13f, 5},
        {"hose", 1, hose.minSpeed, hose.maxSpeed, 6.2f, 5},
        {"hose", 1, hose.minSpeed, hose.maxSpeed, 6.3f, 0.8f * 6.3f},
        {"hose", 1, hose.minSpeed, hose.maxSpeed, 11.2f, 0.8f * 11.2f},
        {"hose", 1, hose.minSpeed, hose.maxSpeed, 11.3f, 9},
        // Gun, with its speed estimate three times high: stops within 0.042,
        // 5 u/s within 2.08, 0.8 d up to 8.33 (so it slows down past 2.08), 20 beyond.
        {"gun", WaterGun::kSpeedFactor, gun.minSpeed, gun.maxSpeed, 0.04f, 0},
        {"gun", WaterGun::kSpeedFactor, gun.minSpeed, gun.maxSpeed, 0.05f, 5},
        {"gun", WaterGun::kSpeedFactor, gun.minSpeed, gun.maxSpeed, 2.05f, 5},
        {"gun", WaterGun::kSpeedFactor, gun.minSpeed, gun.maxSpeed, 2.1f, 0.8f * 2.1f},
        {"gun", WaterGun::kSpeedFactor, gun.minSpeed, gun.maxSpeed, 8.3f, 0.8f * 8.3f},
        {"gun", WaterGun::kSpeedFactor, gun.minSpeed, gun.maxSpeed, 8.4f, 20},
    };
    const float dt = 1.f / 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " at " + std::to_string(c.distance));
        const engine::Vec3 from{1, 2, 0};
        const engine::Vec3 dir = engine::Vec3{3, 4, 0} / 5.f;
        auto s =
            NozzleMotion::step(from, from + dir * c.distance, dt, c.factor, c.minSpeed, c.maxSpeed);
        EXPECT_EQ(s.moves, c.speed > 0);
        if (!s.moves) continue;
        EXPECT_NEAR(s.difVelocity.length() / dt, c.speed, 1e-3);
        EXPECT_NEAR(engine::Vec3::dot(s.difVelocity.normalized(), dir), 1, 1e-5)
            << "straight at the destination";
    }
}

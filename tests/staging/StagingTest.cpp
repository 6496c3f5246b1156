// The car's way through the wash: it rolls in, changes bays on the lift,
// drives out past the scenery with the gas pedal, and the wash ends at the door.
#include <cmath>

#include "StagingFixture.h"
#include "content/cars/CarTable.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SceneLoader.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/SoundManager.h"
#include "wash/Tutorial.h"

using engine::Vec3;

namespace {
constexpr float kFrame = 1.f / 60;

bool carBool(MoveVehicle* mv, const char* name) {
    // Without an animator the answer is false too, so a false result alone does not prove that a
    // car is there.
    return mv->newVehicleAnim && mv->newVehicleAnim->getBool(name);
}

// Brings the angle into the range above -180 up to 180, so a needle turned past zero reads as
// negative: 280 becomes -80, the value expected at full speed.
float needleAngle(MoveVehicle* mv) {
    float z = mv->IndicatorArrow->transform().localEulerAngles().z;
    while (z > 180) z -= 360;
    while (z <= -180) z += 360;
    return z;
}

engine::AudioSource* carDrive() {
    return SoundManager::Instance()->slot("CarDrive");
}
}  // namespace

class Staging : public StagingFixture {
protected:
    // Runs until t seconds have passed since the scene was loaded (frames of 1/60 s).
    void runUntilSceneTime(float t) {
        // Rounding the time since the load, not the single wait, keeps errors from adding up.
        // After load(), 0.3 s is frame 18, so 17 are run; 0.9 s is then frame 54, 36 more. Within
        // one load the times must rise.
        const int frames = int(std::lround(t / kFrame)) - framesRun_;
        h().step(frames);
        framesRun_ += frames;
    }
    // Hides the fixture's load() in order to count the frame that one has already run. loadCar()
    // calls the fixture's version and leaves framesRun_ as it was, so tests here pass the car
    // index plus one to this method instead.
    void load(int activeItemNo, uint32_t seed = 1) {
        StagingFixture::load(activeItemNo, seed);
        framesRun_ = 1;
    }
    // Presses or lifts a finger on an object of the button canvas.
    engine::Vec2 screenOf(const std::string& path) {
        // The result is the object's place at this moment, so ask once it stands where it will be
        // pressed. A missing object fails the test without stopping it.
        engine::Object* o = find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return {};
        return engine::Camera::main(h().engine())->worldToScreen(o->transform().position()).xy();
    }

    int framesRun_ = 0;
};

// --- drive-in ------------------------------------------------------------------------

struct DriveInCase {
    float sceneTime;  // seconds since the scene loaded; the clock starts at -0.5
    float behind;     // how far left of its bay place the car is
    bool wheelsTurn;  // the "bDrive" animation
};

TEST_F(Staging, TheCarWaitsHalfASecondThenRollsInOverThreeAndAThirdSeconds) {
    load(1);
    const Vec3 bay = mv->carPos;
    EXPECT_EQ(mv->startPos, (bay - Vec3{13, 0, 0}));
    EXPECT_EQ(mv->exitGaragePos, (bay + Vec3{17, 0, 0}));
    // 13 units in 3 1/3 s is 3.9 a second. At 0.9 s the clock shows 0.4, so 1.56 are driven and
    // 11.44 remain. At 3.7 s it shows 3.2: 12.48 driven, 0.52 left, and the wheels have already
    // stopped.
    const DriveInCase cases[] = {
        {0.3f, 13, false},    {0.9f, 11.44f, true}, {2.5f, 5.2f, true},
        {3.7f, 0.52f, false}, {4.6f, 0, false},
    };
    for (const auto& c : cases) {
        runUntilSceneTime(c.sceneTime);
        EXPECT_NEAR(holderAt().x, bay.x - c.behind, 2e-3) << "at " << c.sceneTime << " s";
        EXPECT_NEAR(holderAt().y, bay.y, 1e-4);
        EXPECT_EQ(carBool(mv, "bDrive"), c.wheelsTurn) << "at " << c.sceneTime << " s";
    }
}

TEST_F(Staging, ThePlaneComesToRestLater) {
    load(21);
    // By this time the wheels of car 0 in the test above have stopped, while the plane, car 20,
    // still has its animation on.
    runUntilSceneTime(3.7f);
    EXPECT_TRUE(carBool(mv, "bDrive"));
    runUntilSceneTime(4.45f);
    EXPECT_FALSE(carBool(mv, "bDrive"));
}

TEST_F(Staging, TheCarStandsOnTheLiftWithTheHolderScaledForIt) {
    for (int car : {0, 8, 17, 19}) {
        load(car + 1);
        runUntilSceneTime(4.6f);
        engine::Object* placed = find("VehicleHolder/CAR");
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed, mv->newVehicle.get()) << "paths find the placed car, not the placeholder";
        EXPECT_NE(placed->find("Body"), nullptr);
        const float vehicle = mv->VehicleScale[car];
        EXPECT_FLOAT_EQ(placed->transform().localScale().x, vehicle);
        // The fit is optional: a car without one leaves the holder at scale 1.
        const auto& fit = content::cars::car(car).holder;
        const float holderScale = fit ? fit->scale : 1;
        EXPECT_FLOAT_EQ(holder()->transform().localScale().x, holderScale) << "car " << car;
        if (fit) {
            EXPECT_FLOAT_EQ(placed->transform().localPosition().y, fit->childY);
        }
        // The wheels' ground line (16 art pixels above the picture's bottom) is on the lift plate.
        auto* rect = placed->getComponent<engine::RectTransform>();
        const Vec3 ground = placed->transform().transformPoint({0, -(rect->size().y / 2 - 16), 0});
        EXPECT_NEAR(ground.y, -2.5f, 0.02f) << "car " << car;
        EXPECT_NEAR(mv->platform->transform().position().y, -2.5f, 1e-3);
    }
}

TEST_F(Staging, FiveSecondsInTheLiftPitShowsItsPiston) {
    load(1);
    runUntilSceneTime(4.9f);
    EXPECT_TRUE(mv->upperbg->activeSelf());
    EXPECT_FALSE(mv->lowerbg->activeSelf());
    EXPECT_FALSE(mv->bar->activeSelf());
    runUntilSceneTime(5.1f);
    EXPECT_FALSE(mv->upperbg->activeSelf());
    EXPECT_TRUE(mv->lowerbg->activeSelf());
    EXPECT_TRUE(mv->bar->activeSelf());
}

// --- bay change -----------------------------------------------------------------------

TEST_F(Staging, TheLiftLowersTheCarSwapsTheBaysAndBringsItDownIntoTheSecond) {
    load(1);
    runUntilSceneTime(4.6f);
    const Vec3 bay = mv->carPos;
    const Vec3 lift = mv->platformStartPos;
    engine::Image* rod = mv->NextLevelPlatform->find("bar")->getComponent<engine::Image>();
    ASSERT_TRUE(rod->enabled());
    // Setting the flag directly starts the change without washing first; "Next" leads to the same
    // flag in the test below. The frame run here is the first of the change, so the count of
    // frames starts at 1.
    MoveVehicle::bMoveDown = true;
    h().step();
    EXPECT_TRUE(Tutorial::bPause);

    struct Case {
        float t;        // seconds since the change began
        float carDrop;  // how far the car is below its bay place (negative: above)
        bool secondBay;
        bool girderInFront;
    };
    // The lift travels 8 units each way. At 1.5 s it has done 0.495 of the way down, 3.96 units.
    // By 3.5 s car and lift have been moved to 8 above their places, and at 6.6 s 8 x 0.142, about
    // 1.14, remain.
    const Case cases[] = {
        {1.5f, 8 * 0.495f, false, false},
        {2.9f, 8 * 0.957f, false, false},
        {3.5f, -8, true, true},  // comes down from above a second after
        {5.5f, -8 * 0.505f, true, true},
        {6.6f, -8 * 0.142f, true, false},  // the lift is nearly down: the girder goes
    };
    int frames = 1;
    for (const Case& c : cases) {
        // The times count from the start of the change, so only the difference is stepped: 1.5 s
        // is frame 90, 89 after the first.
        const int to = int(std::lround(c.t / kFrame));
        h().step(to - frames);
        frames = to;
        EXPECT_NEAR(holderAt().y, bay.y - c.carDrop, 1e-3) << "at " << c.t;
        // Lift and car are the same distance from their own rest places, which keeps the car on
        // the plate all the way.
        EXPECT_NEAR(mv->NextLevelPlatform->transform().position().y, lift.y - c.carDrop, 1e-3);
        EXPECT_EQ(mv->GarargeBG->object().activeSelf(), c.secondBay) << "at " << c.t;
        EXPECT_EQ(mv->GarargeBG->enabled(), c.secondBay);
        EXPECT_EQ(mv->SalonBG->object().activeSelf(), !c.secondBay);
        EXPECT_EQ(mv->SalonBG->enabled(), !c.secondBay);
        EXPECT_EQ(mv->SalonFG->enabled(), !c.secondBay);
        EXPECT_EQ(mv->GarargeBarMask->enabled(), c.girderInFront) << "at " << c.t;
        // The rod shows all through the first bay, but in the second only as long as the girder
        // mask does.
        EXPECT_EQ(rod->enabled(), !c.secondBay || c.girderInFront) << "at " << c.t;
        if (c.secondBay) {
            EXPECT_FALSE(mv->upperbg->activeSelf());
            EXPECT_FALSE(mv->lowerbg->activeSelf());
        }
        EXPECT_TRUE(MoveVehicle::bMoveDown);
    }
    h().step(int(std::lround(7.2f / kFrame)) - frames);
    EXPECT_FALSE(MoveVehicle::bMoveDown);
    EXPECT_FALSE(Tutorial::bPause);
    EXPECT_NEAR(holderAt().y, bay.y, 1e-4);
    EXPECT_NEAR(mv->NextLevelPlatform->transform().position().y, lift.y, 1e-4);

    // The change happens once per wash.
    MoveVehicle::bMoveDown = true;
    h().step(30);
    // The second request is dropped, not kept for later: the flag is down again and the car has
    // not moved.
    EXPECT_FALSE(MoveVehicle::bMoveDown);
    EXPECT_NEAR(holderAt().y, bay.y, 1e-4);
    EXPECT_TRUE(mv->GarargeBG->enabled());
}

TEST_F(Staging, NextLeadsThroughTheBayChangeToTheSecondRow) {
    load(1, 4);
    runUntilSceneTime(4.6f);
    g->AllCompletedToolActions = "01,02,03,04,05,06,07,";
    ASSERT_TRUE(g->TestFirstActions());
    g->btnNextClicked();
    h().step(2);
    EXPECT_TRUE(MoveVehicle::bMoveDown);
    // The change is over by 7.2 s, so this passes its end; the second row of tools gets another
    // 0.8 s to appear.
    h().runFor(7.3f);
    EXPECT_FALSE(MoveVehicle::bMoveDown);
    EXPECT_TRUE(mv->GarargeBG->enabled());
    h().runFor(0.8f);
    EXPECT_TRUE(active("ToolsButtonsHolder2"));
}

// --- no model --------------------------------------------------------------------------

TEST_F(Staging, ACarNumberWithoutAModelLeavesThePlaceholder) {
    // The car index is the number less one, so these ask for -1 and 22, just outside the cars 0 to
    // 21 that the other tests load from.
    for (int number : {0, 23}) {
        load(number);
        runUntilSceneTime(4.6f);
        EXPECT_EQ(mv->newVehicle.get(), nullptr);
        engine::Object* car = find("VehicleHolder/CAR");
        ASSERT_NE(car, nullptr) << "number " << number;
        EXPECT_EQ(car, mv->CAR.get()) << "number " << number;
        EXPECT_EQ(car->find("Body"), nullptr);
        EXPECT_EQ(MoveVehicle::wheelsCount, 2);
        EXPECT_TRUE(h().log().contains("no model for car " + std::to_string(number - 1)));
        // Nothing is placed, so nothing drives in: the holder stays where the scene put it.
        EXPECT_NEAR(car->parent()->transform().position().x, 0, 1e-4);
        EXPECT_EQ(g->RemovedToolsList.find("03"), std::string::npos);
    }
}

// --- drive-out -------------------------------------------------------------------------

TEST_F(Staging, TheCleanCarLeavesTheBayAndDrivesPastTheSceneryUntilTheDoorCloses) {
    load(4);  // car 3
    runUntilSceneTime(4.6f);
    const Vec3 bay = mv->carPos;
    // Read before the wash ends, because on the road the holder is shrunk to 0.8 of this scale.
    const float holderScale = holder()->transform().localScale().x;
    finishWash();
    EXPECT_TRUE(MoveVehicle::bTestDrive);
    EXPECT_TRUE(active("TestDriveBG"));
    EXPECT_TRUE(mv->SalonBG || mv->GarargeBG) << "the bays stay until the car is out";

    h().runFor(2.0f);  // t about 2
    EXPECT_TRUE(carBool(mv, "bDrive"));
    EXPECT_TRUE(carBool(mv, "bDriveOut"));
    EXPECT_GT(holderAt().x, bay.x + 6);
    EXPECT_LT(holderAt().x, bay.x + 9);
    EXPECT_TRUE(Tutorial::bPause);

    h().runFor(3.1f);  // t about 5.1: on the road
    EXPECT_TRUE(mv->bSpeedUpTime);
    EXPECT_FALSE(mv->SalonBG);
    EXPECT_FALSE(mv->SalonFG);
    EXPECT_FALSE(mv->GarargeBG);
    EXPECT_FALSE(mv->GarargeBarMask);
    EXPECT_FALSE(mv->NextLevelPlatform->activeSelf());
    EXPECT_EQ(find("VehicleHolder/CAR/Sparkles"), nullptr);
    EXPECT_NEAR(holderAt().x, mv->drivePos.x, 1e-4);
    EXPECT_NEAR(holderAt().y, mv->drivePos.y, 1e-4);
    EXPECT_FLOAT_EQ(holder()->transform().localScale().x, holderScale * 0.8f);
    EXPECT_TRUE(carBool(mv, "bDrive"));
    EXPECT_FALSE(carBool(mv, "bDriveOut"));
    EXPECT_TRUE(active("btnGasPedal"));
    EXPECT_TRUE(find("btnGasPedal")->getComponent<engine::Animator>()->isInState("Glow"))
        << "the pedal asks to be pressed";
    EXPECT_TRUE(active("SpeedMeter"));
    EXPECT_TRUE(carDrive()->isPlaying());
    EXPECT_NEAR(needleAngle(mv), 60, 0.5f);
    EXPECT_FALSE(active("levelcomlete"));

    // The road begins about 4.8 s after the wash ends, so this stops just short of the 7 s drive
    // and the next half second passes its end.
    h().runFor(6.5f);  // t about 11.6: 6.8 s on the road
    EXPECT_FALSE(active("levelcomlete"));
    EXPECT_TRUE(MoveVehicle::bTestDrive);
    h().runFor(0.5f);  // past 7 s on the road at time scale 1: over at once
    EXPECT_TRUE(active("levelcomlete"));
    EXPECT_TRUE(active("GarargeDoor"));
    EXPECT_FALSE(MoveVehicle::bTestDrive);
    EXPECT_FALSE(MoveVehicle::bMoveDown);
    EXPECT_FLOAT_EQ(h().engine().time().timeScale, 1);
    EXPECT_FALSE(carDrive()->isPlaying());
    EXPECT_FALSE(active("btnGasPedal"));

    // The big home button on the panel goes back to the car selection.
    h().runFor(1.5f);
    // Taken after the wait, because the tap goes to fixed pixels and not to the button itself.
    const engine::Vec2 home = screenOf("levelcomlete/Panel/HomePulse/btnHomeBig");
    h().tap(home);
    h().step(2);
    EXPECT_EQ(h().engine().scenes().activeSceneName(), "SelectCar");
}

TEST_F(Staging, TheHelicopterLiftsOffOutOfTheBayAndFliesOnTheDrive) {
    load(22);  // car 21
    runUntilSceneTime(4.6f);
    finishWash();
    h().runFor(1.0f);
    // The helicopter leaves by bFlyOut where car 3 used bDriveOut; on the road that flag falls and
    // bTest is on.
    EXPECT_TRUE(carBool(mv, "bFlyOut"));
    h().runFor(4.2f);
    EXPECT_FALSE(carBool(mv, "bFlyOut"));
    EXPECT_TRUE(carBool(mv, "bTest"));
}

// --- gas pedal ---------------------------------------------------------------------------

TEST_F(Staging, TheGasPedalSpeedsTimeUpToThreeTimesAndTheNeedleFollows) {
    load(1);
    runUntilSceneTime(4.6f);
    mv->drivingTime = 60;  // long enough to reach full speed and come back
    finishWash();
    h().runFor(5.0f);
    ASSERT_TRUE(active("btnGasPedal"));
    // A reference, so it shows the engine's current value after each step. It must not outlive
    // this harness, which another load() would replace.
    float& scale = h().engine().time().timeScale;
    EXPECT_FLOAT_EQ(scale, 1);

    const engine::Vec2 pedal = screenOf("btnGasPedal");
    h().pointerDown(pedal);
    h().step();
    EXPECT_NEAR(scale, 1.015f, 1e-5) << "one push at once";
    float highest = 0;
    for (int i = 0; i < 6 * 60; ++i) {
        h().step();
        // Sampled after every frame, so even a single frame above 3 would show.
        highest = std::max(highest, scale);
    }
    EXPECT_FLOAT_EQ(highest, 3);
    EXPECT_FLOAT_EQ(scale, 3);
    // The pitch follows the push before it is held at three.
    EXPECT_NEAR(carDrive()->pitch(), 1 + (3 * 1.015f - 1) * 0.3f, 1e-3);
    EXPECT_NEAR(needleAngle(mv), -80, 1);

    h().pointerUp(pedal);
    h().step();
    // Once the finger is up a frame takes one hundredth off, 3 to 2.97, and the fall stops at 1.
    EXPECT_NEAR(scale, 3 * 0.99f, 1e-4);
    float lowest = 10;
    for (int i = 0; i < 10 * 60; ++i) {
        h().step();
        lowest = std::min(lowest, scale);
    }
    EXPECT_FLOAT_EQ(lowest, 1);
    EXPECT_FLOAT_EQ(scale, 1);
    EXPECT_NEAR(carDrive()->pitch(), 1, 1e-4);
    EXPECT_NEAR(needleAngle(mv), 60, 1);
    // The pedal part lasts about 16 s. Even at three times the speed throughout that is 48, under
    // the 60 set above.
    EXPECT_LT(mv->timeOnRoad, mv->drivingTime) << "all of it within the drive";
}

// A small child waits for the door: the drive is short, and shorter still
// with the pedal held from the moment it shows.
TEST_F(Staging, TheDriveOutIsShortAndThePedalBringsTheDoorSooner) {
    struct Case {
        bool pedal;
        float atMost;  // real seconds from the end of the wash to the door
    } cases[] = {{false, 12.5f}, {true, 11}};
    float seconds[2] = {};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].pedal ? "pedal held" : "no pedal");
        load(1);
        runUntilSceneTime(4.6f);
        finishWash();
        int frames = 0;
        engine::Vec2 pedal;
        bool pressed = false;
        // If the door never came, the loop would stop at 30 s. That is above both limits, so the
        // test fails instead of hanging.
        while (!active("GarargeDoor") && frames < 30 * 60) {
            // Pressed once, in the first frame the pedal shows, and held until the door is there.
            if (cases[i].pedal && !pressed && active("btnGasPedal")) {
                pedal = screenOf("btnGasPedal");
                h().pointerDown(pedal);
                pressed = true;
            }
            h().step();
            ++frames;
        }
        // Frames measure real time whatever the time scale. Without the pedal about 4.8 s to the
        // road and 7 s on it make 11.8, within the 12.5 allowed.
        seconds[i] = float(frames) * kFrame;
        EXPECT_LE(seconds[i], cases[i].atMost);
        if (pressed) h().pointerUp(pedal);
    }
    EXPECT_LT(seconds[1], seconds[0] - 0.8f) << "the pedal makes the drive shorter";
}

TEST_F(Staging, HeldAtFullSpeedTheDriveSlowsDownBeforeItEndsAndThePedalNoLongerPushes) {
    load(1);
    runUntilSceneTime(4.6f);
    finishWash();
    h().runFor(5.5f);
    const engine::Vec2 pedal = screenOf("btnGasPedal");
    h().pointerDown(pedal);
    float& scale = h().engine().time().timeScale;
    // Passing the driving time at a raised time scale does not end the drive at once, as it does
    // at scale 1; it sets bSlowDown, and the panel comes only after time has slowed.
    h().runUntil([&] { return mv->timeOnRoad > mv->drivingTime; }, 40);
    ASSERT_TRUE(mv->bSlowDown);
    EXPECT_GT(scale, 1.8f);
    const float before = scale;
    h().step();
    EXPECT_LT(scale, before) << "the held pedal does not push any more";
    EXPECT_FALSE(active("levelcomlete"));
    // The finger is still down here, so the slowing has to win against a held pedal.
    EXPECT_TRUE(h().runUntil([&] { return active("levelcomlete"); }, 3));
    EXPECT_FLOAT_EQ(scale, 1);
    EXPECT_TRUE(active("GarargeDoor"));
    h().pointerUp(pedal);
    h().step(30);
    EXPECT_FLOAT_EQ(scale, 1);
}

TEST_F(Staging, HomeDuringTheDriveBringsTimeBackToNormal) {
    load(1);
    runUntilSceneTime(4.6f);
    finishWash();
    h().runFor(5.5f);
    // Calls the handler without a pointer, so no release follows and the time scale keeps rising
    // during the next 2 s.
    mv->btnGasPedalPressed();
    h().runFor(2);
    ASSERT_GT(h().engine().time().timeScale, 1.2f);
    g->btnHomeClicked();
    EXPECT_FALSE(MoveVehicle::bTestDrive);
    // No frame has run since the click, so the click itself must restore the scale. Time belongs
    // to the engine and not to the scene, so a raised scale would carry over into the car
    // selection.
    EXPECT_FLOAT_EQ(h().engine().time().timeScale, 1);
    h().step(2);
    EXPECT_EQ(h().engine().scenes().activeSceneName(), "SelectCar");
}

// The wash drawn headless at the moments of the car's way: what is in front
// of what. Set STAGING_LOOK_DIR to a folder to keep the frames for looking at.
#include <cstdlib>
#include <filesystem>

#include "StagingFixture.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

using namespace engine;

class StagingLook : public StagingFixture {
protected:
    void SetUp() override {
        load(1, 1, true);
        renderer = h().engine().subsystem<Renderer>();
        ASSERT_TRUE(renderer && renderer->ok()) << "no headless video here";
    }
    // Runs a frame and reads it.
    PixelImage frame(const char* keepAs = nullptr) {
        renderer->drawNextFrame();
        h().step();
        PixelImage img = renderer->capture();
        if (const char* dir = std::getenv("STAGING_LOOK_DIR"); dir && keepAs)
            img.savePng(std::filesystem::path(dir) / keepAs);
        return img;
    }
    Vec2 pixelOf(Vec3 world) { return Camera::main(h().engine())->worldToScreen(world).xy(); }
    Color at(const PixelImage& img, Vec3 world) {
        Vec2 p = pixelOf(world);
        return img.at(int(p.x), int(p.y));
    }
    static bool same(Color a, Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.03f;
    }
    // The colour at a world point with and without an object.
    std::pair<Color, Color> withAndWithout(Object& o, Vec3 world) {
        Color with = at(frame(), world);
        o.setActive(false);
        Color without = at(frame(), world);
        o.setActive(true);
        return {with, without};
    }
    Vec3 carMiddle() {
        // The middle of the body, a little above the holder's origin.
        return mv->newVehicle->transform().position() + Vec3{0, 0.3f, 0};
    }

    Renderer* renderer = nullptr;
};

TEST_F(StagingLook, TheCarStandsInFrontOfTheFirstBayAndBehindItsFront) {
    h().runFor(4.6);
    frame("bay1.png");
    auto [with, without] = withAndWithout(*mv->newVehicle, carMiddle());
    EXPECT_FALSE(same(with, without)) << "the car is drawn over the bay";

    // Pushed over the left post, the car goes behind it.
    holder()->transform().setPosition(mv->carPos - Vec3{6.5f, 0, 0});
    const Vec3 post{-9.2f, -0.5f, 0};
    auto [onPost, bare] = withAndWithout(*mv->newVehicle, post);
    EXPECT_TRUE(same(onPost, bare)) << "the bay's front is drawn over the car";
}

TEST_F(StagingLook, TheCarSinksIntoTheLiftPitAndComesDownBehindTheSecondBaysGirder) {
    h().runFor(4.6);
    g->AllCompletedToolActions = "01,02,03,04,05,06,07,";
    ASSERT_TRUE(g->TestFirstActions());
    g->btnNextClicked();
    h().runFor(1.2);
    frame("lowering.png");
    {
        auto [with, without] = withAndWithout(*mv->newVehicle, carMiddle());
        EXPECT_FALSE(same(with, without)) << "the car shows in the pit as it goes down";
    }
    h().runFor(4.1);  // coming down into the second bay
    frame("coming_down.png");
    {
        const Vec3 girder{mv->carPos.x, 4.8f, 0};
        auto [with, without] = withAndWithout(*mv->newVehicle, girder);
        EXPECT_TRUE(same(with, without)) << "the girder hides the car coming through the ceiling";
        auto [seen, unseen] = withAndWithout(*mv->newVehicle, carMiddle());
        EXPECT_FALSE(same(seen, unseen)) << "below the girder the car shows";
    }
    h().runFor(2.0);
    frame("bay2.png");
    auto [with, without] = withAndWithout(*mv->newVehicle, carMiddle());
    EXPECT_FALSE(same(with, without)) << "the car is drawn over the second bay";
}

TEST_F(StagingLook, OnTheRoadTheSceneryIsBehindTheCarAndTheDoorClosesOverAll) {
    h().runFor(4.6);
    finishWash();
    h().runFor(2.0);
    frame("leaving.png");
    mv->timeTestDrive = 4.7f;  // skip to the car coming back on the road
    h().runFor(1.0);
    frame("drive.png");
    auto [with, without] = withAndWithout(*mv->newVehicle, carMiddle());
    EXPECT_FALSE(same(with, without)) << "the car is drawn over the scenery";
    const Vec3 sky{0, 4.5f, 0};
    auto [scenery, none] = withAndWithout(*mv->TestDriveBG, sky);
    EXPECT_FALSE(same(scenery, none)) << "the test-drive background shows";

    mv->timeTestDrive = mv->drivingTime;
    h().runFor(1.3);
    frame("celebrate.png");
    h().runFor(0.7);
    frame("done.png");
    const Vec3 corner{-8.5f, -3.5f, 0};
    auto [door, noScenery] = withAndWithout(*mv->TestDriveBG, corner);
    EXPECT_TRUE(same(door, noScenery)) << "the door covers the road";
    auto [shown, notShown] = withAndWithout(*mv->levelcomlete, Vec3{0, 0, 0});
    EXPECT_FALSE(same(shown, notShown)) << "the panel is over the door";
}

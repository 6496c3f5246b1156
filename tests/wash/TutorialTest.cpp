// The help pointer in the wash: button hints, drag demonstrations, and its
// silence while the child works. Tools are pressed by a finger, as a child would.
#include <optional>

#include "WashFixture.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/wash/TutorialContent.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "robot/RobotFinger.h"
#include "tools/WaterHose.h"
#include "wash/SelectCar.h"
#include "wash/Tutorial.h"

namespace {

class TutorialFixture : public WashFixture {
protected:
    void SetUp() override {
        SelectCar::ActiveItemNo = 1;  // a real car, with mud for the hose
        WashFixture::SetUp();
    }
    Tutorial* tutorial() { return h.component<Tutorial>("Tutorial"); }
    bool handShows() {
        engine::Object* hand = h.find("Tutorial")->find("Hand");
        return !tutorial()->bHidden && hand && hand->activeSelf();
    }
    engine::Vec3 pointer() { return h.find("Tutorial")->transform().position(); }
    WaterHose* hose() { return h.engine().scene().findObjectOfType<WaterHose>(true); }
    // Seconds until the hand shows, or none within the limit.
    std::optional<double> secondsUntilShown(double limit) {
        const double start = h.engine().time().time;
        if (!h.runUntil([&] { return !tutorial()->bHidden; }, limit)) return std::nullopt;
        return h.engine().time().time - start;
    }
    // As the wash controller leaves the help after a bay's last action.
    void resetHelp(int nextTool) {
        g->nextTool = nextTool;
        tutorial()->HidePointer();
        Tutorial::tutorialState = "";
        Tutorial::bPause = true;
        Tutorial::timeWaitToShowHelp = Tutorial::PeriodToShowHelp;
    }
};

TEST_F(TutorialFixture, NeverShowsWhileTheHoseIsPressedAndWaitsAFullPeriodAfterRelease) {
    arrive();
    tapObject("btnCleanDirt");
    ASSERT_TRUE(hose()->IsShown());
    ASSERT_EQ(Tutorial::tutorialState, "clean_dirt");
    RobotFinger finger(h.engine());
    std::optional<engine::Vec3> grab = finger.grabPoint(hose()->object());
    ASSERT_TRUE(grab);
    finger.press(*grab);
    h.step();
    ASSERT_TRUE(hose()->bDrag);
    // Far longer than the idle period, moving about over the car.
    for (int frame = 0; frame < 8 * 60; ++frame) {
        finger.moveTo(*grab + engine::Vec3{-2.f * float(frame % 120) / 120.f, 0.5f, 0});
        h.step();
        ASSERT_FALSE(handShows()) << "at frame " << frame << " of the press";
    }
    finger.lift();
    h.step();
    ASSERT_FALSE(Tutorial::bPause);
    std::optional<double> after = secondsUntilShown(5);
    ASSERT_TRUE(after);
    EXPECT_GE(*after, Tutorial::PeriodToShowHelp - 0.1);
    EXPECT_LE(*after, Tutorial::PeriodToShowHelp + 0.25);
}

// The hand takes the nozzle at its grip and ends where the finger puts the
// jet's landing on a patch still muddy.
TEST_F(TutorialFixture, ShowsTheHoseFromItsGripToWhereItsJetLandsOnAPatchStillMuddy) {
    arrive();
    tapObject("btnCleanDirt");
    ASSERT_TRUE(secondsUntilShown(3));
    const engine::Vec3 mark = h.find("TutPosStart_clean_dirt")->transform().position();
    EXPECT_NEAR(pointer().x, mark.x, 1e-4);
    EXPECT_NEAR(pointer().y, mark.y, 1e-4);
    h.runFor(0.8 + 0.8 + 0.6);  // the press, the wait, the half-second glide
    const engine::Vec3 end = tutorial()->endPos;
    EXPECT_NEAR(pointer().x, end.x, 1e-4);
    EXPECT_NEAR(pointer().y, end.y, 1e-4);
    const engine::Vec3 grip = mark - WaterHose::kRestPosition;  // the finger on the nozzle
    bool onAListedPatch = false;
    for (int k = 1; k <= 5; ++k) {
        const std::string name = "Dirt" + std::to_string(k);
        engine::Object* patch = h.find("CAR/Mask/Dirt/" + name);
        if (!patch || hose()->LeftToBeCleaned.find(name + ",") == std::string::npos) continue;
        const engine::Vec3 finger = hose()->NozzleFor(patch->transform().position()) + grip;
        if (engine::Vec2::distance(finger.xy(), end.xy()) < 1e-3f) onAListedPatch = true;
    }
    EXPECT_TRUE(onAListedPatch);
    h.runFor(1.1);
    EXPECT_TRUE(tutorial()->bHidden);  // lifted, and the idle wait starts again
}

TEST_F(TutorialFixture, AToolWithNothingLeftGetsNoHelp) {
    arrive();
    tapObject("btnCleanDirt");
    hose()->LeftToBeCleaned = "";
    EXPECT_FALSE(secondsUntilShown(6));
}

TEST_F(TutorialFixture, ButtonHintPointsAboveAndRightOfTheNextButtonOncePerReset) {
    struct Case {
        int nextTool;
        const char* target;  // the button pointed at
        float offset;
        bool showNext;
    } cases[] = {
        {3, "btnCleanDirt", 0.5f, false},
        {12, "btnNext", 0.2f, true},
        // The wax button is not on screen in the first bay: "Next" instead.
        {8, "btnNext", 0.2f, true},
    };
    arrive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nextTool);
        g->ButtonNext->setActive(c.showNext);
        resetHelp(c.nextTool);
        std::optional<double> after = secondsUntilShown(4);
        ASSERT_TRUE(after);
        EXPECT_NEAR(*after, Tutorial::PeriodToShowHelp, 0.15);
        EXPECT_EQ(Tutorial::tutorialState, "buttons");
        const engine::Vec3 button = h.find(c.target)->transform().position();
        EXPECT_NEAR(pointer().x, button.x + c.offset, 1e-4);
        EXPECT_NEAR(pointer().y, button.y + 1, 1e-4);
        EXPECT_NEAR(h.find("Tutorial")->transform().localEulerAngles().z, 120, 1e-3);
        h.runFor(5.1);
        EXPECT_TRUE(tutorial()->bHidden);
        EXPECT_FALSE(secondsUntilShown(6)) << "a second hint without a reset";
    }
}

TEST_F(TutorialFixture, NoHintForTheButtonOfARemovedAction) {
    arrive();
    int removed = 0;
    for (int a = 1; a <= 7 && !removed; ++a)
        if (g->RemovedToolsList.find(washActions::code(a)) != std::string::npos) removed = a;
    ASSERT_NE(removed, 0);
    resetHelp(removed);
    EXPECT_FALSE(secondsUntilShown(5));
}

// The car selection: the hand points at the cars after a second of idleness.
TEST(TutorialInCarSelection, PointsAtTheCarsAfterASecondAndHidesWhenPaused) {
    engine::testing::Harness h;
    h.build(
        [](engine::Engine& e) {
            content::addCamera(e, engine::Color::white());
            content::wash::addTutorialPointer(e);
        },
        "SelectCar");
    h.step();
    auto* tutorial = h.component<Tutorial>("Tutorial");
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(Tutorial::tutorialState, "select_car");
    h.runFor(0.9);
    EXPECT_TRUE(tutorial->bHidden);
    ASSERT_TRUE(h.runUntil([&] { return !tutorial->bHidden; }, 0.4));
    const engine::Vec3 at = h.find("Tutorial")->transform().position();
    EXPECT_NEAR(at.x, 0, 1e-4);
    EXPECT_NEAR(at.y, -1, 1e-4);
    Tutorial::bPause = true;
    h.runFor(0.15);
    EXPECT_TRUE(tutorial->bHidden);
}

}  // namespace

// The pairs game as a child sees it, drawn headless: the board with the
// pictures face up, the backs face down with one card open and a pair found,
// and the won level with its stars over the darkened board; the screens
// around it, from the title to the dialogs. Set PAIRS_LOOK_DIR to a folder
// to keep the frames for looking at.
#include <cstdlib>
#include <filesystem>

#include "PairsFixture.h"
#include "pairs/Mission.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

using namespace engine;

namespace {

class PairsLook : public PairsFixture {
protected:
    PairsLook() : PairsFixture(true) {}
    PixelImage frame;

    void SetUp() override {
        auto* r = e().subsystem<Renderer>();
        ASSERT_TRUE(r && r->ok()) << "the headless renderer starts";
    }
    void draw(const std::string& name) {
        frame = e().subsystem<Renderer>()->capture();
        if (const char* dir = std::getenv("PAIRS_LOOK_DIR"))
            frame.savePng(std::filesystem::path(dir) / (name + ".png"));
    }
    Color at(Object& o, Vec2 offset = {}) {
        Vec3 s = Camera::main(e())->worldToScreen(o.transform().position());
        return frame.at(int(s.x + offset.x), int(s.y + offset.y));
    }
    Color atCard(int index, Vec2 offset = {}) { return at(card(index).object(), offset); }
    // Whether some point on a short upright line through the card passes (pixels of a 960x540
    // frame).
    bool alongCard(int index, bool (*test)(Color), float dx = 0) {
        for (float dy = -30; dy <= 30; dy += 5)
            if (test(atCard(index, {dx, dy}))) return true;
        return false;
    }
    static float brightness(Color c) { return (c.r + c.g + c.b) / 3; }
    static bool reddish(Color c) { return c.r > 0.75f && c.g < 0.4f && c.b < 0.4f; }
    static bool yellowish(Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.45f; }
    static bool bluish(Color c) { return c.b > 0.8f && c.r < 0.5f; }
    // A star's or a padlock's gold, highlight included; white is not.
    static bool golden(Color c) { return c.r > 0.85f && c.g > 0.6f && c.r - c.b > 0.25f; }
    void open(const std::string& name, double seconds) {
        ASSERT_TRUE(h.load(name)) << name;
        h.runFor(seconds);
    }
};

TEST_F(PairsLook, PicturesThenBacksThenTheStarsOfAWonLevel) {
    playLevels({level(2, 3)});  // fire truck, van and taxi in reading order
    h.runFor(0.5);
    draw("pairs_face_up");
    EXPECT_TRUE(alongCard(0, reddish)) << "the red fire truck";
    EXPECT_TRUE(alongCard(2, bluish)) << "the blue van";
    const float card = brightness(atCard(0, {-105, 0}));  // the white edge beside the picture

    waitForPlay();
    tapCard(2);
    tapCard(3);  // the vans: a pair found
    tapCard(0);  // one card open
    h.runFor(0.4);
    draw("pairs_mid_game");
    EXPECT_TRUE(yellowish(atCard(1))) << "the star in the middle of a card's back";
    EXPECT_TRUE(bluish(atCard(1, {-75, 0}))) << "the blue of the back";
    EXPECT_TRUE(alongCard(3, bluish)) << "the found pair stays open";
    EXPECT_TRUE(alongCard(0, reddish)) << "the card open";

    tapCard(1);
    for (int c : {4, 5}) tapCard(c);
    h.runFor(2);
    draw("pairs_won");
    for (const char* star : {"FirstStarFading", "SecondStarFading", "ThirdStarFading"})
        EXPECT_TRUE(yellowish(at(*h.find(star)))) << star;
    EXPECT_LT(brightness(atCard(0, {-105, 0})), card - 0.3f) << "the board behind is dimmed";
}

TEST_F(PairsLook, EveryScreenAroundTheBoard) {
    open("PairsLogo", 1.5);
    draw("pairs_logo");
    EXPECT_TRUE(reddish(at(*h.find("Emblem/FrontLeft/Picture")))) << "the fire truck of the title";

    open("Main", 0.5);
    draw("pairs_main");
    EXPECT_FALSE(shown("ExitConfirmDialog/Content"));
    h.key(Key::Escape);
    h.runFor(0.5);
    draw("pairs_exit_dialog");
    EXPECT_LT(brightness(at(*h.find("HomeButton"), {0, 25})), 0.45f) << "the menu dimmed behind";

    open("Missions", 0.3);
    auto& levels = DataManager::FindMissionDataById(1, &data().filterdMissionsData)->levelsData;
    levels[0].starsNumber = StarsNumber::THREE;
    levels[1].isLocked = false;
    levels[1].starsNumber = StarsNumber::ONE;
    data().SaveMissionsToFile(&data().filterdMissionsData);
    open("Missions", 0.3);
    draw("pairs_missions");
    Mission::Select(*h.component<Mission>("Mission-1"));
    open("Levels", 0.3);
    draw("pairs_levels");
    EXPECT_TRUE(golden(at(*h.find("Level-1/Stars/ThirdStar")))) << "three stars earned";
    EXPECT_TRUE(golden(at(*h.find("Level-2/Stars/FirstStar")))) << "one star of three";
    EXPECT_FALSE(golden(at(*h.find("Level-2/Stars/ThirdStar")))) << "and two not";
    EXPECT_TRUE(golden(at(*h.find("Level-3/Lock"), {-20, 0}))) << "the padlock";

    open("HowToPlay", 4.1);  // the first pair has just been found
    draw("pairs_how_to_play");
    for (const char* card : {"Demo/CardA", "Demo/CardD"})
        EXPECT_TRUE(reddish(at(*h.find(card), {-20, 0})) || reddish(at(*h.find(card), {20, 0})))
            << card << " shows the fire truck";
    EXPECT_TRUE(bluish(at(*h.find("Demo/CardB"), {-70, 0}))) << "the other cards face down";

    open("Options", 0.3);
    draw("pairs_options");
    tap("ResetButton");
    h.runFor(0.5);
    draw("pairs_reset_dialog");
    EXPECT_TRUE(golden(at(*h.find("ResetGameConfirmDialog/Content/Picture/Star1"))));
    EXPECT_FALSE(golden(at(*h.find("ResetGameConfirmDialog/Content/Picture/Star6"))));
}

}  // namespace

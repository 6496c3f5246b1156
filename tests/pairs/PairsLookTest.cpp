// The board as a child sees it, drawn headless: the pictures face up, the
// backs face down with one card open and a pair found, and the won level
// with its stars over the darkened board. Set PAIRS_LOOK_DIR to a folder to
// keep the frames for looking at.
#include <cstdlib>
#include <filesystem>

#include "PairsFixture.h"
#include "platform/Engine.h"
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
        if (!r || !r->ok()) GTEST_SKIP() << "no headless video here";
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

}  // namespace

// The house clips as a child sees them, drawn headless: the clip fills the
// screen, the countdown sits in its corner with a coin, and the close button
// takes its place when the clip has played. Set ADS_LOOK_DIR to a folder to
// keep the frames for looking at.
#include <cstdlib>
#include <filesystem>

#include "AdsFixture.h"
#include "platform/render/Renderer.h"

class HouseClipLook : public AdsFixture {
protected:
    HouseClipLook() : AdsFixture({}, true, 0.1f) {}  // few frames: each is drawn
    engine::PixelImage frame;

    void draw(const std::string& name) {
        auto* r = e().subsystem<engine::Renderer>();
        ASSERT_TRUE(r && r->ok()) << "no headless drawing";
        h.step();  // a frame drawn with what the checks read
        frame = r->capture();
        if (const char* dir = std::getenv("ADS_LOOK_DIR"))
            frame.savePng(std::filesystem::path(dir) / (name + ".png"));
    }
    // The colour drawn at an object of a screen canvas, or beside it.
    engine::Color at(const std::string& path, engine::Vec2 offset = {}) {
        engine::Object* o = h.find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return {};
        const engine::Vec3 p = o->transform().position();
        return frame.at(int(p.x + offset.x), int(p.y + offset.y));
    }
    static bool skyBlue(engine::Color c) { return c.b > 0.8f && c.g > 0.6f && c.r < 0.5f; }
    static bool yellow(engine::Color c) { return c.r > 0.9f && c.g > 0.7f && c.b < 0.4f; }
    static bool coral(engine::Color c) {
        return c.r > 0.75f && c.r > c.g + 0.3f && c.r > c.b + 0.3f;
    }
    static bool navy(engine::Color c) { return c.r < 0.25f && c.g < 0.25f && c.b < 0.35f; }
};

TEST_F(HouseClipLook, TheClipPlaysWithItsCountdownAndThenOffersTheCloseButton) {
    ASSERT_TRUE(h.load("SelectCar"));
    h.runFor(1.1);
    settle(3);
    tap("btnWatchVideo");
    h.runFor(2);
    draw("clip_countdown");
    // Three of five seconds left: the ring runs clockwise from the top and
    // has left the badge's blue showing from eight o'clock on.
    EXPECT_TRUE(yellow(at("HouseAd/Screen/Countdown", {75, 0}))) << "the ring of time left";
    EXPECT_TRUE(skyBlue(at("HouseAd/Screen/Countdown", {-75, 0}))) << "the time gone";
    EXPECT_FALSE(navy(at("HouseAd/Screen", {-600, 0}))) << "the clip fills the screen";

    h.runUntil([&] { return player().hasPlayed(); }, 4);
    draw("clip_close");
    EXPECT_TRUE(coral(at("HouseAd/Screen/btnClose", {50, 0}))) << "the close button";
    tap("HouseAd/Screen/btnClose");
    settle(2);
    draw("clip_closed");
    EXPECT_FALSE(active("HouseAd/Screen"));
}

TEST_F(HouseClipLook, EveryClipFillsTheScreenWithItsOwnPicture) {
    buildServiceScene();
    for (int k = 0; k < int(player().clips.size()); ++k) {
        ASSERT_TRUE(player().play(k, nullptr));
        h.runFor(2);
        draw("clip_" + player().clips[size_t(k)].name);
        EXPECT_FALSE(navy(at("HouseAd/Screen", {-600, 200}))) << player().clips[size_t(k)].name;
        h.runUntil([&] { return player().hasPlayed(); }, 4);
        player().Close();
    }
}

// The no-internet overlay, with the check switched on: a dimmed game, and a
// window with the cloud, its words and the round arrow that asks again.
TEST_F(HouseClipLook, TheNoInternetOverlayDimsTheGameAndShowsItsWindow) {
    buildServiceScene([](AdsManager& m) { m.useInternetChecker = true; });
    e().services().reachability = [] { return false; };
    h.runFor(0.6);
    ASSERT_TRUE(active("AdsManager/InterIsNotAvailImg"));
    draw("no_internet");
    const engine::Color dim = at("AdsManager/InterIsNotAvailImg/Dim", {-800, 0});
    EXPECT_TRUE(dim.b > dim.r + 0.1f && dim.r < 0.4f) << "the game behind is dimmed";
    EXPECT_FALSE(navy(at("AdsManager/InterIsNotAvailImg/Window", {-400, 200})))
        << "the window is light";
    EXPECT_TRUE(yellow(at("AdsManager/InterIsNotAvailImg/Window/btnRetry", {-65, 0})))
        << "the round arrow that asks again";
}

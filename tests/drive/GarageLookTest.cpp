// What a child sees of the garage, drawn at 960x540, one picture a screen:
// the play button over the demo car, the car and level pickers with a lock
// and a price on a locked item, their grids, the upgrade screen, the
// settings and the coin shop. Set GARAGE_LOOK_DIR to a folder to keep them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/Renderer.h"
#include "tests/drive/GarageFixture.h"

namespace {

using namespace engine;

class GarageLook : public ::testing::Test {
protected:
    garagetest::Garage g{garagetest::options(true)};
    PixelImage frame(const char* keep) {
        g.h.step();
        PixelImage img = g.e().subsystem<Renderer>()->capture();
        if (const char* dir = std::getenv("GARAGE_LOOK_DIR"))
            img.savePng(std::filesystem::path(dir) / keep);
        return img;
    }
    Color at(const PixelImage& img, const std::string& path) {
        const Vec2 p = g.screenOf(path);
        return img.at(int(p.x), int(p.y));
    }
};

// The pale middle of a coin.
bool gold(Color c) {
    return c.r > 0.85f && c.g > 0.6f && c.b < 0.6f;
}

TEST_F(GarageLook, EveryScreenShowsItsPictures) {
    ASSERT_TRUE(g.enter());
    g.h.runFor(1);
    frame("main.png");
    g.tap("Canvas/MainMenu/btnPlay");
    g.tap("Canvas/CarPicker/btnNext");  // car 1: locked, with its price
    g.h.runFor(0.5);
    PixelImage picker = frame("car_picker.png");
    EXPECT_TRUE(gold(at(picker, "Canvas/CarPicker/Lock/PriceTag/Coin"))) << "the price shows";
    g.tap("Canvas/CarPicker/btnGrid");
    frame("car_grid.png");
    g.tap("Canvas/CarGrid/btnBack");
    g.tap("Canvas/CarPicker/btnPrev");
    g.tap("Canvas/CarPicker/btnSelect");
    g.h.runFor(0.5);
    frame("level_picker.png");
    g.tap("Canvas/LevelPicker/btnGrid");
    frame("level_grid.png");
    g.tap("Canvas/LevelGrid/btnBack");
    g.tap("Canvas/LevelPicker/btnSelect");
    g.h.runFor(0.5);
    frame("upgrade.png");
    g.tap("Canvas/TopBar/btnSettings");
    frame("settings.png");
    g.tap("Canvas/Settings/Window/btnClose");
    g.prefs().setInt("Coins", 10);
    g.tap("Canvas/Upgrade/Speed/btnBuy");
    g.h.runFor(0.5);
    PixelImage shop = frame("shop.png");
    EXPECT_TRUE(g.shown("Canvas/Shop"));
    EXPECT_TRUE(gold(at(shop, "Canvas/Shop/Window/Coin1"))) << "the shop's coins show";
}

}  // namespace

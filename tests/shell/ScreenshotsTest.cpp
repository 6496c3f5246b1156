// Photos of the screen: taken without the object to hide and with the one
// to show, saved under a name no other moment shares, and the camera button
// of the wash's well-done panel that takes one for the child.
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "ShellFixture.h"
#include "content/scenes/SceneKit.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "shell/GeneralScript.h"
#include "tests/render/RenderTestSupport.h"
#include "wash/SelectCar.h"

using engine::Color;
using engine::DateTime;
using rendertest::near;

namespace {
// Takes photos through the real renderer and reads single pixels back from the saved files. Plain
// coloured squares on a blue ground show what was hidden or revealed, and a clock set by hand
// decides the file name. The last test goes the child's way through the wash's camera button and
// also checks that the screen returns to normal. Files from both ways land in the same folder, so
// counting them shows whether a photo was added or replaced.
const Color kBlue = Color::rgb(0, 0, 255);
const Color kRed = Color::rgb(255, 0, 0);
const Color kGreen = Color::rgb(0, 255, 0);

// The colour of a saved PNG at frame coordinates (origin bottom left).
Color pngAt(const std::filesystem::path& file, int x, int y) {
    // A file that cannot be read gives a clear colour, so the caller's comparison fails and the
    // test does not crash.
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return Color::clear();
    // The loaded image may have any pixel layout. After this conversion each pixel is four bytes
    // in the order red, green, blue, alpha, which the reading below relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // SDL stores rows from the top down, while y counts from the bottom, so in an image 180 high y
    // 90 is row 89. Rows are pitch bytes apart, which can be more than four times the width. The
    // point must lie inside the image, as it is not checked.
    const auto* p = static_cast<const uint8_t*>(s->pixels) + (s->h - 1 - y) * s->pitch + x * 4;
    const Color c = Color::rgb(p[0], p[1], p[2], p[3]);
    SDL_FreeSurface(s);
    return c;
}

std::vector<std::filesystem::path> photos(const std::filesystem::path& dataDir) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    // With the error code a folder that does not exist yet gives an empty list and not an
    // exception. The order of the files is not defined.
    for (auto& f : std::filesystem::directory_iterator(dataDir / "Brelvane", ec))
        out.push_back(f.path());
    return out;
}
}  // namespace

TEST(ScreenshotNames, NoTwoMomentsShareANameButOneSecondDoes) {
    EXPECT_EQ(GeneralScript::NameByDate({2024, 3, 5, 9, 7, 3}), "20240305_090703");
    // Each pair would collide without leading zeros: 11 January and 1 November both read 2024111,
    // 1 December and 21 January both read 2024121, and 12:03:04 and 1:23:04 both read 1234.
    EXPECT_NE(GeneralScript::NameByDate({2024, 1, 11, 1, 2, 3}),
              GeneralScript::NameByDate({2024, 11, 1, 1, 2, 3}));
    EXPECT_NE(GeneralScript::NameByDate({2024, 12, 1, 1, 2, 3}),
              GeneralScript::NameByDate({2024, 1, 21, 1, 2, 3}));
    EXPECT_NE(GeneralScript::NameByDate({2024, 5, 5, 12, 3, 4}),
              GeneralScript::NameByDate({2024, 5, 5, 1, 23, 4}));
}

class Screenshots : public ::testing::Test {
protected:
    engine::testing::Harness h{rendertest::options()};
    GeneralScript* shots = nullptr;
    engine::Object *red = nullptr, *green = nullptr;

    void SetUp() override {
        ASSERT_TRUE(rendertest::renderer(h).ok()) << "no headless video here";
        h.build([&](engine::Engine& e) {
            rendertest::camera(e, kBlue);
            red = &rendertest::square(e, "Hide", {-4, 0, 0}, kRed).object();
            green = &rendertest::square(e, "Show", {4, 0, 0}, kGreen).object();
            // Starts hidden while the red one starts visible, so a photo that ignored either
            // argument would show the wrong colour.
            green->setActive(false);
            shots = &e.scene().createObject("GeneralScript").addComponent<GeneralScript>();
        });
        h.step();
    }
    void at(DateTime t) {
        h.engine().services().localClock = [t] { return t; };
    }
    // Runs three frames after the request, so the photo is finished before a caller opens the
    // file. Either object may be null when there is nothing to hide or show.
    std::filesystem::path take(engine::Object* hide, engine::Object* show) {
        shots->TakeScreenShot(hide, show);
        h.step(3);
        return shots->imageFinalPath;
    }
};

TEST_F(Screenshots, ThePhotoLeavesOutOneObjectAndShowsAnother) {
    at({2025, 6, 7, 8, 9, 10});
    const std::filesystem::path file = take(red, green);
    EXPECT_EQ(file, h.dataDir() / "Brelvane" / "TempImages20250607_080910.png");
    EXPECT_EQ(GeneralScript::_instance.get(), shots);
    // The squares stand 4 units left and right of the middle at (160, 90). At 18 pixels a unit
    // that is 72 pixels to each side.
    EXPECT_TRUE(near(pngAt(file, 160 - 72, 90), kBlue)) << "the hidden object is not in it";
    EXPECT_TRUE(near(pngAt(file, 160 + 72, 90), kGreen)) << "the shown one is";
    EXPECT_TRUE(red->activeSelf()) << "both back as they were";
    EXPECT_FALSE(green->activeSelf());
}

TEST_F(Screenshots, OneSecondKeepsOnePhotoDifferentDaysKeepTheirOwn) {
    at({2024, 1, 11, 1, 2, 3});
    const auto first = take(red, nullptr);
    const auto second = take(nullptr, nullptr);  // the same second: it replaces the first
    EXPECT_EQ(first, second);
    EXPECT_EQ(photos(h.dataDir()).size(), 1u);
    // The first photo hid the red square and the second did not, so red at this spot proves that
    // the file was overwritten.
    EXPECT_TRUE(near(pngAt(second, 160 - 72, 90), kRed)) << "the second photo is kept";

    at({2024, 11, 1, 1, 2, 3});
    const auto third = take(nullptr, nullptr);
    EXPECT_NE(third, first);
    EXPECT_EQ(photos(h.dataDir()).size(), 2u);
}

// The wash's "well done" panel with its camera button, as the child sees it.
class WellDonePhoto : public ::testing::Test {
protected:
    static engine::testing::HarnessOptions drawn() {
        // Half the frame at 20 frames a second: the whole wash is drawn.
        engine::testing::HarnessOptions o;
        o.width = 960;
        o.height = 540;
        o.frameTime = 0.05f;
        o.setup = [](engine::Engine& e) {
            engine::addStandardSubsystems(e, {.renderer = true});
            content::registerScenes(e);
        };
        return o;
    }
    engine::testing::Harness drawnHarness{drawn()};
};

TEST_F(WellDonePhoto, TheCameraButtonSavesAFramedPhotoAndShowsIt) {
    auto& hh = drawnHarness;
    ASSERT_TRUE(hh.engine().subsystem<engine::Renderer>()->ok()) << "no headless video here";
    // A static value that the wash scene works with, so it is set before the scene loads.
    SelectCar::ActiveItemNo = 1;
    ASSERT_TRUE(hh.load("Gameplay"));
    hh.runFor(2.1);  // the wash takes no taps in its first 2 s
    engine::Object* done = hh.find("Canvas")->find("levelcomlete");
    ASSERT_NE(done, nullptr);
    done->setActive(true);  // as the wash does at its end
    hh.runFor(1.4);
    engine::Object* button = hh.find("levelcomlete/Panel/btnPhoto");
    ASSERT_NE(button, nullptr);
    // The button's position is in world units but the tap needs screen pixels, so the main camera
    // converts it. The same point is used again below to look at this spot in the photo, which has
    // the size and origin of the frame.
    const engine::Vec2 where =
        engine::Camera::main(hh.engine())->worldToScreen(button->transform().position()).xy();
    hh.tap(where);
    // Checked before the next frame runs, while the photo is still being prepared. One step later
    // both changes must be undone.
    EXPECT_FALSE(button->activeSelf()) << "hidden while the photo is taken";
    EXPECT_TRUE(hh.find("PhotoFrame"));
    hh.step();
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(hh.find("PhotoFrame"), nullptr) << "the frame is only in the photo";

    const auto files = photos(hh.dataDir());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(near(pngAt(files[0], 10, 10), Color::white())) << "the photo's frame";
    const Color there = pngAt(files[0], int(where.x), int(where.y));
    // Purple here means much blue, a fair amount of red and little green, all three at once. White
    // has full green and so does not count as the button.
    EXPECT_FALSE(there.b > 0.7f && there.r > 0.45f && there.g < 0.5f)
        << "no purple camera button in the photo";

    EXPECT_TRUE(hh.find("PhotoCanvas/Photo")) << "the photo shows for a moment";
    // Pictures are written only when the variable names a folder, which must already exist,
    // because the copy throws on failure. The extra waits add 1.8 s and do not disturb the check
    // at the end, which only needs the photo to be gone by then.
    if (const char* dir = std::getenv("SHELL_LOOK_DIR")) {  // to look at
        std::filesystem::copy_file(files[0], std::filesystem::path(dir) / "photo_taken.png",
                                   std::filesystem::copy_options::overwrite_existing);
        hh.runFor(0.6);
        hh.engine().subsystem<engine::Renderer>()->capture().savePng(std::filesystem::path(dir) /
                                                                     "photo_shown.png");
        hh.runFor(1.2);
        hh.engine().subsystem<engine::Renderer>()->capture().savePng(std::filesystem::path(dir) /
                                                                     "photo_corner.png");
    }
    hh.runFor(4);
    EXPECT_EQ(hh.find("PhotoCanvas/Photo"), nullptr) << "and flies away";
}

// The game's own command line writes the last frame of a headless run.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "platform/testing/Harness.h"

namespace {

// Runs the built binary through the shell with its data and screenshot in a temporary directory,
// then loads the PNG back and checks its size and its variety of colours. The exit status is
// checked first, so a failed run stops the test before the picture is looked for.
TEST(AppScreenshot, HeadlessRunWritesTheLastFrame) {
    engine::testing::TempDir dir;
    auto shot = dir.path() / "shot.png";
    std::string cmd = std::string(CARWASH_BINARY) +
                      " --headless --scene Demo --seconds 0.2 --size 480x270 --data-dir " +
                      (dir.path() / "data").string() + " --screenshot " + shot.string() +
                      " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    SDL_Surface* s = IMG_Load(shot.string().c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 480);
    EXPECT_EQ(s->h, 270);
    // Not a blank frame: the picture has many colours in it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    std::vector<uint32_t> seen;
    for (int y = 0; y < rgba->h; y += 9)
        for (int x = 0; x < rgba->w; x += 9) {
            const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            // Four bits are kept of each channel, so near shades count as one: 200, 100, 50
            // becomes 12, 6, 3, packed as 0xC63.
            uint32_t c = uint32_t(p[0] >> 4) << 8 | uint32_t(p[1] >> 4) << 4 | uint32_t(p[2] >> 4);
            if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
        }
    EXPECT_GT(seen.size(), 10u);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
}

}  // namespace

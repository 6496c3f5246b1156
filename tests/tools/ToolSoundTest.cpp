// Each first-bay tool plays its sound slot while it works and stops it when
// the finger lifts.
#include "ToolsFixture.h"
#include "platform/Object.h"
#include "platform/audio/AudioSource.h"
#include "shell/SoundManager.h"

using engine::Vec3;

struct SoundCase {
    const char* code;
    const char* button;
    const char* handler;
    const char* tool;
    Vec3 grip;  // where the finger takes it, in the tool's own space
    const char* slot;
};

class ToolSound : public ToolsFixture, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(ToolSound, PlaysWhileWorkingAndStopsOnRelease) {
    const SoundCase& c = GetParam();
    // Only this tool's action code is asked for, so the car may lack the other tools.
    startWash(0, {c.code});
    choose(c.button, c.handler);
    h.runFor(0.3);
    engine::AudioSource* slot = SoundManager::Instance()->slot(c.slot);
    ASSERT_NE(slot, nullptr);
    // Silence after the choice and before the press shows that picking the tool alone does not
    // start its sound, so the later check can only pass through the press.
    EXPECT_FALSE(slot->isPlaying());
    // The grip is converted once the tool has been out for 0.3 s, so the finger lands on the tool
    // where it stands by then.
    const Vec3 at = h.find(c.tool)->transform().transformPoint(c.grip);
    press(at);
    moveTo(at + Vec3{-0.5f, 0.4f, 0}, 6);
    EXPECT_TRUE(slot->isPlaying()) << c.slot;
    release();
    // release() steps one frame, so the sound has to stop by the end of that frame and not fade
    // out over several.
    EXPECT_FALSE(slot->isPlaying()) << c.slot;
}

// The slot string is also the test's name suffix. A new case therefore needs a slot that is unique
// in this list and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Tools, ToolSound,
    ::testing::Values(
        SoundCase{"06", "btnBubbles", "Bubbles", "Tools/Sponge", {0, 0, 0}, "Sponge"},
        SoundCase{
            "05", "btnWheelBrush", "WheelBrush", "Tools/WheelBrush", {0, 0.3f, 0}, "WheelBrush"},
        SoundCase{"03",
                  "btnCleanDirt",
                  "CleanDirt",
                  "Tools2/WaterHose/Nozzle",
                  {1.3f, 0, 0},
                  "WaterHose"},
        SoundCase{"04",
                  "btnCleanStains",
                  "CleanStains",
                  "Tools2/Compressor/WaterGun",
                  {1.7f, -0.35f, 0},
                  "Compressor"}),
    [](const auto& info) { return std::string(info.param.slot); });

// Numbers on their plates as a child sees them, drawn headless: the coin
// display and the daily reward's counter keep a big number on one line
// inside the plate.
#include <gtest/gtest.h>

#include "content/scenes/DailyRewardPanel.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/ShellSceneKit.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/StandardSubsystems.h"
#include "platform/render/Renderer.h"
#include "platform/testing/Harness.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/Coin_Update.h"

namespace {

// Draws three number texts with the real renderer and compares their measured size with the boxes
// they sit in. The fixture builds the coin display and the daily reward panel on one canvas, and
// the test writes the same number into all the texts, steps until they are drawn, then measures.
// Sizes come in two units, canvas units for text and world units for corners, and have to be
// brought together before they are compared.
class NumberPlate : public ::testing::Test {
protected:
    static engine::testing::HarnessOptions options() {
        engine::testing::HarnessOptions o;
        o.width = 960;  // half size: the plates are judged in canvas units
        o.height = 540;
        o.setup = [](engine::Engine& e) { engine::addStandardSubsystems(e, {.renderer = true}); };
        return o;
    }
    engine::testing::Harness h{options()};
    Coin_Update* coins = nullptr;

    void SetUp() override {
        auto* r = h.engine().subsystem<engine::Renderer>();
        // A fatal failure in SetUp makes the test framework skip the test body, so nothing is
        // measured without a working renderer.
        ASSERT_TRUE(r && r->ok()) << "the headless renderer starts";
        h.build([this](engine::Engine& e) {
            content::addCamera(e, engine::Color::white());
            engine::Object& canvas = content::addWorldCanvas(e, "Canvas", 0);
            coins = &content::shell::addCoinDisplay(e, canvas, {0, 300});
            content::addDailyRewardPanel(e);
        });
    }
    // Takes corner 0 as the origin and corner 2 as the one opposite, which holds for objects that
    // are not rotated. Corners at (1, 2) and (4, 3) give a box 3 wide and 1 high.
    static engine::Rect rectOf(engine::Object& o) {
        const engine::Quad q = o.getComponent<engine::RectTransform>()->worldCorners();
        return {q[0].x, q[0].y, q[2].x - q[0].x, q[2].y - q[0].y};
    }
};

TEST_F(NumberPlate, BigNumbersStayOnOneLineInsideThePlate) {
    struct Case {
        const char* text;   // the number's text object
        const char* plate;  // the plate it sits on
    } cases[] = {
        {"CoinDisplay/Coin_Text", "CoinDisplay"},
        {"DailyReward/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text",
         "DailyReward/AnimationHolder/Body/CoinsHolder"},
        {"DailyReward/AnimationHolder/Body/Day1/NumberText",
         "DailyReward/AnimationHolder/Body/Day1"},
    };
    // One digit, the largest number with six digits and the smallest with seven, so both short
    // text and the step to one more digit are covered.
    for (int value : {7, 999999, 1000000}) {
        h.engine().prefs().setInt("Score", value);
        coins->OnCheckCoiUpdate();
        // Written straight into the text objects after the display has updated itself, so all
        // cases hold the same number, whichever code normally fills them.
        for (const Case& c : cases) h.component<engine::Text>(c.text)->text = std::to_string(value);
        h.step(2);  // fitted, then drawn
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(value));
            engine::Object* o = h.find(c.text);
            engine::Object* plate = h.find(c.plate);
            ASSERT_TRUE(o && plate);
            auto* text = o->getComponent<engine::Text>();
            ASSERT_EQ(text->text, std::to_string(value));
            // Measured in canvas units, while the box below is in world units. For a text 300
            // units wide in a box 3 world units wide the factor is 0.01, so a drawn width of 250
            // becomes 2.5 and fits.
            const engine::Vec2 drawn = text->renderedSize();
            const engine::Rect box = rectOf(*o);
            // World units of the canvas: 100 canvas units each.
            const float unit = box.w / o->getComponent<engine::RectTransform>()->size().x;
            EXPECT_GT(drawn.x, 0);
            EXPECT_LE(drawn.x * unit, box.w) << "wider than its place";
            // One line is a little taller than its font size and two lines are about twice as
            // tall, so 1.6 separates them. At font size 50 the limit is 80.
            EXPECT_LT(drawn.y, 1.6f * text->fontSize) << "on more than one line";
            const engine::Rect p = rectOf(*plate);
            EXPECT_GE(box.x, p.x);
            // The small allowance absorbs float rounding in the world corners when text and plate
            // share an edge.
            EXPECT_LE(box.xMax(), p.xMax() + 1e-4f) << "out of its plate";
            // Fitting can shrink the font, so this lower limit keeps a long number from passing by
            // becoming tiny.
            EXPECT_GE(text->fontSize, 40) << "too small to read";
        }
    }
}

}  // namespace

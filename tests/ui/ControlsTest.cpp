// Toggles, sliders, text fields and grid layouts, driven by pointer and keys.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toggle.h"
#include "tests/ui/UiTestSupport.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Drives each control the way a player would and checks both its state and what its listeners were
// told. Toggles, the slider and the text field are built once per test and then tapped, dragged or
// typed into. The grid test has no input: it builds a new scene per case and reads where the cells
// landed. A step follows each build so that layout has run before positions are used.
TEST(Toggle, TapFlipsItAndAGroupKeepsOneOn) {
    Harness h(uitest::options());
    Handle<Toggle> music, sound;
    std::vector<bool> changes;
    h.build([&](Engine& e) {
        Canvas& c = uitest::canvas(e);
        auto& group = c.object().addComponent<ToggleGroup>();
        Image& a = uitest::image(e, "Music", c.object(), {-200, 0}, {100, 100});
        music = &a.object().addComponent<Toggle>();
        Image& check = uitest::image(e, "Check", a.object(), {0, 0}, {50, 50});
        // The check mark lies over the middle of the toggle; without this it would be the front
        // hit for the taps below.
        check.raycastTarget = false;
        music->graphic = &check;
        Image& b = uitest::image(e, "Sound", c.object(), {200, 0}, {100, 100});
        sound = &b.object().addComponent<Toggle>();
        music->onValueChanged.addListener([&](bool on) { changes.push_back(on); });
        // Sound is switched off before either toggle joins the group, so the group starts with
        // music as the only one on.
        sound->setIsOn(false, false);
        music->group = &group;
        sound->group = &group;
    });
    h.step();
    EXPECT_TRUE(music->isOn());
    h.tap(uitest::screen({-200, 0}));
    EXPECT_TRUE(music->isOn()) << "the only one on in its group stays on";
    h.tap(uitest::screen({200, 0}));
    EXPECT_TRUE(sound->isOn());
    EXPECT_FALSE(music->isOn());
    EXPECT_FALSE(music->graphic->enabled()) << "the check mark hides";
    // The tap on the toggle that had to stay on sent no event; the single false came when sound
    // took over.
    EXPECT_EQ(changes, (std::vector<bool>{false}));
    // Outside the group nothing keeps music on or off, so the next two taps turn it on and off
    // again, adding true and false.
    music->group = nullptr;
    h.tap(uitest::screen({-200, 0}));
    h.tap(uitest::screen({-200, 0}));
    EXPECT_EQ(changes, (std::vector<bool>{false, true, false}));
}

TEST(Slider, PressAndDragSetTheValueAndTheFill) {
    Harness h(uitest::options());
    Handle<Slider> slider;
    Handle<RectTransform> fill;
    std::vector<float> values;
    h.build([&](Engine& e) {
        Canvas& c = uitest::canvas(e);
        Image& bg = uitest::image(e, "Volume", c.object(), {0, 0}, {400, 40});
        slider = &bg.object().addComponent<Slider>();
        slider->maxValue = 10;
        slider->wholeNumbers = true;
        fill = uitest::rect(e, "Fill", bg.object(), {0, 0}, {0, 0}).getComponent<RectTransform>();
        slider->fillRect = fill.get();
        slider->onValueChanged.addListener([&](float v) { values.push_back(v); });
    });
    h.step();
    // The bar runs from -200 to 200, so 100 lies 300 of 400 along, which gives 0.75 * 10 = 7.5.
    h.tap(uitest::screen({100, 0}));  // three quarters along
    EXPECT_EQ(slider->value(), 8);    // 7.5 rounds to a whole number
    // The fill's size is read only after another frame, when layout has applied its new anchors.
    h.step();
    // The fill follows the rounded value, not the pointer: 8 of 10 over a width of 400 is 320.
    EXPECT_EQ(fill->size().x, 320);
    // Ends 300 beyond the left end of the bar. The drag goes on setting the value although the
    // pointer has left the slider.
    h.drag(uitest::screen({100, 0}), uitest::screen({-500, 0}), 6);
    EXPECT_EQ(slider->value(), 0) << "clamped at the start";
    EXPECT_EQ(values.front(), 8);
    EXPECT_EQ(values.back(), 0);
}

TEST(TextField, TypesWhileFocusedAndEndsWithEnter) {
    Harness h(uitest::options());
    Handle<TextField> field;
    Handle<Text> shown, placeholder;
    std::string ended;
    h.build([&](Engine& e) {
        Canvas& c = uitest::canvas(e);
        Image& box = uitest::image(e, "Name", c.object(), {0, 0}, {400, 80});
        field = &box.object().addComponent<TextField>();
        shown = &uitest::rect(e, "Text", box.object(), {0, 0}, {380, 60}).addComponent<Text>();
        placeholder =
            &uitest::rect(e, "Hint", box.object(), {0, 0}, {380, 60}).addComponent<Text>("Name...");
        // Both texts cover the box, so they are taken out of raycasts and the tap lands on the
        // field's own image.
        shown->raycastTarget = placeholder->raycastTarget = false;
        field->textComponent = shown.get();
        field->placeholder = placeholder.get();
        field->characterLimit = 5;
        field->onEndEdit.addListener([&](const std::string& s) { ended = s; });
    });
    h.step();
    // Text that arrives while nothing has the focus is dropped, not kept for the field that is
    // focused later.
    h.engine().input().pushText("ignored");
    h.step();
    EXPECT_EQ(field->text(), "");
    h.tap(uitest::screen({0, 0}));
    EXPECT_TRUE(field->isFocused());
    h.engine().input().pushText("Zoë");
    h.step();
    h.engine().input().pushText("abcdef");
    h.step();
    // The limit counts letters, not bytes: in UTF-8 this text is six bytes long because ë takes
    // two. Of the second batch only "ab" still fits.
    EXPECT_EQ(field->text(), "Zoëab") << "five letters at most";
    h.key(Key::Backspace);
    EXPECT_EQ(shown->text, "Zoëa");
    EXPECT_FALSE(placeholder->enabled());
    h.key(Key::Enter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, "Zoëa");
    h.tap(uitest::screen({0, 0}));
    // The box reaches 40 above the centre, so a tap at 300 misses it and takes the focus away
    // without Enter.
    h.tap(uitest::screen({0, 300}));  // elsewhere
    EXPECT_FALSE(field->isFocused());
}

TEST(GridLayout, FillsFromItsCornerAlongItsAxis) {
    struct Case {
        const char* what;
        GridCorner corner;
        GridAxis axis;
        GridConstraint constraint;
        // Columns or rows, depending on the constraint; the flexible case passes 0 and lets the
        // width decide.
        int count;
        Vec2 first, second, fifth;  // top-left corners from the grid's top-left corner
    };
    // Cells are 100x50 with gaps of 10, so neighbours are 110 apart across and 60 down, with down
    // being negative. With three columns the fifth cell is second in the second row, at {110,
    // -60}; with two rows filled column by column it opens the third column, at {220, 0}. In the
    // flexible case three cells need 320 of the 340, and a fourth would need 430.
    const Case cases[] = {
        {"rows of three",
         GridCorner::UpperLeft,
         GridAxis::Horizontal,
         GridConstraint::FixedColumnCount,
         3,
         {0, 0},
         {110, 0},
         {110, -60}},
        {"columns of two",
         GridCorner::UpperLeft,
         GridAxis::Vertical,
         GridConstraint::FixedRowCount,
         2,
         {0, 0},
         {0, -60},
         {220, 0}},
        {"from the top right",
         GridCorner::UpperRight,
         GridAxis::Horizontal,
         GridConstraint::FixedColumnCount,
         3,
         {220, 0},
         {110, 0},
         {110, -60}},
        {"from the bottom left",
         GridCorner::LowerLeft,
         GridAxis::Horizontal,
         GridConstraint::FixedColumnCount,
         3,
         {0, -60},
         {110, -60},
         {110, 0}},
        {"flexible in 340 wide: three a row",
         GridCorner::UpperLeft,
         GridAxis::Horizontal,
         GridConstraint::Flexible,
         0,
         {0, 0},
         {110, 0},
         {110, -60}},
    };
    for (const Case& c : cases) {
        Harness h(uitest::options());
        Handle<RectTransform> grid;
        h.build([&](Engine& e) {
            Canvas& canvas = uitest::canvas(e);
            Object& g = uitest::rect(e, "Grid", canvas.object(), {0, 0}, {340, 200});
            grid = g.getComponent<RectTransform>();
            auto& layout = g.addComponent<GridLayout>();
            layout.cellSize = {100, 50};
            layout.spacing = {10, 10};
            layout.startCorner = c.corner;
            layout.startAxis = c.axis;
            layout.constraint = c.constraint;
            layout.constraintCount = c.count;
            // The cells start at 1x1, so the size check at the end shows that the layout sets
            // their size too.
            for (int i = 0; i < 6; ++i)
                uitest::rect(e, "GridCell-" + std::to_string(i), g, {0, 0}, {1, 1});
        });
        h.step();
        auto topLeft = [&](int i) {
            Quad q = grid->object().child(i)->getComponent<RectTransform>()->worldCorners();
            // Corner 3 is the top left. The grid is 340x200 around the centre, so its own top left
            // lies at {-170, 100}.
            return q[3].xy() - uitest::screen({-170, 100});
        };
        EXPECT_EQ(topLeft(0), c.first) << c.what;
        EXPECT_EQ(topLeft(1), c.second) << c.what;
        EXPECT_EQ(topLeft(4), c.fifth) << c.what;
        EXPECT_EQ(grid->object().child(0)->getComponent<RectTransform>()->size(), (Vec2{100, 50}));
    }
}

}  // namespace

// A button clicks for a tap on it, not for a press that slides off, and not
// while it, or a canvas group above it, is not interactable.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/ui/UiTestSupport.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Puts a single 200x100 button in the middle of a canvas and counts its clicks. The tests send
// taps, drags or separate pointer events through the harness, then compare the count, the pressed
// state or the tint. The listener writes to the scene through its address, so the scene must not
// be moved once built.
struct ButtonScene {
    Harness h{uitest::options()};
    Handle<Button> button;
    int clicks = 0;

    ButtonScene() {
        h.build([this](Engine& e) {
            Canvas& c = uitest::canvas(e);
            Image& img = uitest::image(e, "btnNext", c.object(), {0, 0}, {200, 100});
            button = &img.object().addComponent<Button>();
            button->onClick.addListener([this] { ++clicks; });
        });
        h.step();
    }
};

const Vec2 kOn = uitest::screen({0, 0});
// The button reaches 100 to either side of the centre, so 400 to the right is well clear of it.
const Vec2 kOff = uitest::screen({400, 0});

TEST(Button, TapOnItClicksOnce) {
    ButtonScene s;
    s.h.tap(kOn);
    EXPECT_EQ(s.clicks, 1);
    s.h.tap(kOff);
    EXPECT_EQ(s.clicks, 1);
}

TEST(Button, PressThatSlidesOffDoesNotClick) {
    ButtonScene s;
    s.h.drag(kOn, kOff, 5);
    EXPECT_EQ(s.clicks, 0);
    EXPECT_FALSE(s.button->isPointerDown());
}

// Only the places of press and release decide: the pointer leaves the button in between, and a
// step after each move lets that be noticed.
TEST(Button, PressThatComesBackBeforeTheReleaseClicks) {
    ButtonScene s;
    s.h.pointerDown(kOn);
    s.h.step();
    s.h.pointerMove(kOff);
    s.h.step();
    s.h.pointerMove(kOn + Vec2{10, 0});
    s.h.step();
    s.h.pointerUp(kOn + Vec2{10, 0});
    s.h.step();
    EXPECT_EQ(s.clicks, 1);
}

TEST(Button, PressFromOutsideReleasedOnItDoesNotClick) {
    ButtonScene s;
    s.h.drag(kOff, kOn, 5);
    EXPECT_EQ(s.clicks, 0);
}

TEST(Button, NotInteractableNoClick) {
    struct Case {
        const char* what;
        std::function<void(ButtonScene&)> change;
    };
    const Case cases[] = {
        {"button not interactable", [](ButtonScene& s) { s.button->interactable = false; }},
        {"group not interactable",
         [](ButtonScene& s) {
             // The group goes on the canvas object, the button's parent, while the button's own
             // flag stays true.
             s.button->object().parent()->addComponent<CanvasGroup>().interactable = false;
         }},
        {"button disabled", [](ButtonScene& s) { s.button->setEnabled(false); }},
        {"object hidden", [](ButtonScene& s) { s.button->object().setActive(false); }},
    };
    for (const Case& c : cases) {
        ButtonScene s;
        c.change(s);
        s.h.tap(kOn);
        EXPECT_EQ(s.clicks, 0) << c.what;
    }
}

TEST(Button, ChildImageWithoutHandlerBubblesToTheButton) {
    ButtonScene s;
    Image& icon = uitest::image(s.h.engine(), "Icon", s.button->object(), {0, 0}, {50, 50});
    s.h.step();
    // Makes sure the icon really is the front hit. Otherwise the tap could reach the button
    // directly and prove nothing about bubbling.
    ASSERT_EQ(s.h.engine().subsystem<EventSystem>()->raycastFirst(kOn).object.get(),
              &icon.object());
    s.h.tap(kOn);
    EXPECT_EQ(s.clicks, 1);
}

TEST(Button, CallsAMethodByName) {
    struct Handler : Behaviour<Handler> {
        int calls = 0;
        int last = 0;
        void btnNextClicked(int v) {
            ++calls;
            last = v;
        }
        const MethodTable& methods() const override {
            // Static because the table is returned by reference and has to outlive the call.
            static const auto t =
                MethodTable::of<Handler>({{"btnNextClicked", &Handler::btnNextClicked}});
            return t;
        }
    };
    ButtonScene s;
    Handler& handler = s.h.engine().scene().createObject("Gameplay").addComponent<Handler>();
    // The call is found by its name in the handler's method table, and 7 is handed over as the int
    // argument.
    s.button->onClick.addCall(handler, "btnNextClicked", 7);
    s.h.tap(kOn);
    EXPECT_EQ(handler.calls, 1);
    EXPECT_EQ(handler.last, 7);
}

TEST(Button, TintFollowsPressAndDisable) {
    ButtonScene s;
    // The scene never sets a target graphic, so this one must have been found without its help.
    Graphic* g = s.button->targetGraphic.get();
    ASSERT_NE(g, nullptr);
    s.h.pointerDown(kOn);
    // Gives the tint time to arrive at the pressed colour, since the comparison below is exact.
    s.h.runFor(0.3);
    EXPECT_EQ(s.button->currentState(), SelectionState::Pressed);
    EXPECT_EQ(g->transitionTint, s.button->colors.pressedColor);
    s.h.pointerUp(kOn);
    s.h.step();
    s.button->interactable = false;
    s.h.runFor(0.3);
    EXPECT_EQ(g->transitionTint, s.button->colors.disabledColor);
    EXPECT_EQ(g->color, Color::white()) << "the tint never overwrites the colour scripts set";
}

}  // namespace

// SDL's events become the engine's input: pointers in frame pixels with y
// up, fingers numbered from 0, the back key, typed text and quitting.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/Engine.h"
#include "platform/render/SdlInput.h"
#include "tests/render/RenderTestSupport.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Builds a left button event as SDL reports it, with y counted from the top. The zeroed device
// number marks a real mouse, as opposed to the id SDL gives to mouse events made from touches.
SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from its top left, so x and y run from 0
// to 1, not in pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    return e;
}

TEST(SdlInput, MouseBecomesThePrimaryPointerWithYUp) {
    Harness h(rendertest::options());
    SdlInput in(h.engine(), &rendertest::renderer(h));
    in.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 30));
    h.step();
    EXPECT_TRUE(h.engine().input().pointerDown());
    // The frame is 180 high, so 30 from the top becomes 180 - 30 = 150 from the bottom.
    EXPECT_EQ(h.engine().input().pointerPosition(), (Vec2{100, 150}));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 120;
    move.motion.y = 40;
    in.handle(move);
    in.handle(mouseButton(SDL_MOUSEBUTTONUP, 120, 40));
    h.step();
    EXPECT_TRUE(h.engine().input().pointerUp());
    EXPECT_EQ(h.engine().input().pointerPosition(), (Vec2{120, 140}));
    // SDL's mouse copies of touches are left out: fingers come on their own.
    SDL_Event copy = mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5);
    // The same press under SDL's touch id. If it were let through, one touch would arrive twice,
    // as a finger and as a mouse.
    copy.button.which = SDL_TOUCH_MOUSEID;
    in.handle(copy);
    h.step();
    EXPECT_FALSE(h.engine().input().pointerDown());
}

// SDL's ids are arbitrary. Here 77 takes number 0 and 91 takes 1; lifting 77 frees 0, which 12
// then takes. All four events fall in one step, so their order is checked too.
TEST(SdlInput, FingersAreNumberedFromZeroAndReused) {
    Harness h(rendertest::options());
    SdlInput in(h.engine(), &rendertest::renderer(h));
    in.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    in.handle(finger(SDL_FINGERDOWN, 91, 0.25f, 0.0f));
    in.handle(finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    in.handle(finger(SDL_FINGERDOWN, 12, 1.0f, 1.0f));
    h.step();
    const auto& ev = h.engine().input().pointerEvents();
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0].id, 0);
    EXPECT_EQ(ev[0].position, (Vec2{160, 90}));
    EXPECT_EQ(ev[1].id, 1);
    // A quarter of 320 is 80, and the top edge, 0 in SDL, becomes 180.
    EXPECT_EQ(ev[1].position, (Vec2{80, 180}));
    EXPECT_EQ(ev[2].action, PointerAction::Up);
    EXPECT_EQ(ev[3].id, 0) << "a new finger takes the lowest free number";
    EXPECT_EQ(ev[3].position, (Vec2{320, 0}));
}

TEST(SdlInput, KeysTextAndQuit) {
    Harness h(rendertest::options());
    SdlInput in(h.engine(), &rendertest::renderer(h));
    struct Case {
        SDL_Keycode sdl;
        Key key;
    };
    // Escape and the Android back key both arrive as Escape, so game code has one key to watch.
    const Case cases[] = {{SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape},
                          {SDLK_a, Key::A},           {SDLK_RIGHT, Key::Right},
                          {SDLK_RETURN, Key::Enter},  {SDLK_BACKSPACE, Key::Backspace}};
    for (const Case& c : cases) {
        in.handle(key(SDL_KEYDOWN, c.sdl));
        h.step();
        EXPECT_TRUE(h.engine().input().keyDown(c.key)) << SDL_GetKeyName(c.sdl);
        // The key is let go before the next row. Escape comes up twice in a row, and the second
        // must count as a fresh press.
        in.handle(key(SDL_KEYUP, c.sdl));
        h.step();
        EXPECT_FALSE(h.engine().input().key(c.key));
    }
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL's text field is a fixed array, so the copy is bounded and ends in a null. The accented
    // letter takes two bytes in UTF-8, which shows that text is not cut to single bytes.
    SDL_strlcpy(text.text.text, "hé", sizeof text.text.text);
    in.handle(text);
    h.step();
    EXPECT_EQ(h.engine().input().text(), "hé");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    in.handle(quit);
    // Asked without a step: the quit request takes effect as the event is handled.
    EXPECT_TRUE(h.engine().quitRequested());
}

TEST(SdlInput, MultiTouchSwitchDropsSecondFingers) {
    Harness h(rendertest::options());
    SdlInput in(h.engine(), &rendertest::renderer(h));
    h.engine().services().setMultiTouch(false);
    in.pump();
    in.handle(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    in.handle(finger(SDL_FINGERDOWN, 2, 0.1f, 0.5f));
    h.step();
    // The second finger must leave no event at all, not merely one with another number. The size
    // is asserted first because the next line reads element 0.
    ASSERT_EQ(h.engine().input().pointerEvents().size(), 1u);
    EXPECT_EQ(h.engine().input().pointerEvents()[0].id, 0);
}

}  // namespace

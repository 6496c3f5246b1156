/*
 * pump() drains SDL's queue and handle() translates each event into a call on the engine, its
 * Input or the renderer. Positions go through toScreen(), and touches also through pointerIdFor(),
 * which swaps SDL's finger ids for small numbers. The mouse reports as pointer 0, so mouseDown_
 * keeps a new finger from taking 0 while the button is held. The constructor sets the hints that
 * decide which events SDL sends at all.
 */
#include "platform/render/SdlInput.h"

#include <SDL.h>

#include <optional>

#include "platform/Engine.h"
#include "platform/render/Renderer.h"

namespace engine {

namespace {
// Goes by keycode, not by position on the keyboard, so the letters follow the user's layout. A key
// without a match gives nullopt and handle() drops it.
std::optional<Key> mapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_a:
            return Key::A;
        case SDLK_d:
            return Key::D;
        case SDLK_w:
            return Key::W;
        case SDLK_s:
            return Key::S;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        default:
            return std::nullopt;
    }
}
}  // namespace

SdlInput::SdlInput(Engine& engine, Renderer* renderer) : engine_(engine), renderer_(renderer) {
    // Fingers arrive as finger events; the mouse copies SDL makes of them would double every touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // With this the Android back button arrives as SDLK_AC_BACK, which mapKey() turns into Escape;
    // otherwise the system would act on the press itself.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // SDL sends SDL_TEXTINPUT only while text input is started. It is started here only if video
    // is already up.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

Vec2 SdlInput::toScreen(float wx, float wy) const {
    // Window points -> frame pixels (they differ on high-density screens), y up.
    int ww = 0, wh = 0;
    // Without a window both sizes stay 0 and the scales below fall back to 1, so points count as
    // pixels.
    if (renderer_ && renderer_->window()) SDL_GetWindowSize(renderer_->window(), &ww, &wh);
    float sx = ww > 0 ? float(engine_.screenWidth()) / float(ww) : 1.f;
    float sy = wh > 0 ? float(engine_.screenHeight()) / float(wh) : 1.f;
    // In a 400x300 window with an 800x600 frame, the window point (100, 50) becomes (200, 500).
    return {wx * sx, float(engine_.screenHeight()) - wy * sy};
}

// Only a finger going down passes allocate; a motion or lift of an unknown finger gets -1, and
// handle() skips it.
int SdlInput::pointerIdFor(long long fingerId, bool allocate) {
    if (auto it = fingers_.find(fingerId); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // The lowest free id, so the first finger down is always pointer 0.
    int id = 0;
    // Leaves by the break, before ++id, so id is the free one. With the mouse held and one finger
    // on 1, it passes 0 and 1 and stops at 2.
    for (bool taken = true; taken; ++id) {
        taken = mouseDown_ && id == 0;
        for (auto& [f, i] : fingers_) taken = taken || i == id;
        if (!taken) break;
    }
    fingers_[fingerId] = id;
    return id;
}

void SdlInput::handle(const SDL_Event& e) {
    Input& in = engine_.input();
    switch (e.type) {
        case SDL_QUIT:
            engine_.requestQuit();
            break;
        case SDL_WINDOWEVENT:
            // SDL sends SIZE_CHANGED for resizes made by the program as well as by the user; data1
            // and data2 are the new width and height.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && renderer_)
                renderer_->resize(e.window.data1, e.window.data2);
            else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                engine_.pause(true);
            else if (e.window.event == SDL_WINDOWEVENT_RESTORED)
                engine_.pause(false);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            engine_.pause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            engine_.pause(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            in.pushPointer(PointerAction::Down, toScreen(float(e.button.x), float(e.button.y)), 0);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = false;
            in.pushPointer(PointerAction::Up, toScreen(float(e.button.x), float(e.button.y)), 0);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Sent with or without a button held, so pointer 0 also moves while hovering.
            in.pushPointer(PointerAction::Move, toScreen(float(e.motion.x), float(e.motion.y)), 0);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            bool down = e.type == SDL_FINGERDOWN;
            int id = pointerIdFor(e.tfinger.fingerId, down);
            if (id < 0) break;
            int ww = 0, wh = 0;
            if (renderer_ && renderer_->window()) SDL_GetWindowSize(renderer_->window(), &ww, &wh);
            // SDL gives finger positions as 0..1 over the window, while toScreen() takes window
            // points: 0.25 in a 400 wide window is 100.
            Vec2 p = toScreen(e.tfinger.x * float(ww), e.tfinger.y * float(wh));
            PointerAction a = down                     ? PointerAction::Down
                              : e.type == SDL_FINGERUP ? PointerAction::Up
                                                       : PointerAction::Move;
            in.pushPointer(a, p, id);
            // Forgotten only after the Up is pushed, so the Up carries the same id as its Down.
            // The next finger may then reuse the number.
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so a held key gives one press and one release.
            if (e.key.repeat) break;
            if (auto k = mapKey(e.key.keysym.sym)) in.pushKey(*k, e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            in.pushText(e.text.text);
            break;
        default:
            break;
    }
}

void SdlInput::pump() {
    // The game's multi-touch switch decides whether second fingers count.
    engine_.input().multiTouch = engine_.services().multiTouch;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

}  // namespace engine

#pragma once
// Turns SDL's events into the engine's input: the mouse and fingers become
// pointers (screen pixels, origin bottom left), Escape and the Android back
// key become Key::Escape, typed text goes to the text field, a window resize
// resizes the frame and closing the window asks the engine to quit.
#include <map>

#include "platform/Math.h"

union SDL_Event;

namespace engine {

class Engine;
class Renderer;

class SdlInput {
public:
    SdlInput(Engine& engine, Renderer* renderer);
    // Takes every pending SDL event.
    void pump();
    // One event (tests feed synthetic ones).
    void handle(const SDL_Event& e);

private:
    Vec2 toScreen(float windowX, float windowY) const;
    int pointerIdFor(long long fingerId, bool allocate);

    Engine& engine_;
    Renderer* renderer_;
    std::map<long long, int> fingers_;
    bool mouseDown_ = false;
};

}  // namespace engine

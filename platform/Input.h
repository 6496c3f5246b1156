#pragma once
// Pointer and keyboard state for one frame. Events arrive from SDL (or from a
// test) during the frame and take effect when the next frame begins.
// Screen coordinates are pixels of the frame with the origin at the bottom
// left and y pointing up, the same way round as the world.
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/Math.h"

namespace engine {

enum class Key {
    Escape,  // also the Android back key
    Left,
    Right,
    Up,
    Down,
    A,
    D,
    W,
    S,
    Space,
    Enter,
    Backspace,
};

enum class PointerAction { Down, Move, Up };

struct PointerSample {
    int id = 0;
    Vec2 position;
    bool down = false;  // went down this frame
    bool held = false;  // is down now
    bool up = false;    // went up this frame
};

class Input {
public:
    // Queued by the platform or by tests.
    void pushPointer(PointerAction action, Vec2 screen, int id = 0);
    void pushKey(Key key, bool down);
    void pushText(const std::string& utf8) { pendingText_ += utf8; }

    // Called by the engine at the start of each frame.
    void beginFrame();

    // The primary pointer (first finger or the mouse).
    const PointerSample& pointer() const { return primary_; }
    bool pointerDown() const { return primary_.down; }
    bool pointerHeld() const { return primary_.held; }
    bool pointerUp() const { return primary_.up; }
    Vec2 pointerPosition() const { return primary_.position; }
    // Every pointer event of this frame in order (the event system replays them).
    struct Event {
        PointerAction action;
        Vec2 position;
        int id;
    };
    const std::vector<Event>& pointerEvents() const { return frameEvents_; }

    bool key(Key k) const { return held_.count(int(k)) > 0; }
    bool keyDown(Key k) const { return downThisFrame_.count(int(k)) > 0; }
    bool keyUp(Key k) const { return upThisFrame_.count(int(k)) > 0; }
    // -1 to 1 from the arrow keys and A/D.
    float horizontalAxis() const;
    const std::string& text() const { return text_; }

    bool multiTouch = true;

private:
    std::vector<Event> pending_;
    std::vector<Event> frameEvents_;
    struct KeyEvent {
        Key key;
        bool down;
    };
    std::vector<KeyEvent> pendingKeys_;
    PointerSample primary_;
    std::unordered_set<int> held_, downThisFrame_, upThisFrame_;
    std::string pendingText_, text_;
};

}  // namespace engine

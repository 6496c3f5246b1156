/*
 * Turns queued pointer, key and text events into the state of one frame. The push methods only
 * collect; beginFrame clears the last frame's edges, replays the queues in order and empties them.
 */
#include "platform/Input.h"

namespace engine {

void Input::pushPointer(PointerAction action, Vec2 screen, int id) {
    pending_.push_back({action, screen, id});
}

void Input::pushKey(Key key, bool down) {
    pendingKeys_.push_back({key, down});
}

void Input::beginFrame() {
    primary_.down = primary_.up = false;
    frameEvents_.clear();
    for (const Event& e : pending_) {
        // With multi-touch off, only the first finger counts.
        if (!multiTouch && e.id != 0) continue;
        frameEvents_.push_back(e);
        if (e.id != 0) continue;
        primary_.position = e.position;
        if (e.action == PointerAction::Down) {
            primary_.down = true;
            primary_.held = true;
        } else if (e.action == PointerAction::Up) {
            // An Up without a press before it is not reported. A tap within one frame sets both
            // down and up and leaves held false.
            primary_.up = primary_.held || primary_.down;
            primary_.held = false;
        }
    }
    pending_.clear();

    downThisFrame_.clear();
    upThisFrame_.clear();
    for (const KeyEvent& k : pendingKeys_) {
        if (k.down) {
            // insert reports whether the key was new, so a repeated Down while held is no second
            // press.
            if (held_.insert(int(k.key)).second) downThisFrame_.insert(int(k.key));
        } else if (held_.erase(int(k.key))) {
            upThisFrame_.insert(int(k.key));
        }
    }
    pendingKeys_.clear();
    text_ = std::move(pendingText_);
    // A moved-from string has unspecified contents, so it is emptied explicitly.
    pendingText_.clear();
}

float Input::horizontalAxis() const {
    float v = 0;
    if (key(Key::Left) || key(Key::A)) v -= 1;
    if (key(Key::Right) || key(Key::D)) v += 1;
    return v;
}

}  // namespace engine

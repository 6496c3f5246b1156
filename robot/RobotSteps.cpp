/*
 * Drives a finger by polling: each step looks at the scene, acts, and looks again until its
 * condition holds or game time runs out. Both public taps wrap their target in a finder and hand
 * it to tapUntil, which taps and then uses waitFor to see whether the tap took effect. A counter
 * raised by a scene-load listener lets a running tap notice that its scene has gone.
 */
#include "robot/RobotSteps.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/ui/CanvasGroup.h"

using engine::Object;
using engine::Task;

namespace {
// Rounds to whole seconds for the log: 2.5 gives "3 s", 0.4 gives "0 s".
std::string seconds(float s) {
    return std::to_string(int(std::lround(s))) + " s";
}
}  // namespace

RobotSteps::RobotSteps(engine::Component& owner, std::string name)
    : owner_(owner), prefix_(std::move(name) + ": "), finger_(owner.engine()) {
    // The callback holds this, so the destructor must remove it before the counter goes away.
    listener_ = owner_.scenes().onSceneLoaded([this](const std::string&) { ++sceneLoads_; });
}

RobotSteps::~RobotSteps() {
    if (listener_) owner_.scenes().removeSceneLoaded(listener_);
}

double RobotSteps::now() const {
    return owner_.time().time;
}

bool RobotSteps::shown(std::string_view path) const {
    Object* o = owner_.scene().find(std::string(path));
    return o && o->activeInHierarchy();
}

bool RobotSteps::blocked() const {
    Object* block = owner_.scene().find("BlockAll");
    auto* group = block ? block->getComponent<engine::CanvasGroup>() : nullptr;
    return group && group->blocksRaycasts;
}

void RobotSteps::say(const std::string& line) const {
    owner_.log().info(prefix_ + line);
}

void RobotSteps::warn(const std::string& line) const {
    owner_.log().warning(prefix_ + line);
}

Task<bool> RobotSteps::waitFor(std::function<bool()> pred, float limit, std::string what) {
    const double until = now() + limit;
    // The lambda captures references only: GCC 12 destroys the captures of a
    // lambda made in a co_await expression twice when they have destructors.
    co_await engine::Until([&] { return pred() || now() >= until; });
    // Asked once more after the wait, so a condition that comes true right at the deadline still
    // counts. pred is called repeatedly and should change nothing.
    if (pred()) co_return true;
    if (!what.empty()) warn("gave up waiting for " + what + " after " + seconds(limit));
    co_return false;
}

// The finders are made outside the co_await: their captures have destructors (GCC 12, above).
Task<bool> RobotSteps::tapObject(engine::Handle<Object> target, std::function<bool()> worked,
                                 float limit, float settle) {
    std::string name = target ? target->name() : "nothing";
    std::function<Object*()> find = [target] { return target.get(); };
    co_return co_await tapUntil(std::move(find), false, std::move(name), std::move(worked), limit,
                                settle);
}

Task<bool> RobotSteps::tapPath(std::string path, std::function<bool()> worked, float limit,
                               float settle) {
    // The finder keeps its own copy of path, because path itself is moved into the name argument.
    std::function<Object*()> find = [this, path] { return owner_.scene().find(path); };
    co_return co_await tapUntil(std::move(find), true, std::move(path), std::move(worked), limit,
                                settle);
}

Task<bool> RobotSteps::tapUntil(std::function<Object*()> find, bool mayComeLate, std::string name,
                                std::function<bool()> worked, float limit, float settle) {
    const int load = sceneLoads_;
    const double deadline = now() + limit;
    bool gone = false;
    while (sceneLoads_ == load && now() < deadline) {
        // Looked up afresh each round; the pointer is not used after the awaits, during which the
        // object may be destroyed.
        Object* target = find();
        if (!target && !mayComeLate) {
            gone = true;
            break;
        }
        if (target && target->activeInHierarchy() && !blocked() &&
            finger_.lands(target->transform().position(), *target)) {
            say("tap " + target->name());
            co_await finger_.tap(target->transform().position());
            // Given no text, this wait runs out silently and the loop taps again. The deadline is
            // tested between taps, so a tap already begun still gets its settle time.
            if (co_await waitFor(worked, settle)) co_return true;
        } else {
            co_await engine::Wait(0.1);  // behind the input blocker, or not yet shown
        }
    }
    // A last look, because a successful tap may itself have loaded another scene and ended the
    // loop. Without success, a scene change returns false with no warning.
    if (worked()) co_return true;
    if (gone)
        warn("gave up tapping " + name + ": it is gone");
    else if (sceneLoads_ == load)
        warn("gave up tapping " + name + " after " + seconds(limit));
    co_return false;
}

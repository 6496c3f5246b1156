/*
 * Starts a sequence that waits sleepTime seconds, begins loading "Main" asynchronously and then
 * yields frame by frame until the load reports that it is done.
 */
#include "pairs/Logo.h"

#include "platform/SceneLoader.h"

void Logo::start() {
    startSequence(LoadMainAfterSleep(), "LoadMainAfterSleep");
}

engine::Sequence Logo::LoadMainAfterSleep() {
    co_await engine::Wait(sleepTime);
    auto load = scenes().loadSceneAsync("Main");
    while (load && !load->isDone) co_await engine::NextFrame();
}

const engine::MethodTable& Logo::methods() const {
    static const auto table = engine::MethodTable::of<Logo>({
        {"LoadMainAfterSleep", &Logo::LoadMainAfterSleep},
    });
    return table;
}

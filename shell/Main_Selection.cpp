/*
 * Counts visits in the stored "pop" to time the rate popup, and turns a button press into a
 * delayed scene load.
 */
#include "shell/Main_Selection.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/SceneLoader.h"
#include "shell/AssignAdIds_CB.h"

void Main_Selection::start() {
    // Read before it is raised, so it is the number of earlier visits: 0 on the first, 7 on the
    // eighth.
    const int pop = prefs().getInt("pop");
    if (pop == 7 && prefs().getInt("rate") == 0 && rateus) rateus->setActive(true);
    prefs().addInt("pop", 1);
}

void Main_Selection::OnCheckLoadScene(int id) {
    a = id;
    startSequence(loadwait(), "loadwait");
}

engine::Sequence Main_Selection::loadwait() {
    co_await engine::Wait(0.7);
    // The index is read after the wait, so a later press within the 0.7 seconds decides the scene.
    // An index outside the list loads nothing.
    if (a >= 0 && a < int(scene.size())) scenes().loadScene(scene[a]);
}

void Main_Selection::rateUsfun() {
    if (AssignAdIds_CB* links = AssignAdIds_CB::instance.get())
        engine().services().openURL(links->rates_us);
    prefs().setInt("rate", 1);
}

const engine::MethodTable& Main_Selection::methods() const {
    static const auto table = engine::MethodTable::of<Main_Selection>({
        {"OnCheckLoadScene", &Main_Selection::OnCheckLoadScene},
        {"loadwait", &Main_Selection::loadwait},
        {"rateUsfun", &Main_Selection::rateUsfun},
    });
    return table;
}

/*
 * Switches the drive between running and frozen through the engine's time scale, the car's audio
 * source and the menu object. Leaving by Retry or Exit goes through LoadAfterPress, which waits
 * briefly before it asks for the scene.
 */
#include "drive/Pause.h"

#include "drive/CarController.h"
#include "drive/StartPoint.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SceneLoader.h"
#include "platform/audio/AudioSource.h"

namespace {
constexpr float kPressDelay = 0.3f;  // the button's press shows before the screen goes
}

void Pause::carSound(bool on) {
    // Without a start point or a placed car there is nothing to silence, and pausing still works.
    if (!StartPoint || !StartPoint->playerCar) return;
    if (auto* source = StartPoint->playerCar->getComponent<engine::AudioSource>())
        source->setEnabled(on);
}

void Pause::Pausing() {
    carSound(false);
    engine().time().timeScale = 0;
    if (PauseMen) PauseMen->setActive(true);
}

void Pause::Resume() {
    engine().time().timeScale = 1;
    carSound(true);
    if (PauseMen) PauseMen->setActive(false);
}

void Pause::Retry() {
    engine().time().timeScale = 1;
    startSequence(LoadAfterPress(current_String));
}

void Pause::Exit() {
    engine().time().timeScale = 1;
    startSequence(LoadAfterPress("Main_Selection"));
}

// The name is taken by value because the sequence resumes after its caller has returned; a
// reference could dangle by then.
engine::Sequence Pause::LoadAfterPress(std::string scene) {
    co_await engine::Wait(kPressDelay);
    scenes().loadSceneAsync(scene);
}

const engine::MethodTable& Pause::methods() const {
    static const auto table = engine::MethodTable::of<Pause>({
        {"Pausing", &Pause::Pausing},
        {"Resume", &Pause::Resume},
        {"Retry", &Pause::Retry},
        {"Exit", &Pause::Exit},
    });
    return table;
}

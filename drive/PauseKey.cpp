#include "drive/PauseKey.h"

#include "drive/Pause.h"
#include "shell/EscapeButtonManager.h"

void PauseKey::start() {
    // The scene's load has emptied the key's stack by now; the entry stays on
    // it, so every press toggles.
    EscapeButtonManager::AddEscapeButonFunction("btnPauseClick");
}

void PauseKey::btnPauseClick() {
    if (!pause) return;
    if (pause->PauseMen && pause->PauseMen->activeSelf())
        pause->Resume();
    else
        pause->Pausing();
}

const engine::MethodTable& PauseKey::methods() const {
    static const auto table = engine::MethodTable::of<PauseKey>({
        {"btnPauseClick", &PauseKey::btnPauseClick},
    });
    return table;
}

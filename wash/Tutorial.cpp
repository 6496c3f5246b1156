#include "wash/Tutorial.h"

#include "platform/anim/Animator.h"

void Tutorial::ResetStatics() {
    bPause = false;
    tutorialState.clear();
    timeWaitToShowHelp = 10;
    PeriodToShowHelp = 8;
}

void Tutorial::awake() {
    animTutorial = getComponent<engine::Animator>();
}

void Tutorial::HidePointer() {
    if (!bHidden) {
        bHidden = true;
        if (animTutorial) animTutorial->setTrigger("Hide");
    }
    stopAllSequences();
    timeWaitToShowHelp = PeriodToShowHelp;
}

const engine::MethodTable& Tutorial::methods() const {
    static const auto table = engine::MethodTable::of<Tutorial>({
        {"HidePointer", &Tutorial::HidePointer},
    });
    return table;
}

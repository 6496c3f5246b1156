#pragma once
// The animated hand that helps a child who stops playing: it points at the
// next tool button, or shows the drag to make with the chosen tool.
#include <string>

#include "platform/Engine.h"

namespace engine {
class Animator;
}

class Tutorial : public engine::Behaviour<Tutorial> {
public:
    // Shared with the wash controller and the tools.
    inline static bool bPause = false;
    inline static std::string tutorialState;
    inline static float timeWaitToShowHelp = 10;
    inline static float PeriodToShowHelp = 8;
    static void ResetStatics();

    std::string tutorialStateOld;
    engine::Handle<engine::Animator> animTutorial;
    engine::Vec3 startPos{0, 0, 0};
    engine::Vec3 endPos{0, 0, 0};
    bool bHidden = true;

    void awake() override;
    // Hides the hand if it shows, stops its moves and restarts the idle wait.
    void HidePointer();
    const engine::MethodTable& methods() const override;
};

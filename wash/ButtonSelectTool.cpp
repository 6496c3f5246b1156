#include "wash/ButtonSelectTool.h"

#include "platform/Object.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "shell/SoundManager.h"
#include "wash/ButtonControll.h"

void ButtonSelectTool::start() {
    anim = getComponent<engine::Animator>();
    btn = getComponent<engine::Button>();
}

void ButtonSelectTool::onPointerDown(engine::PointerEvent&) {
    buttonpress::down(changeInteractable, bPointerIn, bPointerUp, btn.get(), anim.get());
}
void ButtonSelectTool::onPointerUp(engine::PointerEvent&) {
    buttonpress::up(bPointerIn, bPointerUp, anim.get());
}
void ButtonSelectTool::onPointerExit(engine::PointerEvent&) {
    buttonpress::exit(changeInteractable, bPointerIn, btn.get(), anim.get());
}

void ButtonSelectTool::AddStar(int _stars) {
    if (_stars < 1 || _stars > 5) return;
    stars = _stars;
    if (engine::Object* star = object().find("HolderStars/Star" + std::to_string(stars)))
        if (auto* a = star->getComponent<engine::Animator>()) a->setBool("starAchieved", true);
    if (auto* sm = SoundManager::Instance()) sm->Play_Sound(sm->Star.get());
    if (stars == 5) {
        if (anim) anim->setTrigger("ActionComplete");
        if (btn) btn->interactable = false;
    }
}

void ButtonSelectTool::ResetAllStars() {
    for (int i = 1; i <= 5; ++i)
        if (engine::Object* star = object().find("HolderStars/Star" + std::to_string(i)))
            if (auto* a = star->getComponent<engine::Animator>()) a->setBool("starAchieved", false);
    if (btn) btn->interactable = true;
}

const engine::MethodTable& ButtonSelectTool::methods() const {
    static const auto table = engine::MethodTable::of<ButtonSelectTool>({
        {"AddStar", &ButtonSelectTool::AddStar},
        {"ResetAllStars", &ButtonSelectTool::ResetAllStars},
    });
    return table;
}

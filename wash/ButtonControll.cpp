/*
 * Turns pointer events into a button's pressed look and click state. The buttonpress functions
 * hold the rules and work on the caller's own flags, which lets ButtonSelectTool share them.
 */
#include "wash/ButtonControll.h"

#include "platform/Object.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"

namespace buttonpress {

void down(bool changeInteractable, bool& bPointerIn, bool& bPointerUp, engine::Button* btn,
          engine::Animator* anim) {
    bool interactable = btn && btn->interactable;
    // A second press is ignored until up has run. With changeInteractable a press is taken even on
    // a button that is not interactable, which is how one switched off by exit comes back.
    if (!((changeInteractable || interactable) && bPointerUp)) return;
    if (btn) btn->interactable = true;
    bPointerIn = true;
    bPointerUp = false;
    if (anim) anim->setBool("bPointerIn", true);
}

void up(bool& bPointerIn, bool& bPointerUp, engine::Animator* anim) {
    bPointerIn = false;
    bPointerUp = true;
    if (anim) anim->setBool("bPointerIn", false);
}

void exit(bool changeInteractable, bool& bPointerIn, engine::Button* btn, engine::Animator* anim) {
    // bPointerUp stays false, so after a slide-off a new press has to wait for the release.
    bPointerIn = false;
    if (anim) anim->setBool("bPointerIn", false);
    if (changeInteractable) {
        // A release after sliding off must not click.
        if (btn) btn->interactable = false;
        if (anim) anim->setTrigger("Highlighted");
    }
}

}  // namespace buttonpress

void ButtonControll::start() {
    anim = getComponent<engine::Animator>();
    btn = getComponent<engine::Button>();
}

void ButtonControll::onPointerDown(engine::PointerEvent&) {
    buttonpress::down(changeInteractable, bPointerIn, bPointerUp, btn.get(), anim.get());
}
void ButtonControll::onPointerUp(engine::PointerEvent&) {
    buttonpress::up(bPointerIn, bPointerUp, anim.get());
}
void ButtonControll::onPointerExit(engine::PointerEvent&) {
    buttonpress::exit(changeInteractable, bPointerIn, btn.get(), anim.get());
}

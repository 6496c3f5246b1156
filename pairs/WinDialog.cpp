/*
 * Plays the win dialog. Show stores the star count and triggers the dialog's animator; FadeStars
 * later reads that count to reveal the stars in turn. Hide ends a reveal in progress and resets
 * all four animators, and onEnable runs it so that each enabling starts from that state.
 */
#include "pairs/WinDialog.h"

#include "pairs/UIExtension.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"

namespace {
engine::Animator* animatorOf(engine::Engine& e, const char* name) {
    engine::Object* o = e.scene().find(name);
    return o ? o->getComponent<engine::Animator>() : nullptr;
}
}  // namespace

void WinDialog::awake() {
    if (!winDialogAnimator) winDialogAnimator = getComponent<engine::Animator>();
    if (!winDialogSpriteImage) winDialogSpriteImage = getComponent<engine::Image>();
    if (!firstStarFading) firstStarFading = animatorOf(engine(), "FirstStarFading");
    if (!secondStarFading) secondStarFading = animatorOf(engine(), "SecondStarFading");
    if (!thirdStarFading) thirdStarFading = animatorOf(engine(), "ThirdStarFading");
}

void WinDialog::onEnable() {
    Hide();
}

void WinDialog::Show(StarsNumber stars) {
    starsNumber = stars;
    // The count is stored before this exit, so stars() reports it even without an animator.
    if (!winDialogAnimator) return;
    if (winDialogSpriteImage) winDialogSpriteImage->setEnabled(true);
    winDialogAnimator->setTrigger("Running");
}

void WinDialog::Hide() {
    stopAllSequences();
    for (auto* a : {winDialogAnimator.get(), firstStarFading.get(), secondStarFading.get(),
                    thirdStarFading.get()})
        if (a) a->setBool("Running", false);
}

engine::Sequence WinDialog::FadeStars() {
    const engine::Handle<engine::Animator> stars[] = {firstStarFading, secondStarFading,
                                                      thirdStarFading};
    // With a count of 2, star 0 plays at once and star 1 after 0.5 s. The bound of 3 keeps the
    // index inside the array.
    for (int i = 0; i < int(starsNumber) && i < 3; ++i) {
        if (i > 0) co_await engine::Wait(0.5);
        UIExtension::PlayOneShotClipAt(engine(), starSoundEffect, {0, 0, 0}, 1);
        // Checked after the wait, because a star may be destroyed meanwhile; its chime still
        // plays.
        if (stars[i]) stars[i]->setTrigger("Running");
    }
}

const engine::MethodTable& WinDialog::methods() const {
    static const auto table = engine::MethodTable::of<WinDialog>({
        {"FadeStars", &WinDialog::FadeStars},
        {"Hide", &WinDialog::Hide},
    });
    return table;
}

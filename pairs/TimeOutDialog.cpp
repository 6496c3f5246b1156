/*
 * Drives a dialog through the "Running" parameter of its animator, using the components on its own
 * object unless others were already set.
 */
#include "pairs/TimeOutDialog.h"

#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"

void TimeOutDialog::awake() {
    if (!timeOutDialogAnimator) timeOutDialogAnimator = getComponent<engine::Animator>();
    if (!timeOutDialogSpriteImage) timeOutDialogSpriteImage = getComponent<engine::Image>();
}

void TimeOutDialog::onDisable() {
    Hide();
}

void TimeOutDialog::Show() {
    // Without an animator the image is not enabled either.
    if (!timeOutDialogAnimator) return;
    if (timeOutDialogSpriteImage) timeOutDialogSpriteImage->setEnabled(true);
    timeOutDialogAnimator->setTrigger("Running");
}

void TimeOutDialog::Hide() {
    // Lowers only the flag; the image stays enabled. It also runs when the component is disabled.
    if (timeOutDialogAnimator) timeOutDialogAnimator->setBool("Running", false);
}

const engine::MethodTable& TimeOutDialog::methods() const {
    static const auto table = engine::MethodTable::of<TimeOutDialog>({
        {"Show", &TimeOutDialog::Show},
        {"Hide", &TimeOutDialog::Hide},
    });
    return table;
}

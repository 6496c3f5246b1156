/*
 * Shows and hides a dialog together with the dark overlay. Either animator may be missing, and the
 * other still runs.
 */
#include "pairs/ConfirmDialog.h"

#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"

void ConfirmDialog::awake() {
    if (!animator) animator = getComponent<engine::Animator>();
    if (!blackAreaAnimator)
        if (engine::Object* area = scene().find("BlackArea"))
            blackAreaAnimator = area->getComponent<engine::Animator>();
}

void ConfirmDialog::Show() {
    if (blackAreaAnimator) blackAreaAnimator->setTrigger("Running");
    if (animator) {
        // The opposite parameter is cleared first, so an "Off" still set from before does not
        // compete with "On"; Hide mirrors this.
        animator->setBool("Off", false);
        animator->setTrigger("On");
    }
}

void ConfirmDialog::Hide() {
    if (blackAreaAnimator) blackAreaAnimator->setBool("Running", false);
    if (animator) {
        animator->setBool("On", false);
        animator->setTrigger("Off");
    }
}

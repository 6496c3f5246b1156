/*
 * The first overlay to wake supplies the shared animator; without one, the static Show and Hide do
 * nothing.
 */
#include "pairs/BlackArea.h"

#include "platform/anim/Animator.h"

void BlackArea::awake() {
    if (!blackAreaAnimator) blackAreaAnimator = getComponent<engine::Animator>();
}

void BlackArea::Show() {
    if (blackAreaAnimator) blackAreaAnimator->setTrigger("Running");
}

void BlackArea::Hide() {
    if (blackAreaAnimator) blackAreaAnimator->setBool("Running", false);
}

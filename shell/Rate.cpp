/*
 * Takes one tap on a star, lights the stars and, for 4 or 5, asks for the store page. RateClicked
 * latches the tap and starts ActivateStars, which calls lightStars and openStorePage. HideRateMenu
 * has an empty body, so the calls to it change nothing on screen.
 */
#include "shell/Rate.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "shell/AssignAdIds_CB.h"
#include "shell/SoundManager.h"

void Rate::ShowRateMenu() {
    if (auto* animator = getComponent<engine::Animator>()) animator->play("Open");
}

void Rate::RateClicked(int number) {
    if (rateClicked) return;
    rateClicked = true;
    // Started by name, so ActivateStars has to stay in the table that methods returns.
    startSequence("ActivateStars", number);
}

// For 3 it enables the images of Star1 to Star3, each under its own StarBG. A star that is not
// found is skipped.
void Rate::lightStars(int number) {
    for (int i = 1; i <= number; ++i) {
        const std::string n = std::to_string(i);
        engine::Object* star = scene().find(
            "PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG" + n + "/Star" + n);
        if (auto* image = star ? star->getComponent<engine::Image>() : nullptr)
            image->setEnabled(true);
    }
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_Sound(sm->Star.get());
}

void Rate::openStorePage() {
    if (AssignAdIds_CB* links = AssignAdIds_CB::instance.get())
        engine().services().openURL(links->rates_us);
    // The hub's rate popup is not offered again once the store page was asked for.
    prefs().setInt("rate", 1);
    // Written out at once, since the player may be leaving the game for the store page.
    prefs().flush();
}

engine::Sequence Rate::ActivateStars(int number) {
    if (number >= 1 && number <= 3) {
        lightStars(number);
        co_await engine::Wait(0.5);
        HideRateMenu("PopUpRate");
        co_await engine::NextFrame();
    } else if (number == 4 || number == 5) {
        lightStars(number);
        openStorePage();
        co_await engine::Wait(0.5);
        HideRateMenu("PopUpRate");
        co_await engine::Wait(0.5);
        co_await engine::NextFrame();
    } else {
        // A number outside 1 to 5 lights nothing, though RateClicked has already latched the tap.
        co_await engine::NextFrame();
    }
}

// Stores no answer: "rate" stays as it was, so the hub may still offer its popup.
void Rate::NoThanks() {
    HideRateMenu("PopUpRate");
}

void Rate::HideRateMenu(std::string) {
    // The menu closes by its own close button and by the back key.
}

const engine::MethodTable& Rate::methods() const {
    static const auto table = engine::MethodTable::of<Rate>({
        {"ShowRateMenu", &Rate::ShowRateMenu},
        {"RateClicked", &Rate::RateClicked},
        {"ActivateStars", &Rate::ActivateStars},
        {"NoThanks", &Rate::NoThanks},
        {"HideRateMenu", &Rate::HideRateMenu},
    });
    return table;
}

/*
 * Checks the stored consent once in start; is_pp then lets update fill the bar and is cleared when
 * the load is requested.
 */
#include "shell/Loading.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/SceneLoader.h"
#include "platform/ui/Image.h"
#include "shell/AdsInitilizer.h"

void Loading::start() {
    if (prefs().getInt("PrivacyPolicy", 0) == 1) {
        if (AdsInitilizer* ads = AdsInitilizer::instance.get()) ads->CallAdsNow();
        is_pp = true;
        if (pp_panel) pp_panel->setActive(false);
    } else {
        is_pp = false;
    }
}

void Loading::update() {
    if (!is_pp || !fill_image) return;
    if (fill_image->fillAmount <= 1)
        fill_image->fillAmount = std::min(1.f, fill_image->fillAmount + 0.2f * time().deltaTime);
    // The exact comparison works because the cap at 1 turns, say, 0.95 + 0.1 into exactly 1.
    if (fill_image->fillAmount == 1) {
        is_pp = false;  // one load is enough
        scenes().loadScene("MainScene");
    }
}

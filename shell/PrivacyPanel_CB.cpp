/*
 * Reads the stored answer at start and either accepts straight away or shows the panel. Both ways
 * lead through AcceptOurPrivacyPolicy, which starts the loading.
 */
#include "shell/PrivacyPanel_CB.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "shell/AdsInitilizer.h"
#include "shell/AssignAdIds_CB.h"
#include "shell/Loading_Start.h"

void PrivacyPanel_CB::start() {
    // Set at every start, before the loading begins, whatever was answered earlier.
    AdsInitilizer::PersonlizedAds = false;
    if (prefs().getInt("pp") == 1) {
        AcceptOurPrivacyPolicy();
    } else if (PPPanel) {
        PPPanel->setActive(true);
    }
}

// Also run from start with pp already 1: storing it again changes nothing, and a panel left
// visible in the scene is hidden.
void PrivacyPanel_CB::AcceptOurPrivacyPolicy() {
    if (loadingHandeler) loadingHandeler->OnCheckStart();
    prefs().setInt("pp", 1);
    if (PPPanel) PPPanel->setActive(false);
}

void PrivacyPanel_CB::VisitWebsite() {
    if (AssignAdIds_CB* links = AssignAdIds_CB::instance.get())
        engine().services().openURL(links->privacypolicy);
}

const engine::MethodTable& PrivacyPanel_CB::methods() const {
    static const auto table = engine::MethodTable::of<PrivacyPanel_CB>({
        {"AcceptOurPrivacyPolicy", &PrivacyPanel_CB::AcceptOurPrivacyPolicy},
        {"VisitWebsite", &PrivacyPanel_CB::VisitWebsite},
    });
    return table;
}

/*
 * Unlocks an item either at once, when the lock is enabled, or through a rewarded ad asked for
 * from its popup. CallRewardedVideo() opens the popup and connects its button to
 * OnCheckCallButton(), which hands AdsManager the work to do once the reward is earned. Both ways
 * enable the parent's button before the lock's object is destroyed.
 */
#include "ads/DestroyableRewardedAdCaller_CB.h"

#include "ads/AdsManager.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"

void DestroyableRewardedAdCaller_CB::setParentButton(bool on) {
    if (engine::Object* parent = object().parent())
        if (auto* button = parent->getComponent<engine::Button>()) button->setEnabled(on);
}

void DestroyableRewardedAdCaller_CB::onEnable() {
    // Nothing is locked: the item's button works and the lock goes.
    setParentButton(true);
    scene().destroy(object());
}

void DestroyableRewardedAdCaller_CB::CallRewardedVideo() {
    if (Popup) Popup->setActive(true);
    // The popup can be opened repeatedly; a second registration would make one press ask for two
    // ads.
    if (VideoCall && !listening_) {
        listening_ = true;
        VideoCall->onClick.addCall(*this, "OnCheckCallButton");
    }
}

void DestroyableRewardedAdCaller_CB::OnCheckCallButton() {
    AdsManager* service = AdsManager::instance.get();
    if (!service) return;
    // The reward comes frames later, when the lock may be gone, so the callback holds a handle and
    // tests it before use.
    engine::Handle<DestroyableRewardedAdCaller_CB> self(this);
    service->ShowRewardedAdsBoth([self] {
        if (!self) return;
        if (self->Popup) self->Popup->setActive(false);
        self->setParentButton(true);
        // The key is the object's name, so locks of the same name share one entry.
        self->prefs().setInt(self->object().name(), 1);
        self->scene().destroy(self->object());
    });
}

const engine::MethodTable& DestroyableRewardedAdCaller_CB::methods() const {
    static const auto table = engine::MethodTable::of<DestroyableRewardedAdCaller_CB>({
        {"CallRewardedVideo", &DestroyableRewardedAdCaller_CB::CallRewardedVideo},
        {"OnCheckCallButton", &DestroyableRewardedAdCaller_CB::OnCheckCallButton},
    });
    return table;
}

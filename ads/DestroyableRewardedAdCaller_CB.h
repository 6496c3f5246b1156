#pragma once
// A video lock over an item whose button sits on the lock's parent. Every
// item is unlocked for every player, so the lock lets the button work and
// takes itself away as soon as it shows. While a lock stays, its popup
// offers a video that unlocks the item for good.
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class Button;
}

class DestroyableRewardedAdCaller_CB : public engine::Behaviour<DestroyableRewardedAdCaller_CB> {
public:
    engine::Handle<engine::Object> Popup;      // offers the video
    engine::Handle<engine::Button> VideoCall;  // the popup's confirm button

    void onEnable() override;
    void CallRewardedVideo();
    void OnCheckCallButton();
    const engine::MethodTable& methods() const override;

private:
    void setParentButton(bool on);
    bool listening_ = false;  // OnCheckCallButton is on VideoCall once
};

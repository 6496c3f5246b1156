#pragma once
// The dialog of a won level: it shows the stars earned, one after the other,
// each with a chime.
#include <memory>

#include "pairs/TableLevel.h"
#include "platform/Component.h"

namespace engine {
class Animator;
class AudioClip;
class Image;
}  // namespace engine

class WinDialog : public engine::Behaviour<WinDialog> {
public:
    std::shared_ptr<const engine::AudioClip> starSoundEffect;
    engine::Handle<engine::Animator> winDialogAnimator;  // by default its own
    engine::Handle<engine::Image> winDialogSpriteImage;  // by default its own
    // By default those of "FirstStarFading", "SecondStarFading", "ThirdStarFading".
    engine::Handle<engine::Animator> firstStarFading, secondStarFading, thirdStarFading;

    void awake() override;
    void onEnable() override;

    void Show(StarsNumber stars);
    void Hide();
    // Started by the dialog's show animation: reveals the stars earned, 0.5 s apart.
    engine::Sequence FadeStars();
    StarsNumber stars() const { return starsNumber; }

    const engine::MethodTable& methods() const override;

private:
    StarsNumber starsNumber = StarsNumber::ZERO;
};

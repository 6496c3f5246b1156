#pragma once
// The rate menu "PopUpRate": five stars; a tap lights the stars up to the
// tapped one, and a four- or five-star answer opens this game's store page.
// Only the first tap counts.
#include <string>

#include "platform/Component.h"
#include "platform/Static.h"

class Rate : public engine::Behaviour<Rate> {
public:
    // A start counter the reminders test for 1; nothing sets it.
    inline static engine::Static<int> appStartedNumber{0};

    bool rateClicked = false;  // a star has been tapped in this menu

    void ShowRateMenu();
    void RateClicked(int number);
    engine::Sequence ActivateStars(int number);
    void NoThanks();
    void HideRateMenu(std::string menu);
    const engine::MethodTable& methods() const override;

private:
    void lightStars(int number);
    void openStorePage();
};

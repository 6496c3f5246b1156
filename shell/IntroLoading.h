#pragma once
// The first scene's way on: its intro animation calls LoadSpashScreen.
#include "platform/Component.h"

class IntroLoading : public engine::Behaviour<IntroLoading> {
public:
    void LoadSpashScreen();
    const engine::MethodTable& methods() const override;
};

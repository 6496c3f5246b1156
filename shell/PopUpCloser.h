#pragma once
// The receiver of the back key's "ClosePopUpMenuEsc" on the scene object
// "Canvas": closes the named pop-up (its EscapePopUp says how).
#include <string>

#include "platform/Component.h"

class PopUpCloser : public engine::Behaviour<PopUpCloser> {
public:
    void ClosePopUpMenuEsc(std::string popUpName);
    const engine::MethodTable& methods() const override;
};

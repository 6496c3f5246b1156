#pragma once
// A pop-up that the back key closes. While it is shown its entry
// "ClosePopUpMenuEsc*<its object's name>" sits on the back key's stack; the
// scene's "Canvas" (a PopUpCloser) closes it on a press, and it takes its
// entry out again however it closed.
//
// By default it follows its object: shown while active. A panel that stays
// active and opens by animation sets followActive = false and calls Opened()
// and Closed() itself.
#include <string>

#include "platform/Component.h"

class EscapePopUp : public engine::Behaviour<EscapePopUp> {
public:
    // Called on the pop-up's object to close it; empty: deactivate the object.
    std::string closeMethod;
    bool followActive = true;

    void start() override;
    void onEnable() override;
    void onDisable() override;

    void Opened();
    void Closed();
    // What the back key does to it.
    void Close();
    std::string entry() const;
    const engine::MethodTable& methods() const override;
};

/*
 * Keeps the pop-up's entry on the back key's stack in step with whether it is shown. Opened and
 * Closed build the same text from the object's name, so renaming the object while it is shown
 * would leave the old entry behind.
 */
#include "shell/EscapePopUp.h"

#include <algorithm>

#include "platform/Object.h"
#include "shell/EscapeButtonManager.h"

std::string EscapePopUp::entry() const {
    return "ClosePopUpMenuEsc*" + object().name();
}

void EscapePopUp::start() {
    // A pop-up shown from the start registers after the load has emptied the stack.
    if (followActive) Opened();
}

void EscapePopUp::onEnable() {
    // The first enable comes before start, which registers instead; later enables register here.
    if (followActive && hasStarted()) Opened();
}

void EscapePopUp::onDisable() {
    if (followActive) Closed();
}

void EscapePopUp::Opened() {
    const auto& stack = EscapeButtonManager::EscapeButonFunctionStack;
    // A second Opened adds nothing, so one Closed is enough to clear the entry.
    if (std::find(stack.begin(), stack.end(), entry()) != stack.end()) return;
    EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", object().name());
}

void EscapePopUp::Closed() {
    EscapeButtonManager::RemoveEscapeButonFunction(entry());
}

void EscapePopUp::Close() {
    if (closeMethod.empty()) {
        object().setActive(false);
        return;
    }
    object().sendMessage(closeMethod);
}

const engine::MethodTable& EscapePopUp::methods() const {
    static const auto table = engine::MethodTable::of<EscapePopUp>({
        {"Opened", &EscapePopUp::Opened},
        {"Closed", &EscapePopUp::Closed},
        {"Close", &EscapePopUp::Close},
    });
    return table;
}

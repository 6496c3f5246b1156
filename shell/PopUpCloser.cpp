/*
 * Finds a pop-up by name and closes it, or clears its back-key entry when it is not there.
 */
#include "shell/PopUpCloser.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "shell/EscapeButtonManager.h"
#include "shell/EscapePopUp.h"

void PopUpCloser::ClosePopUpMenuEsc(std::string popUpName) {
    engine::Object* o = scene().find(popUpName);
    // An object of that name without an EscapePopUp counts as missing too.
    EscapePopUp* popUp = o ? o->getComponent<EscapePopUp>() : nullptr;
    if (!popUp) {
        // Gone without a word: its stale entry would swallow every later press.
        log().warning("ClosePopUpMenuEsc: no pop-up named " + popUpName);
        // The entry is the method name and the argument joined by a star, such as
        // ClosePopUpMenuEsc*PopUpRate.
        EscapeButtonManager::RemoveEscapeButonFunction("ClosePopUpMenuEsc*" + popUpName);
        return;
    }
    popUp->Close();
}

const engine::MethodTable& PopUpCloser::methods() const {
    static const auto table = engine::MethodTable::of<PopUpCloser>({
        {"ClosePopUpMenuEsc", &PopUpCloser::ClosePopUpMenuEsc},
    });
    return table;
}

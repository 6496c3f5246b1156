/*
 * Copies the stored "Score" into the coin label on every enable and on request, so code that pays
 * coins must store the new balance before calling OnCheckCoiUpdate.
 */
#include "shell/Coin_Update.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/ui/Text.h"

void Coin_Update::start() {
    instance = this;
}

void Coin_Update::onEnable() {
    OnCheckCoiUpdate();
}

void Coin_Update::OnCheckCoiUpdate() {
    if (Coin_Text) Coin_Text->text = std::to_string(prefs().getInt("Score"));
}

const engine::MethodTable& Coin_Update::methods() const {
    static const auto table = engine::MethodTable::of<Coin_Update>({
        {"OnCheckCoiUpdate", &Coin_Update::OnCheckCoiUpdate},
    });
    return table;
}

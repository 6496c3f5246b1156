/*
 * Applies the shared grid steps to cars, with ownership under "Car" plus the number and the choice
 * under "SelectedCar".
 */
#include "drive/CarSelect.h"

#include <string>

#include "drive/GarageKeys.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"

void CarSelect::start() {
    // The prices are drawn on the items; "Car0" is the menu's first-run default.
    hideOwnedLocks(prefs(), "Car");
}

void CarSelect::Buy(int num) {
    // Ownership is tested for id, while num is what gets chosen or bought, so id must already name
    // the tapped car.
    if (garage::owned(prefs(), "Car" + std::to_string(id)))
        choose(prefs(), "SelectedCar", num);
    else
        buy(prefs(), log(), "Car", num);
}

void CarSelect::Select() {
    if (garage::owned(prefs(), "Car" + std::to_string(id))) choose(prefs(), "SelectedCar", id);
}

const engine::MethodTable& CarSelect::methods() const {
    static const auto table = engine::MethodTable::of<CarSelect>({
        {"SetCarID", &CarSelect::SetCarID},
        {"Buy", &CarSelect::Buy},
        {"Select", &CarSelect::Select},
    });
    return table;
}

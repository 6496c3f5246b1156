/*
 * Steps through a row of pictures and remembers the position in the preferences, so the next start
 * opens on the same item. NextCar and PrevCar move id, redraw the three pictures, store id and
 * refresh the lock and price. Ownership is stored under itemKey(), while the item being looked at
 * goes under idKey() and the chosen one under a third key. SelectCurrent and Buy both act on id,
 * so the steps must keep it within itemIcons.
 */
#include "drive/ItemSelect.h"

#include <string>

#include "drive/GarageKeys.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kStepFade = 0.003f;  // seconds of the picture's cross-fade
}

// The text doubles as the preference key of ownership: a car with id 3 gives "Car3".
std::string ItemSelect::itemKey() const {
    return (itemType == ItemType::Car ? "Car" : "Level") + std::to_string(id);
}

void ItemSelect::play(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (audioSource && clip) audioSource->playOneShot(clip);
}

void ItemSelect::start() {
    garage::showCoins(prefs(), coinsTXT.get());
    const int count = int(itemIcons.size());
    id = prefs().getInt(idKey(), 0);
    if (id < 0 || id >= count) {
        // A stored item this picker has no picture for: the first one.
        if (count > 0) log().warning(std::string("ItemSelect: no item ") + std::to_string(id));
        id = 0;
    }
    // With id 2 of 5, PrevCar goes to 1 and NextCar returns to 2, leaving 1 and 3 at the sides.
    // From id 0 the order is reversed, because PrevCar could not move.
    showIcon(currentItemImage.get(), id);
    // Both neighbours laid out, ending on the same item.
    if (id != 0) {
        PrevCar();
        NextCar();
    } else {
        NextCar();
        PrevCar();
    }
    // Set only after the layout steps above, so they start no cross-fade.
    canAnim = true;
    showLockAndPrice();
}

void ItemSelect::stepped() {
    if (canAnim && currentAnimator) {
        // The two states take turns whichever way the child steps.
        currentAnimator->crossFade(animaState ? "Prev" : "Next", kStepFade);
        animaState = !animaState;
    }
    play(okClip);
}

void ItemSelect::showIcon(engine::Image* image, int item) {
    if (!image || item < 0 || item >= int(itemIcons.size())) return;
    image->sprite = itemIcons[size_t(item)];
    image->color = engine::Color::white();
}

// Alpha 0 keeps an image without a sprite from showing as a plain white box; showIcon makes it
// opaque again.
void ItemSelect::hideImage(engine::Image* image) {
    if (!image) return;
    image->sprite = nullptr;
    image->color = engine::Color::white().withAlpha(0);
}

void ItemSelect::NextCar() {
    // Converted to int before the subtraction, so an empty list gives -1 and no step is taken.
    const int last = int(itemIcons.size()) - 1;
    if (id < last) {
        ++id;
        stepped();
    }
    showIcon(currentItemImage.get(), id);
    if (id < last)
        showIcon(nextItemImage.get(), id + 1);  // also opaque white again
    else
        hideImage(nextItemImage.get());
    // At id 0 the left image is left alone; PrevCar is the one that hides it.
    if (id > 0) showIcon(prevItemImage.get(), id - 1);
    prefs().setInt(idKey(), id);
    showLockAndPrice();
}

void ItemSelect::PrevCar() {
    const int last = int(itemIcons.size()) - 1;
    // At the first item nothing moves or sounds, but the pictures, the stored id and the lock are
    // still refreshed.
    if (id > 0) {
        --id;
        stepped();
    }
    showIcon(currentItemImage.get(), id);
    if (id == 0)
        hideImage(prevItemImage.get());
    else
        showIcon(prevItemImage.get(), id - 1);
    if (id < last) showIcon(nextItemImage.get(), id + 1);
    prefs().setInt(idKey(), id);
    showLockAndPrice();
}

void ItemSelect::showLockAndPrice() {
    if (lockIcon) lockIcon->setActive(!garage::owned(prefs(), itemKey()));
    if (CurentValue) {
        const auto price = garage::priceAt(log(), itemsPrice, id, "ItemSelect");
        // An item without a price clears the text, so the price of the item shown before does not
        // stay.
        CurentValue->text = price ? std::to_string(*price) : "";
    }
}

void ItemSelect::SelectCurrent() {
    if (!garage::owned(prefs(), itemKey())) {
        play(errorClip);
        return;
    }
    object().setActive(false);
    if (nextMen) nextMen->setActive(true);
    prefs().setInt(itemType == ItemType::Car ? "SelectedCar" : "SelectedLevel", id);
}

void ItemSelect::Buy() {
    // Tested before any coins are spent, so a second tap does not charge for the same item again.
    if (garage::owned(prefs(), itemKey())) return;
    const auto price = garage::priceAt(log(), itemsPrice, id, "ItemSelect");
    if (!price) return;
    if (!garage::spend(prefs(), *price)) {
        if (shopOffer) shopOffer->setActive(true);
        return;
    }
    // Reached only once spend has succeeded; ownership is written under the key that
    // showLockAndPrice and SelectCurrent read.
    prefs().setInt(itemKey(), garage::kOwned);
    play(buyClip);
    if (lockIcon) lockIcon->setActive(false);
    garage::showCoins(prefs(), coinsTXT.get());
}

const engine::MethodTable& ItemSelect::methods() const {
    static const auto table = engine::MethodTable::of<ItemSelect>({
        {"NextCar", &ItemSelect::NextCar},
        {"PrevCar", &ItemSelect::PrevCar},
        {"SelectCurrent", &ItemSelect::SelectCurrent},
        {"Buy", &ItemSelect::Buy},
    });
    return table;
}

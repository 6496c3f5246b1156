#pragma once
// A garage picker of cars or levels: the shown item in the middle with its
// neighbours beside it, arrows to step, a lock and a price on items not yet
// owned, a buy button and a choose button that opens the next menu.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Image;
class Sprite;
class Text;
}  // namespace engine

enum class ItemType { Level = 0, Car = 1 };

class ItemSelect : public engine::Behaviour<ItemSelect> {
public:
    ItemType itemType = ItemType::Level;
    std::vector<std::shared_ptr<engine::Sprite>> itemIcons;  // one per item
    engine::Handle<engine::Image> currentItemImage, prevItemImage, nextItemImage;
    engine::Handle<engine::Animator> currentAnimator;  // states "Next" and "Prev"
    engine::Handle<engine::AudioSource> audioSource;
    std::shared_ptr<const engine::AudioClip> okClip, errorClip;
    std::shared_ptr<const engine::AudioClip> buyClip;  // a purchase is heard too
    engine::Handle<engine::Text> CurentValue;          // price of the shown item
    engine::Handle<engine::Text> coinsTXT;
    engine::Handle<engine::Object> shopOffer;  // shown when the coins do not reach
    engine::Handle<engine::Object> lockIcon;
    engine::Handle<engine::Object> nextMen;  // the menu after a choice
    std::vector<int> itemsPrice;             // one per item

    void NextCar();
    void PrevCar();
    void SelectCurrent();
    void Buy();

    int shownItem() const { return id; }

    void start() override;
    const engine::MethodTable& methods() const override;

private:
    std::string itemKey() const;  // "Car" + id or "Level" + id
    const char* idKey() const { return itemType == ItemType::Car ? "CarID" : "LevelID"; }
    // The state cross-fade and the ok sound of a step that moved.
    void stepped();
    void showLockAndPrice();
    void showIcon(engine::Image* image, int item);
    static void hideImage(engine::Image* image);
    void play(const std::shared_ptr<const engine::AudioClip>& clip);

    int id = 0;
    bool canAnim = false;
    bool animaState = false;
};

// The garage's pickers and grids, and its coin shop. A picker shows one item
// big with its neighbours small beside it; a grid is a scrolling row of all
// items with a frame in the middle that marks the chosen one.
#include "content/scenes/drive/GarageMenus.h"

#include <string>
#include <vector>

#include "ads/RewardVideoAdCaller_CB.h"
#include "content/cars/CarTable.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/ShellSceneKit.h"
#include "content/scenes/cars/CarModels.h"
#include "content/scenes/drive/DriveScene.h"
#include "content/scenes/drive/GarageData.h"
#include "drive/CarSelect.h"
#include "drive/CurrentSelected.h"
#include "drive/ItemSelect.h"
#include "drive/LevelSelect.h"
#include "drive/MenuTools.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace content::drive {

namespace {

const Color kGold = Color::rgb(255, 210, 63);
const Color kNavy = Color::rgb(43, 45, 66);
// The scrolling content's width, its starting position and the place of each item are all worked
// out from this step, and the middle frame is sized from it too.
constexpr float kGridCell = 300;  // canvas units from one grid item to the next
// At 300 units a cell, the 1500 wide view shows five cells at once: the middle one and two on each
// side.
const Vec2 kGridView{1500, 380};

// The picker's big picture pops a little on every step; the two states take turns.
std::shared_ptr<AnimatorController> pickerController() {
    // Built on the first call and shared from then on, so the car picker and the level picker run
    // their big pictures from the same controller.
    static std::shared_ptr<AnimatorController> c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        for (const char* state : {"Next", "Prev"})
            ctl->addState(state, AnimationClip(state).scale("", {{0, {0.85f, 0.85f, 1}},
                                                                 {0.12f, {1.06f, 1.06f, 1}},
                                                                 {0.25f, {1, 1, 1}}}));
        return ctl;
    }();
    return c;
}

// Takes no raycasts, so a press on the picture goes to whatever button or shade lies behind it.
// Anything that should react to a tap needs a raycast target of its own.
Image& picture(Engine& e, const std::string& name, Object& parent, Vec2 pos, Vec2 size,
               const std::string& art) {
    Image& image = addImage(uiObject(e, name, parent, pos, size), art);
    image.raycastTarget = false;
    return image;
}

// A gold coin and a price beside it on a dark plate; the price's text.
Text& priceTag(Engine& e, Object& parent, Vec2 pos, const std::string& name = "Price") {
    Object& tag = uiObject(e, "PriceTag", parent, pos, {250, 90});
    shell::addPlate(tag, kNavy.withAlpha(0.7f));
    picture(e, "Coin", tag, {-80, 0}, {76, 76}, "ui/coin");
    return shell::addText(e, name, tag, {35, 0}, {170, 80}, "0", 52, kGold);
}

std::string carArt(Engine& e, int car) {
    // Cuts the first four characters without looking at them, so a car's folder has to begin with
    // "art/"; a folder shorter than four characters would make substr throw.
    return cars::findArt(e, car).folder.substr(4) + "/body";  // without "art/"
}
std::string levelArt(int level) {
    return "drive/levels/level" + std::to_string(level);
}

// The glowing "go on" button with a tick on it.
void okButton(Engine& e, Object& panel, Vec2 pos, Component& target, const char* method) {
    Object& ok = addButton(e, "btnSelect", panel, pos, {260, 130}, "ui/btn_ok", &target, method);
    // The tick hangs on the button's child "Face", not on the button itself, so addButton has to
    // have made a child of that name.
    picture(e, "Tick", *ok.find("Face"), {0, 4}, {96, 96}, "shell/tick_badge");
    ok.getComponent<Animator>()->setTrigger("Glow");
}

// What differs between cars and levels when their panels are built. Both art and price are asked
// for every n from 0 to count - 1, so they must answer for that whole range.
struct ItemKind {
    const char* name;  // "Car" or "Level"
    int count;
    Vec2 big, small;  // picture sizes
    std::function<std::string(int)> art;
    std::function<int(int)> price;
};

ItemKind carKind(Engine& e) {
    // The art function holds the engine by reference, so the kind must not outlive it. It is used
    // only while the panels are built, and no button keeps it.
    return {"Car",   cars::kCarCount, {620, 310}, {330, 165}, [&e](int n) { return carArt(e, n); },
            carPrice};
}
ItemKind levelKind() {
    return {"Level", kDriveLevels, {520, 325}, {300, 188}, levelArt, levelPrice};
}

Object& buildPicker(const GarageKit& k, const ItemKind& kind, ItemType type, Object& next) {
    Engine& e = *k.e;
    Object& panel = garagePanel(k, std::string(kind.name) + "Picker");
    auto& pick = panel.addComponent<ItemSelect>();
    pick.itemType = type;
    // Icons and prices are two parallel lists: entry n of each belongs to item n, so both loops
    // must run over the same count in the same order.
    for (int n = 0; n < kind.count; ++n) pick.itemIcons.push_back(sprite(e, kind.art(n)));
    for (int n = 0; n < kind.count; ++n) pick.itemsPrice.push_back(kind.price(n));
    pick.prevItemImage = &picture(e, "Prev", panel, {-610, 150}, kind.small, "");
    pick.nextItemImage = &picture(e, "Next", panel, {610, 150}, kind.small, "");
    Image& current = picture(e, "Current", panel, {0, 170}, kind.big, "");
    current.object().addComponent<Animator>().setController(pickerController());
    pick.currentItemImage = &current;
    pick.currentAnimator = current.getComponent<Animator>();
    pick.audioSource = k.sounds;
    pick.okClip = k.ok;
    pick.errorClip = k.error;
    pick.buyClip = k.buy;
    // The counter and the shop are copied out of the kit here, so the scene has to fill both in
    // before it builds a picker; setting them in the kit later would not reach this component.
    pick.coinsTXT = k.coins;
    pick.shopOffer = k.shop;
    // The panel to go on to must already exist, which is why the scene builds from the end
    // backwards: upgrade screen, level picker, car picker.
    pick.nextMen = &next;

    // Over a locked item: the padlock, its price and the buy button.
    Object& lock = uiObject(e, "Lock", panel, {0, 0}, {0, 0});
    picture(e, "Padlock", lock, {0, 170}, {150, 170}, "drive/lock");
    pick.CurentValue = &priceTag(e, lock, {-60, -40});
    addButton(e, "btnBuy", lock, {150, -40}, {150, 150}, "drive/btn_buy", &pick, "Buy");
    // The whole group is handed over, not just the padlock, so the price and the buy button are
    // shown and hidden along with it.
    pick.lockIcon = &lock;

    // Buttons name their methods as text, and both kinds use the same component, so "PrevCar" and
    // "NextCar" step through levels as well.
    addButton(e, "btnPrev", panel, {-330, -40}, {150, 150}, "ui/btn_arrow_left", &pick, "PrevCar");
    addButton(e, "btnNext", panel, {330, -40}, {150, 150}, "ui/btn_arrow_right", &pick, "NextCar");
    okButton(e, panel, {0, -190}, pick, "SelectCurrent");
    return panel;
}

// A scrolling row of every item, each tapped to buy or choose it.
template <class Grid>
Object& buildGrid(const GarageKit& k, const ItemKind& kind, Object& next,
                  Handle<Grid> CurrentSelected::*link, void (Grid::*setId)(int)) {
    // One body serves both grids. The caller passes the two things that differ by type: the
    // CurrentSelected field that points back to the grid, and the grid's method that takes the
    // tapped number.
    Engine& e = *k.e;
    Object& panel = garagePanel(k, std::string(kind.name) + "Grid");
    auto& grid = panel.addComponent<Grid>();
    grid.CoinsTXT = k.coins;
    grid.shop = k.shop;
    grid.nextMenu = &next;
    grid.currentMenu = &panel;
    for (int n = 0; n < kind.count; ++n) grid.priceList.push_back(kind.price(n));

    // The frame stands still in the middle; the item inside it is the chosen one.
    Object& centre = uiObject(e, "Center", panel, {0, 110}, {kGridCell - 10, kGridView.y - 20});
    // Made before the view and outside its content, so it lies behind the items and does not
    // scroll with them.
    shell::addPlate(centre, kGold.withAlpha(0.35f)).raycastTarget = false;
    Object& view = uiObject(e, "View", panel, {0, 110}, kGridView);
    addImage(view, "", Color::clear());  // catches drags between the items
    view.addComponent<Mask>().showMaskGraphic = false;
    auto& scroll = view.addComponent<ScrollView>();
    scroll.vertical = false;
    scroll.movementType = ScrollMovement::Clamped;
    // Leaves half a view of room beyond the first and last items, so that either can reach the
    // middle although the scroll is clamped. Ten levels give 300 * 9 + 1500 = 4200.
    const float width = kGridCell * float(kind.count - 1) + kGridView.x;
    // Starts the row at its left end with item 0 in the frame. For ten levels the content sits at
    // 2100 - 750 = 1350 and item 0 at -1350 inside it, which adds up to the view's centre.
    Object& content =
        uiObject(e, "Content", view, {width / 2 - kGridView.x / 2, 0}, {width, kGridView.y});
    scroll.content = content.getComponent<RectTransform>();

    // The tap listeners keep this handle instead of a reference to the grid, so a tap after the
    // grid is gone does nothing.
    Handle<Grid> g(grid);
    for (int n = 0; n < kind.count; ++n) {
        // Item centres measured from the content's middle: with ten levels they run from -1350 to
        // 1350 in steps of 300.
        const float x = -width / 2 + kGridView.x / 2 + kGridCell * float(n);
        Object& item = uiObject(e, std::string(kind.name) + std::to_string(n), content, {x, 0},
                                {kGridCell - 30, kGridView.y - 40});
        // Invisible, but it gives the button an area of 270 by 340 to be tapped on, since the
        // picture and the padlock let presses through.
        addImage(item, "", Color::clear());
        auto& button = item.addComponent<Button>();
        button.transition = SelectionTransition::None;
        // The number is captured by value, so each item keeps its own. A tap sets the id first and
        // then calls Buy with the same number, whether or not the item is owned; nothing here
        // checks that.
        button.onClick.addListener([g, setId, n] {
            if (!g) return;
            (g.get()->*setId)(n);
            g->Buy(n);
        });
        // Shrunk to fit the 270 wide item: a car's 330 by 165 becomes 264 by 132.
        picture(e, "Picture", item, {0, 40}, kind.small * 0.8f, kind.art(n));
        Object& lock = uiObject(e, "Lock", item, {0, 0}, {0, 0});
        picture(e, "Padlock", lock, {0, 40}, {90, 100}, "drive/lock");
        Text& price = priceTag(e, lock, {0, -110});
        price.text = std::to_string(kind.price(n));
        // Texts and locks are added once per item in item order, so index n means the same item
        // here as in priceList.
        grid.levelTexts.emplace_back(price);
        grid.locks.emplace_back(lock);
        auto& marker = item.addComponent<CurrentSelected>();
        marker.id = n;
        marker.centerPoint = &centre;
        // Sets only the link that belongs to this kind of grid, carSelect or levelSelect; the
        // marker's other link is left as it was.
        marker.*link = g;
    }
    okButton(e, panel, {0, -190}, grid, "Select");
    panel.setActive(false);
    return panel;
}

// Takes a finished grid, because the picker's grid button needs it as its target. The way back
// from the grid is not made here; the scene adds it with addBackButton.
Picker buildPickerAndGrid(const GarageKit& k, const ItemKind& kind, ItemType type, Object& next,
                          Object& grid) {
    Object& picker = buildPicker(k, kind, type, next);
    Handle<MenuTools> tools(k.tools);
    Handle<Object> from(picker), to(grid);
    shell::addPictureButton(*k.e, "btnGrid", picker, {850, 250}, {150, 150}, "drive/btn_grid",
                            [tools, from, to] {
                                if (!tools) return;
                                tools->SetFalse(from.get());
                                tools->SetTrue(to.get());
                            });
    picker.setActive(false);
    return {&picker, &grid};
}

}  // namespace

Object& garagePanel(const GarageKit& k, const std::string& name) {
    Object& panel = uiObject(*k.e, name, *k.canvas, {0, 0}, {1920, 1080});
    // Off before the caller puts anything in it. A panel that should be seen at once has to be
    // switched on by its builder, as the main menu is.
    panel.setActive(false);
    return panel;
}

Picker buildCarPicker(const GarageKit& k, Object& next) {
    const ItemKind kind = carKind(*k.e);
    Object& grid =
        buildGrid<CarSelect>(k, kind, next, &CurrentSelected::carSelect, &CarSelect::SetCarID);
    // Picker and grid get the same next panel, so choosing a car in either leads to the same
    // place.
    return buildPickerAndGrid(k, kind, ItemType::Car, next, grid);
}

Picker buildLevelPicker(const GarageKit& k, Object& next) {
    const ItemKind kind = levelKind();
    Object& grid = buildGrid<LevelSelect>(k, kind, next, &CurrentSelected::levelSelect,
                                          &LevelSelect::SetLevelID);
    return buildPickerAndGrid(k, kind, ItemType::Level, next, grid);
}

Object& buildShop(const GarageKit& k) {
    Engine& e = *k.e;
    Object& shop = uiObject(e, "Shop", *k.canvas, {0, 0}, {1920, 1080});
    addImage(shop, "ui/white", Color::rgb(20, 24, 60, 150));  // takes every press
    Object& window = uiObject(e, "Window", shop, {0, 0}, {900, 620});
    // A press on the window passes through to the full-screen shade behind it, which stops it from
    // reaching the menus.
    addImage(window, "ui/panel").raycastTarget = false;
    for (int i = 0; i < 3; ++i)
        picture(e, "Coin" + std::to_string(i), window,
                {-110.f + 110.f * float(i), 120 + 30.f * float(i % 2)}, {170, 170}, "ui/coin");
    // A video brings coins.
    Object& video =
        addButton(e, "btnVideo", window, {-150, -150}, {200, 200}, "ui/btn_video", nullptr, "");
    auto& ad = video.addComponent<RewardVideoAdCaller_CB>();
    ad.RewardInteger = 1;
    // Wired after the button is made, because the component it calls sits on that same button and
    // did not exist when addButton ran.
    video.getComponent<Button>()->onClick.addCall(ad, "CallRewardedVideo");
    Handle<Object> self(shop);
    shell::addPictureButton(e, "btnClose", window, {150, -150}, {170, 170}, "shell/btn_close",
                            [self] {
                                if (self) self->setActive(false);
                            });
    auto& pop = shop.addComponent<AudioSource>();
    pop.setClip(AudioClip::load(e, "sounds/pop_up_show"));
    pop.playOnAwake = true;
    shell::closeOnBack(shop, *k.canvas);
    shop.setActive(false);
    return shop;
}

}  // namespace content::drive

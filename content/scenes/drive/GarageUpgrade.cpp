// The garage's upgrade screen (four rows of steps and the start button), its
// settings panel and the loading screen of the drive.
#include <string>

#include "content/scenes/SceneKit.h"
#include "content/scenes/ShellSceneKit.h"
#include "content/scenes/drive/GarageData.h"
#include "content/scenes/drive/GarageMenus.h"
#include "drive/Scale_script.h"
#include "drive/SettingsMenu.h"
#include "drive/Upgrade.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toggle.h"

using namespace engine;

namespace content::drive {

namespace {

const Color kGold = Color::rgb(255, 210, 63);
const Color kNavy = Color::rgb(43, 45, 66);

// The picture ignores presses, so one laid over a plate, a handle or a button never takes a press
// meant for what lies under it.
Object& icon(Engine& e, const std::string& name, Object& parent, Vec2 pos, Vec2 size,
             const std::string& art) {
    Object& o = uiObject(e, name, parent, pos, size);
    addImage(o, art).raycastTarget = false;
    return o;
}

// Carries the widgets of one finished row from upgradeRow to buildUpgradeScreen, which copies them
// into the Upgrade component. The pointers are borrowed: the widgets belong to the scene objects
// of the row.
struct Row {
    Text *step, *price;
    Image* bar;
};

// One kind: its picture, a bar of its steps, the step reached, the price and the buy button.
Row upgradeRow(Engine& e, Object& parent, const std::string& name, float y, const std::string& art,
               int steps, Upgrade& upgrade, const std::string& method) {
    Object& row = uiObject(e, name, parent, {0, y}, {1500, 130});
    icon(e, "Icon", row, {-660, 0}, {130, 120}, art);
    Row r{};
    r.bar = &shell::addBar(e, "Steps", row, {-250, 10}, {560, 70});
    // A notch between every two steps, so the child counts the steps.
    for (int i = 1; i < steps; ++i) {
        // The notches are siblings of the bar's image, not its children. They divide a span of 544
        // that starts at -272: with 4 steps they stand at -136, 0 and 136. With one step or none
        // the loop doesn't run, so there is no division by zero.
        Object& notch = uiObject(e, "Notch" + std::to_string(i), *r.bar->object().parent(),
                                 {-272 + 544.f * float(i) / float(steps), 0}, {8, 54});
        addImage(notch, "ui/white", kNavy).raycastTarget = false;
    }
    // The step and price texts start empty; this function only builds them and passes them out in
    // the Row.
    r.step = &shell::addText(e, "StepTXT", row, {-250, -50}, {400, 44}, "", 34);
    Object& tag = uiObject(e, "PriceTag", row, {240, 0}, {300, 96});
    shell::addPlate(tag, kNavy.withAlpha(0.7f));
    icon(e, "Coin", tag, {-100, 0}, {80, 80}, "ui/coin");
    r.price = &shell::addText(e, "PriceTXT", tag, {40, 0}, {220, 86}, "", 46, kGold);
    // The method travels as a string, so the compiler can't check it. Renaming an upgrade method
    // of Upgrade means changing the name given by buildUpgradeScreen too.
    addButton(e, "btnBuy", row, {480, 0}, {140, 140}, "drive/btn_buy", &upgrade, method);
    return r;
}

// Builds the track, the fill stretched over it and the handle, then ties them together with a
// Slider component. The handle's area is 480 wide inside a track of 520, which leaves 20 free at
// each end. Range and starting value aren't set here, and the caller adds the listener.
Slider& slider(Engine& e, const std::string& name, Object& parent, Vec2 pos) {
    Object& o = uiObject(e, name, parent, pos, {520, 60});
    shell::addPlate(o, kNavy);
    Object& fill = uiObject(e, "Fill", o, {0, 0}, {0, 0});
    fill.getComponent<RectTransform>()->stretch();
    shell::addPlate(fill, Color::rgb(108, 207, 95)).raycastTarget = false;
    Object& area = uiObject(e, "Handle Slide Area", o, {0, 0}, {480, 60});
    // The handle itself has no size; the knob, a child at its centre, gives it a visible shape and
    // moves along with it.
    Object& handle = uiObject(e, "Handle", area, {0, 0}, {0, 0});
    icon(e, "Knob", handle, {0, 0}, {86, 86}, "ui/coin");
    auto& s = o.addComponent<Slider>();
    s.fillRect = fill.getComponent<RectTransform>();
    s.handleRect = handle.getComponent<RectTransform>();
    return s;
}

// The background image stays open to presses while the tick on top of it is closed to them, so a
// press in the middle of the box still lands on the toggle's own object.
Toggle& toggle(Engine& e, const std::string& name, Object& parent, Vec2 pos) {
    Object& o = uiObject(e, name, parent, pos, {120, 120});
    addImage(o, "ui/round_rect", Color::white());
    Object& tick = uiObject(e, "Checkmark", o, {0, 0}, {100, 100});
    Image& mark = addImage(tick, "shell/tick_badge");
    mark.raycastTarget = false;
    auto& t = o.addComponent<Toggle>();
    t.graphic = &mark;
    return t;
}

// Three word buttons in a row calling method(0..2 as values) and the label of the current one.
Text& choiceRow(Engine& e, Object& parent, const std::string& name, float y,
                const char* const labels[3], const int values[3], SettingsMenu& menu,
                const char* method) {
    Object& row = uiObject(e, name, parent, {0, y}, {960, 110});
    for (int i = 0; i < 3; ++i) {
        // The button is made without a target or method because its call has to carry a number;
        // that call is added on the next line. The centres come out at x = -260, -60 and 140, left
        // of the plate with the current choice.
        Object& b = addButton(e, std::string("btn") + labels[i], row, {-260 + 200.f * float(i), 0},
                              {180, 90}, "ui/round_rect", nullptr, "");
        // Passes the value from the table, not the position in the row: the third quality button
        // sends 5, not 2.
        b.getComponent<Button>()->onClick.addCall(menu, method, values[i]);
        shell::addText(e, "Label", b, {0, 0}, {170, 80}, labels[i], 36, kNavy, false);
    }
    // The plate's label starts empty and is returned, so that the caller can give it to the menu
    // as the display of the current choice.
    Object& plate = uiObject(e, "Current", row, {330, 0}, {220, 90});
    shell::addPlate(plate, kNavy.withAlpha(0.7f));
    return shell::addText(e, "Label", plate, {0, 0}, {210, 80}, "", 40, kGold);
}

}  // namespace

// The kit must be filled in before this call: its coin text, shop, buy, caution and sound entries
// are copied into Upgrade here, and a later change to the kit doesn't reach the component.
Object& buildUpgradeScreen(const GarageKit& k) {
    Engine& e = *k.e;
    Object& panel = garagePanel(k, "Upgrade");
    auto& up = panel.addComponent<Upgrade>();
    // The same tables give each row its number of steps below, so adding a price also adds a notch
    // to the bar and the two can't drift apart.
    up.enginePrice = kEngineSteps;
    up.fuelPrice = kFuelSteps;
    up.suspensionPrice = kSuspensionSteps;
    up.speedPrice = kSpeedSteps;
    up.CoinsTXT = k.coins;
    up.Shop = k.shop;
    up.Buy = k.buy;
    up.Caution = k.caution;
    up.audioSource = k.sounds;
    // The rows are 130 high and their centres 130 apart (290, 160, 30, -100), so they stack
    // without gap or overlap. Another row has to keep that distance.
    const Row engineRow = upgradeRow(e, panel, "Engine", 290, "drive/engine_icon",
                                     int(kEngineSteps.size()), up, "EngineUpgrade");
    const Row fuelRow = upgradeRow(e, panel, "Fuel", 160, "drive/fuel_can", int(kFuelSteps.size()),
                                   up, "FuelUpgrade");
    const Row suspensionRow = upgradeRow(e, panel, "Suspension", 30, "drive/spring_icon",
                                         int(kSuspensionSteps.size()), up, "SuspensionUpgrade");
    const Row speedRow = upgradeRow(e, panel, "Speed", -100, "drive/speed_icon",
                                    int(kSpeedSteps.size()), up, "SpeedUpgrade");
    // The row called "Engine" fills the fields named Torque; the other three rows go to fields of
    // their own name.
    up.TorqueTXT = engineRow.step;
    up.priceTorqueTXT = engineRow.price;
    up.TorqueBar = engineRow.bar;
    up.FuelTXT = fuelRow.step;
    up.priceFuelTXT = fuelRow.price;
    up.FuelBar = fuelRow.bar;
    up.SuspensionTXT = suspensionRow.step;
    up.priceSuspensionTXT = suspensionRow.price;
    up.SuspensionBar = suspensionRow.bar;
    up.SpeedTXT = speedRow.step;
    up.priceSpeedTXT = speedRow.price;
    up.SpeedBar = speedRow.bar;
    Object& start =
        addButton(e, "btnStart", panel, {780, 60}, {260, 260}, "ui/btn_play", &up, "StartGame");
    // The Animator is used without a check, so this relies on addButton having put one on the
    // button.
    start.getComponent<Animator>()->setTrigger("Glow");
    return panel;
}

// Covers the whole 1920 x 1080 canvas and comes back inactive; whoever starts the drive has to
// activate the returned object.
Object& buildLoading(const GarageKit& k) {
    Engine& e = *k.e;
    Object& o = uiObject(e, "Loading", *k.canvas, {0, 0}, {1920, 1080});
    addImage(o, "ui/white", Color::rgb(150, 214, 255));  // takes every press
    Object& flag = icon(e, "Flag", o, {0, 40}, {260, 416}, "drive/finish_flag");
    flag.addComponent<Scale_script>().scale_pos = {1.1f, 1.1f};
    o.setActive(false);
    return o;
}

// Builds the panel, connects its controls to one SettingsMenu and returns it hidden, so the caller
// opens it by activating it. The menu component sits on the panel itself, not on the window inside
// it.
Object& buildSettings(const GarageKit& k) {
    Engine& e = *k.e;
    Object& panel = uiObject(e, "Settings", *k.canvas, {0, 0}, {1920, 1080});
    addImage(panel, "ui/white", Color::rgb(20, 24, 60, 150));  // takes every press
    Object& window = uiObject(e, "Window", panel, {0, 0}, {1200, 900});
    // The window needn't take presses, since the full-size panel image behind it already does.
    addImage(window, "ui/panel").raycastTarget = false;
    auto& menu = panel.addComponent<SettingsMenu>();
    // The codes are the studio's, for trying the garage out; off in the shipped game.
    menu.activateCheats = false;
    menu.codes = {
        .coins10000 = "coins10k",
        .coins100000 = "coins100k",
        .coins1000000 = "coins1m",
        .level = {"level1", "level2", "level3", "level4", "level5", "level6", "level7", "level8",
                  "level9", "level10"},
        .allLevels = "alllevels",
        .car = {"car1", "car2", "car3", "car4", "car5", "car6", "car7", "car8", "car9", "car10"},
        .allCars = "allcars"};

    icon(e, "EngineIcon", window, {-420, 330}, {110, 96}, "drive/engine_icon");
    menu.engineVolume = &slider(e, "EngineVolume", window, {-60, 330});
    // Listeners are bound by name, as with the upgrade buttons, so each string must match a method
    // of SettingsMenu exactly.
    menu.engineVolume->onValueChanged.addCall(menu, "SetEngineVolume");
    icon(e, "MusicIcon", window, {-420, 210}, {96, 96}, "shell/music_note");
    menu.musicVolume = &slider(e, "MusicVolume", window, {-60, 210});
    menu.musicVolume->onValueChanged.addCall(menu, "SetMusicVolume");

    icon(e, "DistanceIcon", window, {-420, 80}, {70, 110}, "drive/finish_flag");
    menu.showDistance = &toggle(e, "ShowDistance", window, {-280, 80});
    menu.showDistance->onValueChanged.addCall(menu, "SetShowDistance");
    icon(e, "CoinAudioIcon", window, {80, 80}, {100, 100}, "ui/coin");
    menu.coinAudio = &toggle(e, "CoinAudio", window, {220, 80});
    menu.coinAudio->onValueChanged.addCall(menu, "SetCoinAudio");

    static const char* const sizes[3] = {"500", "720P", "1080P"};
    static const int sizeValues[3] = {0, 1, 2};
    menu.currentResolution =
        &choiceRow(e, window, "Resolution", -60, sizes, sizeValues, menu, "SetResolution");
    static const char* const qualities[3] = {"Low", "Medium", "High"};
    // The values aren't consecutive: Low, Medium and High send 0, 3 and 5 to SetQualityLevel.
    // Labels and values are paired by position, so both arrays must be changed together.
    static const int qualityValues[3] = {0, 3, 5};
    menu.currentQuality =
        &choiceRow(e, window, "Quality", -190, qualities, qualityValues, menu, "SetQualityLevel");

    // The code box is for the studio: shown only when the codes are on.
    Object& codeRow = uiObject(e, "CodeRow", window, {0, -320}, {900, 100});
    Object& box = uiObject(e, "CheatBox", codeRow, {-80, 0}, {560, 90});
    shell::addPlate(box, Color::white());
    auto& field = box.addComponent<TextField>();
    field.textComponent = &shell::addText(e, "Text", box, {0, 0}, {540, 80}, "", 40, kNavy, false);
    menu.cheatBox = &field;
    addButton(e, "btnEnter", codeRow, {300, 0}, {180, 90}, "ui/btn_ok", &menu, "EnterCheat");
    // The row is built even when the codes are off, so cheatBox has a field to point to either
    // way. The flag is read once, here: it must be set above this line, and switching it later
    // doesn't show the row.
    codeRow.setActive(menu.activateCheats);

    // The button's callback outlives this function, so it keeps a handle and tests it before use,
    // rather than holding a bare reference to a panel that may be gone.
    Handle<Object> self(panel);
    shell::addPictureButton(e, "btnClose", window, {540, 400}, {140, 140}, "shell/btn_close",
                            [self] {
                                if (self) self->setActive(false);
                            });
    shell::closeOnBack(panel, *k.canvas);
    panel.setActive(false);
    return panel;
}

}  // namespace content::drive

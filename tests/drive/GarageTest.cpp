// The garage menu played by touch: the first entry and its defaults, buying
// cars, levels and upgrade steps with drive coins, locked items, the grids'
// centred item, the settings panel, the developer codes, and the start
// button that loads the chosen level with the chosen car.
#include <gtest/gtest.h>

#include "drive/CarSelect.h"
#include "drive/ItemSelect.h"
#include "drive/LevelSelect.h"
#include "drive/MenuTools.h"
#include "drive/SettingsMenu.h"
#include "drive/Upgrade.h"
#include "platform/Input.h"
#include "platform/Services.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toggle.h"
#include "tests/drive/GarageFixture.h"

namespace {

using namespace engine;
using garagetest::kCarPicker;
using garagetest::kLevelPicker;
using garagetest::kUpgrade;

// The first entry's gift of coins, and also what one press of the developer key adds in the last
// test.
constexpr int kStartScore = 1000;

// A new fixture, and so a new harness with its own scene, is made for each test. Tests write their
// prefs before g.enter(), because the scene picks them up while it loads, then tap and read prefs,
// labels and sounds.
class GarageTest : public ::testing::Test {
protected:
    garagetest::Garage g;

    // A garage seen before, with this many drive coins.
    void returning(int coins) {
        // Must run before g.enter(), so that the entry counts as a later one and adds no gift to
        // the given coins. In the car and level keys 3 means owned.
        g.prefs().setString("FirstRun", "True");
        g.prefs().setInt("Car0", 3);
        g.prefs().setInt("Level0", 3);
        g.prefs().setInt("Coins", coins);
        g.prefs().setInt("ShowDistance", 3);
    }
    // The buttons' sounds share this one source, so it holds only the latest clip. Fetch it, and
    // the pickers, after g.enter(): the menu loads twice there, and a reference from before would
    // point into a scene that is gone.
    AudioSource& sounds() { return *g.h.component<AudioSource>("GarageSounds"); }
    ItemSelect& picker(const char* path) { return *g.h.component<ItemSelect>(path); }
    void quiet() {
        // Gives up after 3 s without failing the test. Called before a tap whose sound matters, so
        // that a clip found afterwards was not left playing by an earlier tap.
        g.h.runUntil([&] { return !sounds().isPlaying(); }, 3);
    }
    // Chooses whatever car and level the pickers show, so both must be owned: a locked one keeps
    // its picker open and the check at the end fails. That check leaves only this helper; the
    // calling test still runs on.
    void toUpgrades() {
        g.tap("Canvas/MainMenu/btnPlay");
        g.tap(std::string(kCarPicker) + "/btnSelect");
        g.tap(std::string(kLevelPicker) + "/btnSelect");
        ASSERT_TRUE(g.shown(kUpgrade));
    }
};

TEST_F(GarageTest, TheFirstEntryGivesTheStartCoinsAndTheFirstCarAndLevelOnce) {
    ASSERT_TRUE(g.enter());
    // enter() stops waiting at the second load but runs two more frames, so an exact 2 also rules
    // out a third load just after.
    EXPECT_EQ(g.loads, 2) << "the menu loads itself once more";
    EXPECT_EQ(g.prefs().getInt("Loaded"), 7);
    EXPECT_EQ(g.prefs().getInt("Coins"), kStartScore);
    // The stored sum and the label on the top bar are checked apart, since one could be right
    // without the other.
    EXPECT_EQ(g.coinsShown(), kStartScore);
    EXPECT_EQ(g.prefs().getInt("Car0"), 3);
    EXPECT_EQ(g.prefs().getInt("Level0"), 3);
    EXPECT_EQ(g.prefs().getInt("ShowDistance"), 3);
    EXPECT_FLOAT_EQ(g.prefs().getFloat("EngineVolume"), 0.74f);
    // Back from the hub: loaded twice again, and no second gift.
    ASSERT_TRUE(g.h.load("Main_Selection"));
    g.h.step(2);
    // Loading the hub was counted too, so the count starts again from zero for the second entry.
    g.loads = 0;
    ASSERT_TRUE(g.enter());
    EXPECT_EQ(g.loads, 2);
    // A gift on each entry would make this 2000.
    EXPECT_EQ(g.prefs().getInt("Coins"), kStartScore);
}

TEST_F(GarageTest, BuyingACarWithExactlyItsPriceLeavesNothingAndUnlocksIt) {
    // The edge case of buying: 200 coins against a price of 200 must be enough and leave 0, so the
    // price check has to allow equality.
    returning(200);  // car 1's price
    ASSERT_TRUE(g.enter());
    g.tap("Canvas/MainMenu/btnPlay");
    g.tap(std::string(kCarPicker) + "/btnNext");
    ASSERT_EQ(picker(kCarPicker).shownItem(), 1);
    // CarID follows the car on show, even a locked one. SelectedCar is a separate key, written
    // only when an owned car is chosen.
    EXPECT_EQ(g.prefs().getInt("CarID"), 1);
    EXPECT_TRUE(g.shown(std::string(kCarPicker) + "/Lock"));
    EXPECT_EQ(g.text(std::string(kCarPicker) + "/Lock/PriceTag/Price"), "200");
    g.tap(std::string(kCarPicker) + "/Lock/btnBuy");
    EXPECT_EQ(g.prefs().getInt("Coins"), 0);
    EXPECT_EQ(g.prefs().getInt("Car1"), 3);
    EXPECT_FALSE(g.shown(std::string(kCarPicker) + "/Lock"));
    EXPECT_EQ(g.coinsShown(), 0);

    // The next one costs more than is left: the shop, and nothing bought.
    g.tap(std::string(kCarPicker) + "/btnNext");
    // With 0 coins left car 2 can't be paid, so the tap has to open the shop and leave both its
    // key and the coins alone.
    g.tap(std::string(kCarPicker) + "/Lock/btnBuy");
    EXPECT_TRUE(g.shown("Canvas/Shop"));
    EXPECT_EQ(g.prefs().getInt("Car2"), 0);
    EXPECT_EQ(g.prefs().getInt("Coins"), 0);
    g.h.key(Key::Escape);
    g.h.step(2);
    EXPECT_FALSE(g.shown("Canvas/Shop")) << "the back key closes the shop";
    // One press closes the shop only; the picker it was opened from must still be there.
    EXPECT_TRUE(g.shown(kCarPicker));
}

TEST_F(GarageTest, ChoosingALockedItemSoundsWrongAndStaysOnThePicker) {
    returning(0);
    ASSERT_TRUE(g.enter());
    g.tap("Canvas/MainMenu/btnPlay");
    g.tap(std::string(kCarPicker) + "/btnNext");
    // Waits out the sound of the taps so far, so the clip checked below belongs to the refused
    // choice.
    quiet();
    g.tap(std::string(kCarPicker) + "/btnSelect");
    EXPECT_TRUE(sounds().holds(*picker(kCarPicker).errorClip));
    EXPECT_TRUE(g.shown(kCarPicker));
    EXPECT_FALSE(g.shown(kLevelPicker));
    // hasKey is needed here: getInt would give 0 for a missing key, which is also the number of
    // the first car.
    EXPECT_FALSE(g.prefs().hasKey("SelectedCar"));
    // Back to the owned first car: chosen, and on to the levels.
    g.tap(std::string(kCarPicker) + "/btnPrev");
    g.tap(std::string(kCarPicker) + "/btnSelect");
    EXPECT_FALSE(g.shown(kCarPicker));
    EXPECT_TRUE(g.shown(kLevelPicker));
    // The default of -1 tells car 0 being stored from nothing being stored at all.
    EXPECT_EQ(g.prefs().getInt("SelectedCar", -1), 0);
}

TEST_F(GarageTest, ThePickerLaysOutTheStoredItemsNeighboursAndStepsBothWays) {
    returning(0);
    // Cars count from 0, so 21 is the last of 22. It is stored before entering because the picker
    // opens on the stored item.
    g.prefs().setInt("CarID", 21);  // the last car
    ASSERT_TRUE(g.enter());
    g.tap("Canvas/MainMenu/btnPlay");
    ItemSelect& p = picker(kCarPicker);
    // The three images stay the same objects while the picker steps; only their sprites and
    // colours change, so the pointers hold for the whole test.
    auto* next = g.h.component<Image>(std::string(kCarPicker) + "/Next");
    auto* prev = g.h.component<Image>(std::string(kCarPicker) + "/Prev");
    auto* current = g.h.component<Image>(std::string(kCarPicker) + "/Current");
    EXPECT_EQ(p.shownItem(), 21);
    // The empty neighbour is hidden by its alpha, not by switching the object off, so the alpha
    // must come back to 1 once there is a next car again.
    EXPECT_EQ(next->color.a, 0) << "nothing after the last car";
    EXPECT_EQ(prev->sprite, p.itemIcons[20]);
    EXPECT_EQ(current->sprite, p.itemIcons[21]);
    // A step at the end must neither wrap round to car 0 nor run past the icon list.
    g.tap(std::string(kCarPicker) + "/btnNext");
    EXPECT_EQ(p.shownItem(), 21) << "no step past the last";
    g.tap(std::string(kCarPicker) + "/btnPrev");
    EXPECT_EQ(p.shownItem(), 20);
    EXPECT_EQ(next->color.a, 1);
    EXPECT_EQ(next->sprite, p.itemIcons[21]);
    // Each step plays the other state, whichever way.
    auto* animator = g.h.component<Animator>(std::string(kCarPicker) + "/Current");
    // Which state comes first doesn't matter, so the test notes the present one and expects the
    // other after a single step.
    const bool wasNext = animator->isInState("Next");
    g.tap(std::string(kCarPicker) + "/btnPrev");
    // Two frames on top of those in tap() give the animator time to change state.
    g.h.step(2);
    EXPECT_EQ(animator->isInState("Next"), !wasNext);
}

TEST_F(GarageTest, BuyingALevelInTheGridByTheCentredItem) {
    returning(100);  // level 1's price
    ASSERT_TRUE(g.enter());
    g.tap("Canvas/MainMenu/btnPlay");
    g.tap(std::string(kCarPicker) + "/btnSelect");
    g.tap(std::string(kLevelPicker) + "/btnGrid");
    ASSERT_TRUE(g.shown("Canvas/LevelGrid"));
    // Level 3's tag is read as well as level 1's price being paid, which shows that items carry
    // their own prices: 300 here against 100.
    EXPECT_EQ(g.text("Canvas/LevelGrid/View/Content/Level3/Lock/PriceTag/Price"), "300");
    // A swipe brings level 1 into the middle frame.
    const Vec2 from = g.screenOf("Canvas/LevelGrid/View/Content/Level1");
    const Vec2 to = g.screenOf("Canvas/LevelGrid/Center");
    // The finger stays down at the end of the drag; pointerUp below lifts it after the hold.
    g.h.drag(from, to, 20, false);
    g.h.step(10);  // held still, so the row does not fly on
    g.h.pointerUp(to);
    // Time for the row to come to rest, since id is the item in the middle and changes as the row
    // moves.
    g.h.runFor(1);
    auto* grid = g.h.component<LevelSelect>("Canvas/LevelGrid");
    EXPECT_EQ(grid->id, 1);
    // tap() works out the screen place anew, so it hits level 1 where the swipe left it. Tapping
    // the centred locked item buys it: 100 - 100 leaves 0.
    g.tap("Canvas/LevelGrid/View/Content/Level1");
    EXPECT_EQ(g.prefs().getInt("Level1"), 3);
    EXPECT_EQ(g.prefs().getInt("Coins"), 0);
    EXPECT_FALSE(g.shown("Canvas/LevelGrid/View/Content/Level1/Lock"));
    // Owned now: the choose button takes it and goes on to the upgrades.
    g.tap("Canvas/LevelGrid/btnSelect");
    EXPECT_EQ(g.prefs().getInt("SelectedLevel"), 1);
    EXPECT_TRUE(g.shown(kUpgrade));
}

TEST_F(GarageTest, UpgradeStepsAreBoughtUntilCompletedAndNeverOnCredit) {
    returning(100);                      // the first engine step's price
    // toUpgrades() goes on with car 0 here, and the screen reads the steps from the keys ending in
    // 0.
    g.prefs().setInt("Suspension0", 5);  // its last step
    g.prefs().setInt("Speed0", 2);
    ASSERT_TRUE(g.enter());
    toUpgrades();
    const std::string up = kUpgrade;
    // The price shown is for the next step, not the one reached: the engine at step 0 asks 100 and
    // at step 1 asks 200, the speed at step 2 asks 400.
    EXPECT_EQ(g.text(up + "/Engine/StepTXT"), "Level: 0 / 5");
    EXPECT_EQ(g.text(up + "/Engine/PriceTag/PriceTXT"), "100 $");
    EXPECT_EQ(g.text(up + "/Speed/StepTXT"), "Level: 2 / 5");
    EXPECT_EQ(g.text(up + "/Speed/PriceTag/PriceTXT"), "400 $");
    EXPECT_EQ(g.text(up + "/Suspension/PriceTag/PriceTXT"), "Completed");

    g.tap(up + "/Engine/btnBuy");
    EXPECT_EQ(g.prefs().getInt("Engine0"), 1);
    EXPECT_EQ(g.prefs().getInt("Coins"), 0);
    // The text is compared exactly: after a purchase the label has a space before its colon, while
    // the one set on opening the screen has none.
    EXPECT_EQ(g.text(up + "/Engine/StepTXT"), "Level : 1 / 5");
    EXPECT_EQ(g.text(up + "/Engine/PriceTag/PriceTXT"), "200 $");
    EXPECT_EQ(g.coinsShown(), 0);
    EXPECT_TRUE(sounds().holds(*g.h.component<Upgrade>(up)->Buy));

    // Plenty of coins, so that a refusal can only come from the upgrade being complete and not
    // from the price.
    g.prefs().setInt("Coins", 5000);
    g.tap(up + "/Suspension/btnBuy");
    EXPECT_EQ(g.prefs().getInt("Suspension0"), 5) << "the last step does nothing";
    EXPECT_EQ(g.prefs().getInt("Coins"), 5000);
    EXPECT_FALSE(g.shown("Canvas/Shop"));

    // One coin short of the 400 that the third speed step costs.
    g.prefs().setInt("Coins", 399);
    quiet();
    g.tap(up + "/Speed/btnBuy");
    EXPECT_TRUE(g.shown("Canvas/Shop"));
    EXPECT_TRUE(sounds().holds(*g.h.component<Upgrade>(up)->Caution));
    EXPECT_EQ(g.prefs().getInt("Speed0"), 2);
    EXPECT_EQ(g.prefs().getInt("Coins"), 399);
    // The refused purchase left the label as it was on opening.
    EXPECT_EQ(g.text(up + "/Speed/StepTXT"), "Level: 2 / 5");
}

TEST_F(GarageTest, StartLoadsTheChosenLevelWithTheChosenCar) {
    returning(0);
    // The car and the level must be both owned and on show: toUpgrades() takes the items shown,
    // and the pickers let only owned ones through.
    g.prefs().setInt("Car4", 3);
    g.prefs().setInt("CarID", 4);
    g.prefs().setInt("Level3", 3);
    g.prefs().setInt("LevelID", 3);
    ASSERT_TRUE(g.enter());
    toUpgrades();
    // Uses the harness's tap, not the garage's, which runs two more frames: the loading screen has
    // to be seen before the level replaces the menu.
    g.h.tap(g.screenOf(std::string(kUpgrade) + "/btnStart"));
    EXPECT_TRUE(g.shown("Canvas/Loading"));
    EXPECT_FALSE(g.shown(kUpgrade));
    ASSERT_TRUE(g.h.runUntil([&] { return g.e().scenes().activeSceneName() == "Level3"; }, 5));
    EXPECT_EQ(g.prefs().getInt("SelectedCar"), 4);
    EXPECT_EQ(g.prefs().getInt("SelectedLevel"), 3);
    // The drive scene reads its car from this key, the one that Drive::load() sets in the drive
    // fixture.
    EXPECT_EQ(g.prefs().getInt("selectv"), 4) << "the drive takes the garage's car";
}

TEST_F(GarageTest, EveryLevelOnSaleHasItsScene) {
    // No returning() here: the first entry itself gives car 0, which is enough to reach the level
    // picker.
    ASSERT_TRUE(g.enter());
    g.tap("Canvas/MainMenu/btnPlay");
    g.tap(std::string(kCarPicker) + "/btnSelect");
    // The icon list is the list of levels on sale, so a new icon without a registered scene
    // "Level" plus its number fails here, and the message names that number.
    const size_t levels = picker(kLevelPicker).itemIcons.size();
    EXPECT_GE(levels, 2u);
    for (size_t n = 0; n < levels; ++n)
        EXPECT_TRUE(g.e().scenes().hasScene("Level" + std::to_string(n))) << n;
}

TEST_F(GarageTest, SettingsStoreWhatTheChildSets) {
    returning(0);
    // Stored levels map to labels: 5 shows as "High" and 3 as "Medium", while 1 has no label of
    // its own.
    g.prefs().setInt("Quality", 5);
    ASSERT_TRUE(g.enter());
    g.tap("Canvas/TopBar/btnSettings");
    const std::string w = "Canvas/Settings/Window";
    ASSERT_TRUE(g.shown(w));
    EXPECT_EQ(g.text(w + "/Quality/Current/Label"), "High");
    // The test stores no resolution, so this is the panel's default label.
    EXPECT_EQ(g.text(w + "/Resolution/Current/Label"), "500");
    g.tap(w + "/Resolution/btn720P");
    EXPECT_EQ(g.prefs().getInt("Resolution"), 1);
    EXPECT_EQ(g.text(w + "/Resolution/Current/Label"), "720P");
    g.tap(w + "/Quality/btnMedium");
    EXPECT_EQ(g.prefs().getInt("Quality"), 3);
    // The pref is what is remembered and qualityLevel is what is in force; a button has to change
    // both.
    EXPECT_EQ(g.e().services().qualityLevel, 3);
    EXPECT_EQ(g.text(w + "/Quality/Current/Label"), "Medium");
    // A level without a name is applied, and the label stays.
    g.h.component<SettingsMenu>("Canvas/Settings")->SetQualityLevel(1);
    EXPECT_EQ(g.e().services().qualityLevel, 1);
    EXPECT_EQ(g.prefs().getInt("Quality"), 1);
    EXPECT_EQ(g.text(w + "/Quality/Current/Label"), "Medium");

    // The switch is stored at the end of the frame it was flipped in, as 3 or 0.
    auto* toggle = g.h.component<Toggle>(w + "/ShowDistance");
    toggle->setIsOn(false);  // tells the panel, as a tap would
    EXPECT_EQ(g.prefs().getInt("ShowDistance"), 3) << "not yet";
    g.h.step();
    EXPECT_EQ(g.prefs().getInt("ShowDistance"), 0);
    // The tap flips the switch back on, and the frames tap() runs are enough to store it.
    g.tap(w + "/ShowDistance");
    EXPECT_EQ(g.prefs().getInt("ShowDistance"), 3);

    auto* music = g.h.component<Slider>(w + "/MusicVolume");
    g.tap(w + "/MusicVolume");  // the middle of the bar
    // Compared with the slider's own value, so the test need not know exactly where on the bar the
    // tap lands. The bound below rules out a bar left near its full end.
    EXPECT_NEAR(g.prefs().getFloat("MusicVolume"), music->value(), 1e-6);
    EXPECT_LT(music->value(), 0.9f);

    g.h.key(Key::Escape);
    g.h.step(2);
    EXPECT_FALSE(g.shown("Canvas/Settings"));
}

// Runs the same code and key first with both switches off, then on, so the difference comes from
// the switches alone.
TEST_F(GarageTest, DeveloperCodesAndKeyWorkOnlyWhenSwitchedOn) {
    returning(0);
    ASSERT_TRUE(g.enter());
    g.tap("Canvas/TopBar/btnSettings");
    auto* settings = g.h.component<SettingsMenu>("Canvas/Settings");
    ASSERT_NE(settings, nullptr);
    SettingsMenu& menu = *settings;
    TextField& box = *menu.cheatBox;
    auto& tools = *g.h.component<MenuTools>("Garage");
    EXPECT_FALSE(box.object().activeInHierarchy()) << "no code box for a child";
    // Text is set and EnterCheat called directly, past the hidden box, so this proves that the
    // code itself is refused and not just out of reach.
    box.setText(menu.codes.coins10000);
    menu.EnterCheat();
    g.h.key(tools.developerKey);
    g.h.step(2);
    EXPECT_EQ(g.prefs().getInt("Coins"), 0) << "codes and key are off";

    menu.activateCheats = true;
    tools.developerKeyOn = true;
    // One code to enter, the pref to read afterwards and the value it must then have.
    struct Case {
        std::string text;
        const char* key;
        int value;
    };
    // The order matters because the coins carry over: 0 + 10000 = 10000, then + 1000000 = 1010000,
    // and the code with a space added must leave that unchanged. The code lists count from 0 but
    // open the item one higher: level[6] gives Level7 and car[9] gives Car10.
    const Case cases[] = {{menu.codes.coins10000, "Coins", 10000},
                          {menu.codes.coins1000000, "Coins", 1010000},
                          {menu.codes.coins10000 + " ", "Coins", 1010000},  // whole texts only
                          {menu.codes.level[6], "Level7", 3},
                          {menu.codes.car[9], "Car10", 3},
                          {menu.codes.allLevels, "Level99", 3},
                          {menu.codes.allCars, "Car42", 3},
                          {"", "Coins", 1010000}};
    for (const Case& c : cases) {
        box.setText(c.text);
        menu.EnterCheat();
        EXPECT_EQ(g.prefs().getInt(c.key), c.value) << "code '" << c.text << "'";
    }
    // No single code above opened car 11, so its 3 can only come from the code for all cars.
    EXPECT_EQ(g.prefs().getInt("Car11"), 3) << "all cars";
    g.h.key(tools.developerKey);
    g.h.step(2);
    // The key adds to the coins and doesn't replace them: 1010000 + 1000 = 1011000.
    EXPECT_EQ(g.prefs().getInt("Coins"), 1010000 + kStartScore);
    EXPECT_EQ(g.coinsShown(), 1010000 + kStartScore);
}

}  // namespace

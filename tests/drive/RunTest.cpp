// One run of the drive: the track's pick and label, the finish, the distance
// that never goes back, coins and fuel, the pause menu, the win menu and
// its doubling video.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ads/HouseAdNetwork.h"
#include "ads/HouseAdPlayer.h"
#include "content/scenes/drive/DriveScene.h"
#include "content/scenes/drive/Tracks.h"
#include "drive/BubbleLoad.h"
#include "drive/LevelComplete_Controller.h"
#include "drive/ScoreItem.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "tests/drive/DriveFixture.h"

namespace {

using namespace engine;

// Plays the drive scene through a test harness: taps, pedal presses and sudden shifts of the car
// go in, game time is run on, and the outcome is read back from the HUD, the stored balances, the
// run and the car. The fixture's tests begin with car 0 loaded and its pedals working, while tests
// that need a seed, a scene or a car number of their own build a drive themselves. Timing shapes
// the steps: a run counts as started about 2 s after loading, and many effects are looked for a
// frame or a short wait after their cause.
class Run : public ::testing::Test {
protected:
    drivetest::Drive d;
    void SetUp() override {
        ASSERT_TRUE(d.load(0, 1));
        d.h.runFor(0.4);  // the pedals find the car 0.3 s after the start
    }
    Slider& slider() { return *d.h.component<Slider>("HUD/DistanceSlider"); }
    std::string distance() { return d.text("HUD/Distance/DistanceTXT"); }
    bool shown(const std::string& path) {
        // An object that is not found and one that is switched off, itself or through a parent,
        // both count as not shown.
        Object* o = d.h.find(path);
        return o && o->activeInHierarchy();
    }
    // The first item of a kind on the track not yet taken, moved onto the car.
    ScoreItem& bringToCar(const std::string& name) {
        ScoreItem* item = nullptr;
        // The loop runs on to the end, and the test for a still empty item is what keeps the first
        // match. Skipping fading items lets a second call for the same name return a fresh one.
        // The name must still have an item on the track, because the result is used right after a
        // check that does not leave the function.
        for (ScoreItem* i : d.e().scene().findObjectsOfType<ScoreItem>())
            if (i->object().name() == name && !i->fading() && !item) item = i;
        EXPECT_NE(item, nullptr) << name;
        item->transform().setPosition(d.car().transform().position());
        return *item;
    }
};

TEST(RunPick, TheLabelAndTheFinishFollowThePick) {
    // The run's lengths for the three picks, with pick 1 drawn.
    drivetest::Drive d;
    // The builder makes the normal drive and then puts in three lengths that all differ, so the
    // label and the target show which pick was used. Index 1 holds 500.
    d.h.engine().scenes().registerScene("Lengths", [](Engine& e) {
        content::drive::buildDriveScene(e);
        e.scene().findObjectOfType<Active_Level>(true)->LevelDistance = {300, 500, 700};
    });
    Active_Level* level = nullptr;
    // The pick follows from the random seed, so the seed is set before each load and the loop goes
    // on until pick 1 comes up, with 39 tries at most. The level is looked up again after each
    // load because the new scene has its own.
    for (uint32_t seed = 1; seed < 40 && !(level && level->pick() == 1); ++seed) {
        d.e().random().seed(seed);
        ASSERT_TRUE(d.h.load("Lengths"));
        level = d.e().scene().findObjectOfType<Active_Level>();
    }
    ASSERT_EQ(level->pick(), 1);
    EXPECT_EQ(level->trackName(), "Level_1");
    EXPECT_NE(d.h.find("Level_1"), nullptr);
    EXPECT_EQ(d.h.find("Level_2"), nullptr) << "one track is put down";
    EXPECT_EQ(d.h.component<Text>("HUD/LevelText")->text, "Testing Drive 500 Meter");
    // The target lies 15 past the length on the label: 500 + 15 = 515. The run is already finished
    // past 500 + 10 = 510, as the shifts below show.
    EXPECT_EQ(d.run().targetDistance, 515);
    d.h.step();
    EXPECT_EQ(d.h.component<Slider>("HUD/DistanceSlider")->maxValue, 515);

    d.h.runFor(2.1);  // placed: the run counts from now
    ASSERT_TRUE(d.run().started());
    // The shift is the gap between the wanted place and the present one, so the car lands at
    // 509.5, half a unit before the line. The next shift of 1 takes it to 510.5, just over it.
    d.shift({509.5f - d.x(), 0});
    d.h.step();
    EXPECT_FALSE(d.run().finished());
    d.shift({1, 0});
    d.h.step();
    EXPECT_TRUE(d.run().finished()) << "past 510";
}

TEST(RunStart, AStoredCarNumberThatIsNoCarDrivesCarZeroWithOneWarning) {
    drivetest::Drive d;
    ASSERT_TRUE(d.load(40, 1));
    // The car's object hangs below a parent that carries the car's number, so the parent's name
    // tells which car was put on the track.
    EXPECT_EQ(d.car().object().parent()->name(), "DriveCar0");
    EXPECT_TRUE(d.h.log().contains("StartPoint: no drive car 40, driving car 0"));
}

TEST(RunPick, Level2IsPickedTwoTimesInThree) {
    drivetest::Drive d;
    int picks[3] = {};
    // The seeds are fixed, so the counts are the same on every run and the check below cannot fail
    // by chance. With 24 loads and three picks an even spread would be 8 each; at least 3 are
    // asked for.
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        d.e().random().seed(seed);
        ASSERT_TRUE(d.h.load("Level0"));
        auto* level = d.e().scene().findObjectOfType<Active_Level>();
        ++picks[level->pick()];
        // Picks 0 and 2 both lead to Level_2 and pick 1 alone to Level_1, which is where two in
        // three comes from.
        EXPECT_EQ(level->trackName(), level->pick() == 1 ? "Level_1" : "Level_2");
    }
    for (int n : picks) EXPECT_GT(n, 2) << "each pick comes up";
}

TEST_F(Run, TheFinishStopsTheCarAndTheWinMenuPaysItsReward) {
    using content::drive::kTrack1Length;
    EXPECT_EQ(d.h.component<Text>("HUD/LevelText")->text,
              "Testing Drive " + std::to_string(kTrack1Length) + " Meter");
    EXPECT_EQ(d.run().targetDistance, kTrack1Length + 15);
    d.press(drivetest::kGas);
    d.h.runFor(2.5);
    // Read after the first stretch of driving, so that whatever was collected up to here stays out
    // of the sum and the later difference is the win reward alone.
    const int coins = d.e().prefs().getInt("Coins");
    // This puts the car 8 past the track's length, 2 short of the finish at length + 10. The gas
    // is still held, so the car crosses the line by its own driving and not by the shift.
    d.shift({float(kTrack1Length) + 8 - d.x(), 0});
    d.h.runUntil([&] { return d.run().finished(); }, 3);
    ASSERT_TRUE(d.run().finished());
    EXPECT_GT(d.x(), kTrack1Length + 10);
    EXPECT_TRUE(d.h.component<AudioSource>("DriveSounds/Brake")->isPlaying());
    // The gas was never released, yet top speed and pedal input are both zero: the finish
    // overrides a held pedal.
    EXPECT_EQ(d.car().maxSpeed, 0);
    EXPECT_EQ(d.car().HoriTemp, 0);
    EXPECT_EQ(d.car().EngineSoundS->volume(), 0);
    EXPECT_FALSE(d.car().smoke->object().activeSelf());
    EXPECT_FALSE(d.car().wheelParticle->object().activeSelf());
    // The controls are looked at one frame after the finish, while the win menu must still be
    // hidden. It opens during the 3 s that follow.
    d.h.step();
    for (const char* control : {"HUD/btnGas", "HUD/btnBrake", "HUD/btnJump", "HUD/btnPause"})
        EXPECT_FALSE(shown(control)) << control << " goes at once";
    EXPECT_FALSE(shown("HUD/YouWin"));

    d.h.runFor(3);
    ASSERT_TRUE(shown("HUD/YouWin"));
    EXPECT_EQ(d.text("HUD/YouWin/Window/Reward/coin_textWin"), "50");
    EXPECT_EQ(d.e().prefs().getInt("Coins"), coins + 50) << "the reward shown is paid";
    d.h.runFor(2);
    EXPECT_EQ(LevelComplete_Controller::instance->Sec, 2) << "seconds the menu has been shown";

    d.tap("HUD/YouWin/Window/NextPulse/btnNext");
    ASSERT_TRUE(d.h.runUntil([&] { return d.e().scenes().activeSceneName() == "SelectCar"; }, 2));
}

// The win menu's video button plays a house clip; once it has played and
// is closed, the menu shows twice the reward, "Coins" grows by it once more
// and the button is spent.
TEST_F(Run, TheWatchedVideoDoublesTheWinRewardOnce) {
    // The test needs the concrete network type because it waits on its thread.
    auto* network = dynamic_cast<ads::HouseAdNetwork*>(ads::AdNetwork::of(d.e()));
    ASSERT_NE(network, nullptr) << "the drive makes sure of the ad service";
    // The network answers from its own thread; its answers act at the next frame.
    auto settle = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            network->waitIdle();
            d.h.step();
        }
    };
    d.shift({float(content::drive::kTrack1Length) + 8 - d.x(), 0});
    d.press(drivetest::kGas);
    // The fixture has run for just 0.4 s, so these 5 s must cover the rest of the start, the last
    // 2 units to the finish and the delay before the menu.
    ASSERT_TRUE(d.h.runUntil([&] { return shown("HUD/YouWin"); }, 5));
    settle(3);
    // Read with the menu open, when the first 50 are already paid, so the growth checked later
    // belongs to the video alone.
    const int coins = d.e().prefs().getInt("Coins");
    const char* video = "HUD/YouWin/Window/btnVideo";
    const char* win = "HUD/YouWin/Window/Reward/coin_textWin";

    d.tap(video);
    settle(1);
    auto* player = d.e().scene().findObjectOfType<ads::HouseAdPlayer>(true);
    ASSERT_TRUE(player && player->isPlaying());
    d.h.runFor(2);
    EXPECT_EQ(d.text(win), "50") << "nothing before the clip has played";
    // The limit follows the clip's own length with a second to spare, so a longer or shorter clip
    // needs no change here.
    ASSERT_TRUE(d.h.runUntil([&] { return player->hasPlayed(); }, player->clipLength + 1));
    d.h.step();  // the close button is laid out
    // The clip's screen is laid out in frame pixels.
    d.h.tap(d.h.find("HouseAd/Screen/btnClose")->transform().position().xy());
    settle(2);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(d.text(win), "100");
    // The menu goes from 50 to 100 but the balance grows by 50, since the first half was paid when
    // the menu opened.
    EXPECT_EQ(d.e().prefs().getInt("Coins"), coins + 50);
    EXPECT_EQ(d.text("HUD/Coins/CoinPlate/CoinTXT"), std::to_string(coins + 50));
    EXPECT_FALSE(d.h.component<Button>(video)->interactable);

    d.h.runFor(1.5);
    d.tap(video);  // spent: the tap asks for nothing
    settle(2);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(d.e().prefs().getInt("Coins"), coins + 50);
    EXPECT_EQ(d.text(win), "100");
}

TEST_F(Run, TheDistanceNeverGoesBack) {
    d.press(drivetest::kGas);
    d.h.runFor(4);
    d.release(drivetest::kGas);
    d.press(drivetest::kBrake);
    // The gas is released before the brake is pressed, and the wait ends at the first frame with a
    // negative speed. The car is then at its furthest point, so the distance read next is the
    // largest of the run.
    ASSERT_TRUE(d.h.runUntil([&] { return d.body().velocity().x < 0; }, 8)) << "the car turns back";
    const std::string furthest = distance();
    const float value = slider().value();
    // The text is the slider's value with the fraction cut off, not rounded: 57.8 would read 57.
    EXPECT_EQ(furthest, std::to_string(int(value))) << "text and slider show the same";
    // The car must have come at least 10 from its start, or a distance that never moved would pass
    // the checks below too.
    EXPECT_GT(value, content::drive::kStartX + 10);
    // Slider and car share the same x scale, so this waits until the car is more than 3 behind the
    // value shown.
    ASSERT_TRUE(d.h.runUntil([&] { return d.x() < value - 3; }, 8)) << "rolls back";
    EXPECT_EQ(distance(), furthest);
    EXPECT_EQ(slider().value(), value);
}

TEST_F(Run, ACoinIsPaidOnceToBothBalancesAndFuelPaysNothing) {
    // In the first 2 s too: the counter and the store take it at once.
    ASSERT_FALSE(d.run().started());
    const int coins = d.e().prefs().getInt("Coins"), score = d.e().prefs().getInt("Score");
    ScoreItem& coin = bringToCar("Coin50");
    d.h.step(2);
    ASSERT_TRUE(coin.fading());
    EXPECT_EQ(d.e().prefs().getInt("Coins"), coins + 50);
    EXPECT_EQ(d.e().prefs().getInt("Score"), score + 50);
    EXPECT_EQ(d.text("HUD/Coins/CoinPlate/CoinTXT"), std::to_string(coins + 50));
    EXPECT_TRUE(d.h.component<AudioSource>("DriveSounds/Coin")->isPlaying());
    // Fading, it touches the car again: no second payment.
    coin.transform().setPosition(d.car().transform().position() + Vec3{0, 8, 0});
    d.h.step(2);
    coin.transform().setPosition(d.car().transform().position());
    d.h.step(2);
    EXPECT_EQ(d.e().prefs().getInt("Coins"), coins + 50);
    EXPECT_EQ(d.e().prefs().getInt("Score"), score + 50);

    // Balances at the end of int stay there instead of wrapping negative.
    d.e().prefs().setInt("Score", INT_MAX - 10);
    ScoreItem& rich = bringToCar("Coin50");
    d.h.step(2);
    ASSERT_TRUE(rich.fading());
    EXPECT_EQ(d.e().prefs().getInt("Score"), INT_MAX);
    // The score is put back to its value after the first coin, so the fuel check can compare with
    // it. The coin balance is left alone and now holds two coins, hence the + 100 below.
    d.e().prefs().setInt("Score", score + 50);

    // A handle is kept instead of a reference because the item is gone once it has faded, and the
    // handle then tests false.
    Handle<ScoreItem> fuel = &bringToCar("Fuel");
    d.h.step(2);
    ASSERT_TRUE(fuel->fading());
    EXPECT_EQ(d.e().prefs().getInt("Coins"), coins + 100);
    EXPECT_EQ(d.e().prefs().getInt("Score"), score + 50);
    d.h.runFor(1);
    EXPECT_FALSE(fuel) << "faded away";
}

TEST_F(Run, PauseFreezesTheGameAndEveryWayOutRestoresTheTimeScale) {
    d.press(drivetest::kGas);
    d.h.runFor(1);
    d.release(drivetest::kGas);
    d.tap("HUD/btnPause");
    EXPECT_EQ(d.e().time().timeScale, 0);
    EXPECT_TRUE(shown("HUD/PauseMenu"));
    EXPECT_FALSE(d.car().EngineSoundS->enabled());
    const float x = d.x();
    // The physics step count is compared as well as the position, because a car at rest would keep
    // its place even with physics running.
    const long long steps = d.e().time().physicsStepCount;
    d.h.runFor(0.5);  // game time stands: these are frames
    d.h.step(30);
    EXPECT_EQ(d.x(), x);
    EXPECT_EQ(d.e().time().physicsStepCount, steps);
    d.press(drivetest::kGas);  // the menu covers the pedals
    d.release(drivetest::kGas);
    EXPECT_EQ(d.car().HoriTemp, 0);

    d.tap("HUD/PauseMenu/Window/btnResume");
    EXPECT_EQ(d.e().time().timeScale, 1);
    EXPECT_FALSE(shown("HUD/PauseMenu"));
    EXPECT_TRUE(d.car().EngineSoundS->enabled());
    EXPECT_TRUE(d.car().EngineSoundS->isPlaying());

    for (const auto& [button, scene] :
         {std::pair{"btnRetry", "Level0"}, std::pair{"btnExit", "Main_Selection"}}) {
        ASSERT_TRUE(d.load(0, 1));
        d.tap("HUD/btnPause");
        ASSERT_EQ(d.e().time().timeScale, 0);
        int loads = 0;
        // Registered after the load above, so the counter sees just the load that the button
        // causes.
        const int id = d.e().scenes().onSceneLoaded([&](const std::string&) { ++loads; });
        d.tap(std::string("HUD/PauseMenu/Window/") + button);
        EXPECT_EQ(d.e().time().timeScale, 1) << button << " first puts the time scale back";
        d.h.runFor(0.2);
        EXPECT_EQ(loads, 0) << "the press shows for 0.3 s";
        ASSERT_TRUE(d.h.runUntil([&] { return loads > 0; }, 1)) << button;
        EXPECT_EQ(d.e().scenes().activeSceneName(), scene);
        // The callback holds a reference to a counter that ends with this pass of the loop, so it
        // must be removed before the next pass loads a scene.
        d.e().scenes().removeSceneLoaded(id);
    }
}

TEST_F(Run, TheBackKeyPausesAndGoesOnAgainAlsoAfterTheButtonAndARetry) {
    d.h.key(Key::Escape);
    EXPECT_EQ(d.e().time().timeScale, 0);
    EXPECT_TRUE(shown("HUD/PauseMenu"));
    EXPECT_FALSE(d.car().EngineSoundS->enabled());
    d.h.runFor(2.1);  // the key rests 2 s after a press, paused or not
    d.h.key(Key::Escape);
    EXPECT_EQ(d.e().time().timeScale, 1);
    EXPECT_FALSE(shown("HUD/PauseMenu"));
    EXPECT_TRUE(d.car().EngineSoundS->enabled());

    // Paused by the button, the key goes on; a reloaded drive answers it too.
    d.h.runFor(2.1);
    // Pausing by the button does not start the key's 2 s rest, so the key is answered right after
    // it. The wait above is for the key press before.
    d.tap("HUD/btnPause");
    d.h.key(Key::Escape);
    EXPECT_EQ(d.e().time().timeScale, 1);
    EXPECT_FALSE(shown("HUD/PauseMenu"));
    ASSERT_TRUE(d.load(0, 1));
    d.h.runFor(2.1);
    d.h.key(Key::Escape);
    EXPECT_EQ(d.e().time().timeScale, 0);
    EXPECT_TRUE(shown("HUD/PauseMenu"));
}

}  // namespace

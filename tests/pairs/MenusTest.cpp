// The screens around the pairs board played by taps and keys: the title, the
// game's menu, the mission list, the level table with its locks and stars,
// how to play, the options with the volume sliders and the reset dialog, the
// back key of every screen, leaving the application, and the sound holder.
#include <string>
#include <vector>

#include "PairsFixture.h"
#include "content/scenes/pairs/PairsKit.h"
#include "pairs/AudioSources.h"
#include "pairs/LevelsManager.h"
#include "pairs/LevelsTable.h"
#include "pairs/Mission.h"
#include "pairs/TableLevel.h"
#include "pairs/UIEvents.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/EscapeButtonManager.h"

using namespace engine;

namespace {

// Screen-level helpers on top of the pairs fixture. `open` jumps to a screen by loading it, while
// `reach` waits for a change that the game makes itself after a tap or a key, so a test that mixes
// them shows which steps are setup and which are checked.
class Menus : public PairsFixture {
protected:
    // Until the screen is there and has been shown once.
    bool reach(const std::string& name, double seconds = 1) {
        // A tap that leads nowhere gives false after `seconds` instead of hanging, and the extra
        // step is taken only once the name has matched.
        if (!h.runUntil([&] { return scene() == name; }, seconds)) return false;
        h.step();
        return true;
    }
    void open(const std::string& name) {
        // A failed ASSERT leaves this helper but not the test that called it, so the test runs on
        // with whatever scene is active.
        ASSERT_TRUE(h.load(name)) << name;
        h.step();
    }
    // Index 0 is the music and index 1 the effects. The holder must exist by now, so a screen of
    // the pairs game has to be opened first.
    AudioSource& source(size_t i) { return *AudioSources::instance->audioSources.at(i); }
    bool bubbling() {
        // The clip's name is compared because the effects source playing is not enough: it could
        // be another sound. The answer holds for this moment, so ask right after the tap, before
        // time runs on.
        AudioSource& effects = source(1);
        return effects.isPlaying() && effects.clip() && effects.clip()->name() == "water_bubble";
    }
    std::string text(const std::string& path) { return h.component<Text>(path)->text; }
    // The stars an entry shows, "+" lit and "-" not: "++-".
    std::string starsOf(const std::string& entry) {
        // Whatever is not the table's lit sprite counts as "-". The table itself is looked up, so
        // the level screen has to be open.
        const auto on = h.component<LevelsTable>("LevelsTable")->starOn;
        std::string out;
        for (const char* star : {"FirstStar", "SecondStar", "ThirdStar"})
            out += h.component<Image>(entry + "/Stars/" + star)->sprite == on ? '+' : '-';
        return out;
    }
    // Mission 1's progress, as a child who has won levels 1 and 2 would have it.
    void winFirstLevels(StarsNumber first, StarsNumber second) {
        // A reference into the data the game holds, so the edits below change it in memory before
        // the save copies it to the file. Mission 1 must already be loaded, since the result of
        // the search is used unchecked. A mission list already on show is not redrawn by this.
        auto& levels = DataManager::FindMissionDataById(1, &data().filterdMissionsData)->levelsData;
        levels[0].starsNumber = first;
        levels[1].isLocked = false;
        levels[1].starsNumber = second;
        data().SaveMissionsToFile(&data().filterdMissionsData);
    }
    Vec2 screenOf(Vec3 world) { return Camera::main(e())->worldToScreen(world).xy(); }
    // Drags a volume slider's knob to a point along it (0 left end, 1 right end).
    void slide(const std::string& slider, float to) {
        Object& o = *h.find(slider);
        const Vec3 middle = o.transform().position();
        // 1000 canvas units are 10 world units here, so half the track is 5.
        const Vec3 half{5, 0, 0};  // the track is 1000 canvas units wide
        // The drag starts at the knob, wherever the present volume has put it, and ends on the
        // track: `to` 0 gives middle - 5, 0.5 gives middle - 5 + 5 = middle, and 1 gives middle +
        // 5.
        h.drag(screenOf(h.find(slider + "/Handle Slide Area/Handle")->transform().position()),
               screenOf(middle - half + half * (2 * to)));
    }
};

TEST_F(Menus, TheTitleOpensTheGamesMenuByItself) {
    open("PairsLogo");
    // Still the title after 2.8 seconds and gone within half a second more, which brackets the
    // moment of change from both sides.
    h.runFor(2.8);
    EXPECT_EQ(scene(), "PairsLogo");
    EXPECT_TRUE(reach("Main", 0.5));
}

TEST_F(Menus, EveryButtonBubblesAndLeadsToItsScreen) {
    struct Case {
        const char* from;
        const char* button;
        const char* to;
    };
    const Case cases[] = {
        {"Main", "PlayButton", "Missions"},      {"Main", "HowToPlayButton", "HowToPlay"},
        {"Main", "OptionsButton", "Options"},    {"Main", "HomeButton", "Mini_GamesSelection"},
        {"Missions", "ReturnButton", "Main"},    {"Missions", "HomeButton", "Mini_GamesSelection"},
        {"HowToPlay", "PlayButton", "Missions"}, {"HowToPlay", "ReturnButton", "Main"},
        {"Options", "ReturnButton", "Main"}};
    for (const Case& c : cases) {
        // Each row loads its own starting screen, so it does not depend on where the row before
        // ended.
        open(c.from);
        tap(c.button);
        // Asked before `reach`, which runs time on and may outlast the short sound.
        EXPECT_TRUE(bubbling()) << c.from << " " << c.button;
        EXPECT_TRUE(reach(c.to)) << c.from << " " << c.button << " leads to " << scene();
    }
}

TEST_F(Menus, TheBackKeyOfEveryScreenAndNeverTheAppWideOneToo) {
    open("Main_Selection");  // the app-wide back key's manager comes from the hub
    struct Case {
        const char* scene;
        const char* leadsTo;  // empty: the screen stays and asks whether to leave
    };
    const Case cases[] = {{"PairsLogo", "Mini_GamesSelection"},
                          {"Main", ""},
                          {"Missions", "Main"},
                          {"HowToPlay", "Main"},
                          {"Options", "Main"},
                          {"Game", "Levels"},
                          {"Levels", "Missions"}};
    for (const Case& c : cases) {
        open(c.scene);
        // An entry is added on each pass and the size expected below is still 1, so opening a
        // screen has to leave the stack empty, and the key must not take the new entry off.
        EscapeButtonManager::AddEscapeButonFunction("ExitGame", "");
        h.key(Key::Escape);
        EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.size(), 1u)
            << c.scene << ": the app-wide stack was left alone";
        // An empty string, not a null pointer, marks the screen that stays: its first character is
        // the terminator, which reads as false.
        if (*c.leadsTo) {
            EXPECT_TRUE(reach(c.leadsTo)) << c.scene << " went to " << scene();
        } else {
            // Time for the dialog and the shade to come in before they are looked for.
            h.runFor(0.5);
            EXPECT_EQ(scene(), c.scene);
            EXPECT_TRUE(shown("ExitConfirmDialog/Content"));
            EXPECT_TRUE(shown("BlackArea/Shade"));
        }
        EXPECT_FALSE(e().quitRequested()) << c.scene;
    }

    // A screen that would leave the application but has no dialog to ask with.
    h.build([](Engine& en) { content::pairs::addScreen(en, "Missions", true); });
    h.key(Key::Escape);
    h.runFor(0.2);
    // "Test" is the name of a scene built without one, so the key has neither changed the scene
    // nor quit.
    EXPECT_EQ(scene(), "Test");
    EXPECT_FALSE(e().quitRequested());
}

TEST_F(Menus, LeavingFromTheExitDialogKeepsTheStarsAndTheSettings) {
    // The list is opened first because winFirstLevels edits mission data that must already be in
    // memory.
    open("Missions");
    winFirstLevels(StarsNumber::THREE, StarsNumber::ONE);
    const auto saved = data().LoadMissionsFromFile();
    e().prefs().setInt("pop", 4);
    open("Main");

    h.key(Key::Escape);
    h.runFor(0.5);
    tap("ExitConfirmDialog/Content/NoButton");
    EXPECT_EQ(logCount("Exit Confirm Dialog : No button clicked"), 1);
    EXPECT_TRUE(bubbling());
    h.runFor(0.5);
    EXPECT_FALSE(shown("ExitConfirmDialog/Content"));
    EXPECT_FALSE(shown("BlackArea/Shade"));
    EXPECT_FALSE(e().quitRequested());

    // The same key again, to show that answering No leaves the dialog able to open a second time.
    h.key(Key::Escape);
    h.runFor(0.5);
    tap("ExitConfirmDialog/Content/YesButton");
    EXPECT_EQ(logCount("Exit Confirm Dialog : Yes button clicked"), 1);
    EXPECT_TRUE(e().quitRequested());
    {
        // A second Prefs on the same file reads what was really written, not what the running app
        // remembers. `quiet` is declared first so that it outlives the Prefs using it, and the
        // block closes both before the restart.
        Log quiet;
        Prefs onDisk((h.dataDir() / "prefs.sqlite3").string(), quiet);
        EXPECT_EQ(onDisk.getInt("pop"), 4) << "written before the app goes";
    }
    h.restart();
    open("Missions");
    // Two empty results would also compare equal, so the line below checks the content as well: 3
    // + 1 stars won, out of 6 levels with 3 stars each, reads "4/18".
    EXPECT_EQ(data().LoadMissionsFromFile(), saved);
    EXPECT_EQ(text("Mission-1/Score/StarsCount"), "4/18");
}

TEST_F(Menus, TheLevelTableShowsLocksNumbersAndStars) {
    open("Missions");
    winFirstLevels(StarsNumber::THREE, StarsNumber::ONE);
    open("Missions");  // the list shows what the file holds
    EXPECT_EQ(text("Mission-1/Score/StarsCount"), "4/18");
    tap("Mission-1");
    ASSERT_TRUE(reach("Levels"));
    h.step();
    EXPECT_EQ(text("TopTitle"), "Vroom Cars");
    // Fatal on purpose: the loop below indexes the list up to its sixth entry.
    ASSERT_EQ(LevelsTable::tableLevels.size(), 6u);
    for (int n = 1; n <= 6; ++n) {
        const std::string name = "Level-" + std::to_string(n);
        // IDs count from 1 and the list from 0, so Level-3 is entry 2.
        EXPECT_EQ(LevelsTable::tableLevels[size_t(n - 1)]->object().name(), name);
        EXPECT_EQ(LevelsTable::tableLevels[size_t(n - 1)]->ID, n);
        // winFirstLevels lifts the lock of level 2 and no other, so 3 to 6 stay shut although
        // level 2 has a star.
        const bool open = n <= 2;
        EXPECT_EQ(h.component<Button>(name)->interactable, open) << name;
        EXPECT_EQ(shown(name + "/Lock"), !open) << name;
        EXPECT_EQ(shown(name + "/Stars"), open) << name;
        EXPECT_EQ(shown(name + "/LevelTitle"), open) << name;
    }
    EXPECT_EQ(starsOf("Level-1"), "+++");
    EXPECT_EQ(starsOf("Level-2"), "+--");
    EXPECT_EQ(text("Level-2/LevelTitle"), "2");
    EXPECT_EQ(h.component<TableLevel>("Level-2")->starsNumber, StarsNumber::ONE);
    EXPECT_EQ(logCount("New levels have beeen created"), 1);

    tap("Level-3");  // locked: nothing happens
    h.runFor(0.3);
    EXPECT_EQ(scene(), "Levels");
    tap("Level-2");
    EXPECT_TRUE(bubbling());
    ASSERT_TRUE(reach("Game"));
    h.step();
    // The choice travels from the table to the board in this static, which outlives the change of
    // scene.
    EXPECT_EQ(LevelsTable::selectedLevelID, 2);
    EXPECT_EQ(text("Level"), "Level 2");
}

TEST_F(Menus, ALockedMissionOpensAllTheSame) {
    open("Missions");
    // The precondition of the test: with an open mission the rest would prove nothing about locks.
    ASSERT_TRUE(DataManager::FindMissionDataById(2, &data().filterdMissionsData)->isLocked);
    tap("Mission-2");
    ASSERT_TRUE(reach("Levels"));
    h.step();
    EXPECT_EQ(text("TopTitle"), "Wash Tools");
    EXPECT_EQ(LevelsTable::tableLevels.size(), 5u);
    EXPECT_TRUE(h.component<Button>("Level-1")->interactable);
}

TEST_F(Menus, AOneLevelMissionGoesThroughTheTableStraightToItsBoard) {
    // Mission 1 has the single 2 x 2 level. Its `singleLevel` flag is set by hand below, as
    // missions() fills in just the levels.
    missions({{level(2, 2)}, {level(2, 2), level(2, 2)}});
    h.component<Mission>("Mission-1")->levelsManagerComponent->singleLevel = true;
    // Mission 1 has no level 2, so a stale choice that got through would show in the checks on the
    // ID and the title.
    LevelsTable::selectedLevelID = 2;  // left from another mission
    Mission::Select(*h.component<Mission>("Mission-1"));
    open("Levels");
    ASSERT_TRUE(reach("Game"));
    h.step();
    EXPECT_EQ(LevelsTable::selectedLevelID, 1);
    EXPECT_EQ(text("Level"), "Level 1");
    EXPECT_EQ(GameManager1::gridCells.size(), 4u) << "the board has its level";
    h.key(Key::Escape);
    EXPECT_TRUE(reach("Missions")) << "its back key skips the table";
}

TEST_F(Menus, AMissionWithoutLevelsOrNoneChosenLeavesTheTableEmpty) {
    open("Levels");
    EXPECT_EQ(logCount("Make sure you selected a mission"), 1);
    EXPECT_TRUE(LevelsTable::tableLevels.empty());

    missions({{}});
    Mission::Select(*h.component<Mission>("Mission-1"));
    open("Levels");
    EXPECT_TRUE(LevelsTable::tableLevels.empty());
    // logCount searches every captured line, so the messages from the first opening, with no
    // mission chosen, are in this total too.
    EXPECT_EQ(logCount("There are no Levels in this Mission"), 2);
    EXPECT_EQ(h.find("Level-1"), nullptr);
}

TEST_F(Menus, TheResetAsksFirstAndTheListShowsItWhenOpenedAgain) {
    open("Missions");
    winFirstLevels(StarsNumber::THREE, StarsNumber::TWO);
    const auto before = data().LoadMissionsFromFile();
    open("Options");

    tap("ResetButton");
    EXPECT_TRUE(bubbling());
    h.runFor(0.5);
    EXPECT_TRUE(shown("ResetGameConfirmDialog/Content"));
    tap("ReturnButton");  // behind the dark overlay: out of reach
    // Long enough for a wrong change of screen to show itself.
    h.runFor(0.3);
    EXPECT_EQ(scene(), "Options");
    tap("ResetGameConfirmDialog/Content/NoButton");
    EXPECT_EQ(logCount("Reset Game Confirm Dialog : No button clicked"), 1);
    h.runFor(0.5);
    EXPECT_FALSE(shown("ResetGameConfirmDialog/Content"));
    EXPECT_FALSE(shown("BlackArea/Shade"));
    EXPECT_EQ(data().LoadMissionsFromFile(), before);

    tap("ResetButton");
    h.runFor(0.5);
    tap("ResetGameConfirmDialog/Content/YesButton");
    EXPECT_EQ(logCount("Game Data has been reset successfully"), 1);
    // Not const, because FindMissionDataById is handed a pointer to it. The ASSERT comes first as
    // the result may be empty.
    auto after = data().LoadMissionsFromFile();
    ASSERT_TRUE(after);
    EXPECT_EQ(DataManager::FindMissionDataById(1, &*after)->levelsData[0].starsNumber,
              StarsNumber::ZERO)
        << "the file is rewritten at once";
    EXPECT_EQ(data().filterdMissionsData[0].levelsData[0].starsNumber, StarsNumber::THREE)
        << "what the game holds changes when the list opens again";
    h.runFor(0.5);
    EXPECT_FALSE(shown("ResetGameConfirmDialog/Content"));

    tap("ReturnButton");
    ASSERT_TRUE(reach("Main"));
    tap("PlayButton");
    ASSERT_TRUE(reach("Missions"));
    h.step();
    // Going back by the real buttons makes the list load the file again, which replaces the three
    // stars still held in memory.
    EXPECT_EQ(text("Mission-1/Score/StarsCount"), "0/18");
}

TEST_F(Menus, TheVolumeSlidersMoveTheirOwnSourceForTheWholeRun) {
    open("Options");
    // These pointers belong to this visit to the screen. After leaving and coming back the sliders
    // are looked up afresh.
    auto* music = h.component<Slider>("MusicSlider");
    auto* effects = h.component<Slider>("EffectsSlider");
    EXPECT_FLOAT_EQ(music->value(), source(0).volume()) << "the screen opens on the volumes";
    EXPECT_FLOAT_EQ(effects->value(), 1);

    slide("MusicSlider", 0);
    // A drag ends on a screen position, not an exact value, hence the tolerance.
    EXPECT_NEAR(source(0).volume(), 0, 0.02f);
    EXPECT_FLOAT_EQ(source(1).volume(), 1) << "the effects stay";
    slide("EffectsSlider", 0.5f);
    EXPECT_NEAR(source(1).volume(), 0.5f, 0.02f);
    EXPECT_NEAR(source(0).volume(), 0, 0.02f);
    // The volumes actually reached, kept so that the comparisons after the return can be exact.
    const float musicVolume = source(0).volume(), effectsVolume = source(1).volume();

    tap("ReturnButton");
    ASSERT_TRUE(reach("Main"));
    tap("OptionsButton");
    ASSERT_TRUE(reach("Options"));
    h.step();
    EXPECT_FLOAT_EQ(h.component<Slider>("MusicSlider")->value(), musicVolume);
    EXPECT_FLOAT_EQ(h.component<Slider>("EffectsSlider")->value(), effectsVolume);
    EXPECT_FLOAT_EQ(source(1).volume(), effectsVolume);

    h.restart();
    open("Options");
    // The last run ended near 0 and 0.5, so volumes carried over would be noticed here.
    EXPECT_FLOAT_EQ(source(0).volume(), 0.4f) << "a new run starts on the usual volumes";
    EXPECT_FLOAT_EQ(source(1).volume(), 1);
}

TEST_F(Menus, OneSoundHolderWhoseMusicStaysInThePairsGame) {
    open("PairsLogo");
    // Kept to compare identity: a holder made anew by a later screen would have another address.
    AudioSources* holder = AudioSources::instance.get();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->object().name(), "AudioSources");
    for (const char* name : {"Main", "Missions", "Options", "HowToPlay", "Game"}) {
        open(name);
        EXPECT_EQ(AudioSources::instance.get(), holder) << name;
        EXPECT_EQ(e().scene().findObjectsOfType<AudioSources>().size(), 1u) << name;
        EXPECT_TRUE(source(0).isPlaying()) << "the music plays on in " << name;
    }
    open("Mini_GamesSelection");
    EXPECT_TRUE(source(0).isPaused()) << "the pairs music rests in the rest of the app";
    open("PairsLogo");
    EXPECT_TRUE(source(0).isPlaying());

    // A second holder, as a scene of its own might bring, goes at once.
    h.build([](Engine& en) {
        // It has the same name and type as the first, so nothing but the holder's own check can
        // tell them apart.
        Object& o = en.scene().createObject("AudioSources");
        o.addComponent<AudioSource>();
        o.addComponent<AudioSources>();
    });
    // The newcomer gets one step to go; if it stayed, the count below would be 2.
    h.step();
    EXPECT_EQ(AudioSources::instance.get(), holder);
    EXPECT_EQ(e().scene().findObjectsOfType<AudioSources>().size(), 1u);
}

TEST_F(Menus, EventsWithoutTheirObjectAreSkipped) {
    open("Main");
    UIEvents& events = *h.component<UIEvents>("UIEvents");
    events.MissionButtonEvent(nullptr);
    events.LevelButtonEvent(nullptr);
    EXPECT_EQ(logCount("Event parameter value is undefined"), 2);
    // Taken before the null events so that the exact comparison at the end shows none of them
    // touched the music.
    const float music = source(0).volume();
    events.ChangeMusicLevel(nullptr);
    events.ResetGameConfirmDialogEvent(nullptr);
    events.ExitConfirmDialogEvent(nullptr);
    events.ShowResetGameConfirmDialog();  // this screen has none: only the bubble
    h.runFor(0.3);
    EXPECT_EQ(source(0).volume(), music);
    EXPECT_EQ(scene(), "Main");
    EXPECT_FALSE(e().quitRequested());
}

}  // namespace

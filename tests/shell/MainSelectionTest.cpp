// The hub: the rate popup's one chance, the game buttons, and the menu
// manager's scene loading.
#include "ShellFixture.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/audio/AudioSource.h"
#include "shell/Main_Selection.h"
#include "shell/MenuManager.h"
#include "shell/SoundManager.h"

namespace {
// Visits of the main selection screen on which the rate popup showed.
std::vector<int> visitsWithPopup(engine::testing::Harness& h, int visits) {
    // Every visit is a run of its own: load the hub, step one frame, look for the popup, then
    // restart. The visit count lives in the stored preferences, which outlast the restart, so it
    // grows from run to run while the scene starts afresh. The numbers returned count from 1
    // within this call and match the stored count only if that began at 0.
    std::vector<int> shown;
    for (int visit = 1; visit <= visits; ++visit) {
        EXPECT_TRUE(h.load("Main_Selection"));
        h.step();
        engine::Object* popup = h.engine().scene().find("RateUs");
        // A popup that is not found and one that is there but inactive both count as not shown.
        if (popup && popup->activeInHierarchy()) shown.push_back(visit);
        h.restart();
    }
    return shown;
}
}  // namespace

TEST_F(ShellFixture, TheRatePopupComesOnTheEighthVisitOnly) {
    EXPECT_EQ(visitsWithPopup(h, 10), std::vector<int>{8});
    EXPECT_EQ(prefs().getInt("pop"), 10) << "every visit counts, without a cap";
}

TEST_F(ShellFixture, TheRatePopupNeverComesOnceTheStorePageWasOpened) {
    // Nine visits go one past the eighth, on which the popup would come if the page had not been
    // opened.
    prefs().setInt("rate", 1);
    EXPECT_EQ(visitsWithPopup(h, 9), std::vector<int>{});
}

TEST_F(ShellFixture, EachGameButtonLoadsItsSceneAMomentAfterThePress) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (Case c : {Case{"btnCarWash", "SelectCar"}, Case{"btnHillDrive", "Main_Menu"},
                   Case{"btnPairs", "PairsLogo"}, Case{"btnBalloons", "Balloons"}}) {
        ASSERT_TRUE(h.load("Main_Selection"));
        h.step();
        // Emptied for each button, so that the message looked for below cannot come from an
        // earlier one.
        h.log().clearCaptured();
        tap(c.button);
        EXPECT_TRUE(SoundManager::Instance()->ButtonClick->isPlaying()) << c.button;
        // The hub must still be open at 0.6 s and gone at 0.8 s, which places the delay between
        // the two. The click sound is checked before that, straight after the tap.
        h.runFor(0.6);
        EXPECT_EQ(scene(), "Main_Selection") << c.button;
        h.runFor(0.2);
        // Asks the engine which scenes it has, so a game added later moves to the first branch
        // without a change to the table.
        if (e().scenes().hasScene(c.scene)) {
            EXPECT_EQ(scene(), c.scene) << c.button;
        } else {
            // A game still to come: the engine says so and the hub stays.
            EXPECT_EQ(scene(), "Main_Selection") << c.button;
            EXPECT_TRUE(h.log().contains(std::string("'") + c.scene + "'")) << c.button;
        }
    }
}

TEST_F(ShellFixture, MenuManagerLoadsByNameAndSaysWhyItCannot) {
    ASSERT_TRUE(h.load("Main_Selection"));
    h.step();
    MenuManager* m = h.component<MenuManager>("Main_Selection");
    ASSERT_NE(m, nullptr);
    m->LoadScene("");
    m->LoadSceneAsync("");
    // Three frames give a load that was wrongly begun the time to show itself, the asynchronous
    // one included.
    h.step(3);
    EXPECT_EQ(scene(), "Main_Selection");
    int lines = 0;
    for (const auto& line : h.log().captured())
        if (line.text == "Can't load scene: Level name to set") ++lines;
    // One line from each of the two ways to load, so neither may refuse an empty name silently.
    EXPECT_EQ(lines, 2);

    m->LoadScene("NoSuchScene");
    h.step();
    EXPECT_EQ(scene(), "Main_Selection");
    EXPECT_TRUE(h.log().contains("Can't load scene: 'NoSuchScene'"));

    m->LoadSceneAsync("MainScene");
    EXPECT_TRUE(reach("MainScene", 1));
}

TEST_F(ShellFixture, MenuManagerShowsAndHidesOnlyWhatNeedsIt) {
    MenuManager* m = nullptr;
    engine::Object* target = nullptr;
    h.build([&](engine::Engine& en) {
        m = &en.scene().createObject("Menus").addComponent<MenuManager>();
        target = &en.scene().createObject("Target");
    });
    m->DisableObject(target);
    EXPECT_FALSE(target->activeSelf());
    // Hiding what is already hidden must leave it hidden and not toggle it back.
    m->DisableObject(target);
    EXPECT_FALSE(target->activeSelf());
    m->EnableObject(target);
    EXPECT_TRUE(target->activeSelf());
    m->EnableObject(nullptr);  // a missing object is skipped
    m->DisableObject(nullptr);
}

TEST_F(ShellFixture, TheHomeButtonGoesBackHome) {
    ASSERT_TRUE(h.load("Main_Selection"));
    h.step();
    // The limit of 0.2 s is shorter than the delay of the game buttons, so the way home must not
    // wait like them.
    tap("btnHome");
    EXPECT_TRUE(reach("MainScene", 0.2));
}

// The loading bars the screens can use besides the notice's: the simple
// timed bar, the loader of a scene drawn at random, and the first scene's
// way to the splash.
#include <set>

#include "ShellFixture.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "shell/IntroLoading.h"
#include "shell/Loading.h"
#include "shell/Loading_GamePlay.h"
#include "shell/Loading_Start.h"

// Builds small scenes by hand around one loader at a time, runs the clock and checks which scene
// is open afterwards. A loader gets its image and target names inside the build callback, before a
// frame runs. Where no load may happen, the scene must still be the hand-built one, called Test.
TEST_F(ShellFixture, TheSimpleBarRunsOnlyWhenPrivacyPolicyIsOne) {
    for (int key : {0, 1}) {
        h.restart();
        prefs().setInt("PrivacyPolicy", key);
        Loading* bar = nullptr;
        engine::Object* panel = nullptr;
        h.build([&](engine::Engine& en) {
            engine::Object& o = en.scene().createObject("Bar");
            auto& fill = o.addComponent<engine::Image>();
            fill.fillAmount = 0;
            panel = &en.scene().createObject("Panel");
            bar = &o.addComponent<Loading>();
            bar->fill_image = &fill;
            bar->pp_panel = panel;
        });
        h.runFor(2.5);
        if (key == 0) {
            EXPECT_FALSE(bar->is_pp);
            EXPECT_TRUE(panel->activeSelf());
            EXPECT_EQ(bar->fill_image->fillAmount, 0);
            // Together with the 2.5 s above this makes 7.5 s. A bar filling a fifth a second would
            // be full after 5 s, so a scene that is still open shows that it never ran.
            h.runFor(5);
            EXPECT_EQ(scene(), "Test");
        } else {
            EXPECT_FALSE(panel->activeSelf());
            EXPECT_NEAR(bar->fill_image->fillAmount, 0.5f, 0.02f) << "a fifth a second";
            // Half the bar is left, which takes another 2.5 s at a fifth a second, so 2.7 s leaves
            // a margin of 0.2 s.
            EXPECT_TRUE(reach("MainScene", 2.7));
        }
    }
}

TEST_F(ShellFixture, TheRandomLoaderOpensOneOfItsScenesWhenItsBarIsFull) {
    std::set<std::string> reached;
    // One seed can show only one scene, so seeds are tried until both have come up, at most 12 of
    // them. Fixed seeds make each run of the test draw the same way.
    for (uint32_t seed = 1; seed <= 12 && reached.size() < 2; ++seed) {
        h.restart();
        e().random().seed(seed);
        Loading_GamePlay* loader = nullptr;
        h.build([&](engine::Engine& en) {
            engine::Object& o = en.scene().createObject("Loader");
            auto& fill = o.addComponent<engine::Image>();
            fill.fillAmount = 0.5f;  // set back to 0 when it begins
            loader = &o.addComponent<Loading_GamePlay>();
            loader->sceneName = {"MainScene", "Main_Selection"};
            loader->slider = &fill;
        });
        h.runFor(0.2);
        // The fill began at 0.5, so a lower value after 0.2 s is possible only if the loader
        // emptied the bar first.
        EXPECT_LT(loader->slider->fillAmount, 0.5f);
        // Copied into a string of its own, because the loader belongs to the scene that is about
        // to be replaced.
        const std::string chosen = loader->sceneName[loader->index1];
        ASSERT_TRUE(reach(chosen, 5)) << chosen;
        reached.insert(chosen);
    }
    EXPECT_EQ(reached.size(), 2u) << "either scene can be drawn";
}

TEST_F(ShellFixture, ALoaderWithASceneTheGameLacksStays) {
    Loading_Start* loader = nullptr;
    h.build([&](engine::Engine& en) {
        engine::Object& o = en.scene().createObject("Loader");
        auto& fill = o.addComponent<engine::Image>();
        fill.fillAmount = 0;
        loader = &o.addComponent<Loading_Start>();
        loader->sceneName = "NoSuchScene";
        loader->slider = &fill;
    });
    // Here the load is started by a direct call, and the 3 s that follow give it time to try the
    // missing scene and log its name.
    loader->OnCheckStart();
    h.runFor(3);
    EXPECT_EQ(scene(), "Test");
    EXPECT_TRUE(h.log().contains("NoSuchScene"));
}

TEST_F(ShellFixture, IntroLoadingOpensTheSplash) {
    IntroLoading* intro = nullptr;
    h.build([&](engine::Engine& en) {
        intro = &en.scene().createObject("Intro").addComponent<IntroLoading>();
    });
    // The method is called by its name as text, so the spelling must match the one the component
    // answers to, and the assert catches a name it does not know.
    ASSERT_TRUE(intro->callMethod("LoadSpashScreen"));
    EXPECT_TRUE(reach("Splash", 0.1));
}

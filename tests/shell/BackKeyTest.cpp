// The back key: the one app-wide stack of actions, the rest after each
// press, the home screen quitting, pop-ups closing in stack order, a game's
// pause going on and off, and a scene that answers the key itself.
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/ShellSceneKit.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "shell/BackKeyOwner.h"
#include "shell/EscapeButtonManager.h"

namespace {
using engine::Key;

// What a screen's main camera (or its "Canvas") would answer.
class Receiver : public engine::Behaviour<Receiver> {
public:
    std::vector<std::string> calls;
    void Hop() { calls.push_back("Hop"); }
    void Say(std::string what) { calls.push_back("Say " + what); }
    void ClosePopUpMenuEsc(std::string name) { calls.push_back("Close " + name); }
    // As the hill drive's pause would: the game stops and goes on.
    void btnPauseClick() {
        auto& scale = engine().time().timeScale;
        scale = scale == 0 ? 1.f : 0.f;
        calls.push_back(scale == 0 ? "paused" : "resumed");
    }
    const engine::MethodTable& methods() const override {
        static const auto table = engine::MethodTable::of<Receiver>({
            {"Hop", &Receiver::Hop},
            {"Say", &Receiver::Say},
            {"ClosePopUpMenuEsc", &Receiver::ClosePopUpMenuEsc},
            {"btnPauseClick", &Receiver::btnPauseClick},
        });
        return table;
    }
};

// The pairs game's own handler, as far as the key goes.
class OwnBackKey : public engine::Behaviour<OwnBackKey> {
public:
    int presses = 0;
    void update() override { presses += engine().input().keyDown(Key::Escape) ? 1 : 0; }
};

const std::vector<std::string>& stack() {
    return EscapeButtonManager::EscapeButonFunctionStack;
}
}  // namespace

class BackKey : public ShellFixture {
protected:
    Receiver* camera = nullptr;
    Receiver* canvas = nullptr;

    // A small screen: the back key's manager, a main camera and a "Canvas"
    // that answer, and the given entries pushed once it has started.
    void buildScreen(std::vector<std::pair<std::string, std::string>> entries) {
        h.build([&](engine::Engine& e) {
            content::shell::ensureEscapeButtonManager(e);
            camera = &content::addCamera(e, engine::Color::white()).addComponent<Receiver>();
            canvas = &e.scene().createObject("Canvas").addComponent<Receiver>();
        });
        h.step();
        for (auto& [name, param] : entries)
            EscapeButtonManager::AddEscapeButonFunction(name, param);
    }
    int logLines(const std::string& text) {
        int n = 0;
        for (const auto& line : h.log().captured()) n += line.text == text ? 1 : 0;
        return n;
    }
};

TEST_F(BackKey, OnTheHomeScreenTheFirstPressQuitsAndTheStoreIsKept) {
    ASSERT_TRUE(h.load("MainScene"));
    h.step();
    EXPECT_EQ(stack(), std::vector<std::string>{"ExitGame"});
    prefs().setInt("clicksound", 1);  // not flushed yet
    h.key(Key::Escape);
    EXPECT_EQ(logLines("1    ExitGame"), 1);
    EXPECT_TRUE(e().quitRequested());
    EXPECT_TRUE(stack().empty());
    h.runFor(2.5);
    h.key(Key::Escape);  // nothing left to do on this visit
    EXPECT_EQ(logLines("1    ExitGame"), 1);

    h.restart();  // the app's clean quit after ExitGame
    EXPECT_EQ(prefs().getInt("clicksound"), 1);
}

TEST_F(BackKey, EveryLoadEmptiesTheStackAndOnlyHomeHoldsExitGame) {
    buildScreen({{"Hop", ""}, {"Say", "hi"}});
    ASSERT_TRUE(h.load("Main_Selection"));
    EXPECT_TRUE(stack().empty());
    ASSERT_TRUE(h.load("MainScene"));
    EXPECT_EQ(stack(), std::vector<std::string>{"ExitGame"});
    EXPECT_EQ(e().scene().findObjectsOfType<EscapeButtonManager>(true).size(), 1u)
        << "one manager for the whole run";
}

TEST_F(BackKey, ASecondPressWithinTwoSecondsIsIgnored) {
    buildScreen({{"Hop", ""}, {"Say", "hi"}});
    h.key(Key::Escape);
    EXPECT_EQ(logLines("2    Say*hi"), 1);
    EXPECT_EQ(camera->calls, std::vector<std::string>{"Say hi"});
    h.runFor(1.8);
    h.key(Key::Escape);
    EXPECT_EQ(camera->calls.size(), 1u) << "the key rests for 2 s";
    h.runFor(0.2);
    h.key(Key::Escape);
    EXPECT_EQ(logLines("1    Hop"), 1);
    EXPECT_EQ(camera->calls, (std::vector<std::string>{"Say hi", "Hop"}));
    EXPECT_TRUE(stack().empty());
    EXPECT_TRUE(canvas->calls.empty());
}

TEST_F(BackKey, APopUpEntryGoesToTheCanvasAndStaysOnTheStack) {
    buildScreen({{"Hop", ""}, {"ClosePopUpMenuEsc", "Shop"}});
    h.key(Key::Escape);
    EXPECT_EQ(canvas->calls, std::vector<std::string>{"Close Shop"});
    EXPECT_TRUE(camera->calls.empty());
    EXPECT_EQ(stack(), (std::vector<std::string>{"Hop", "ClosePopUpMenuEsc*Shop"}))
        << "the pop-up takes its entry out as it closes";
    EscapeButtonManager::RemoveEscapeButonFunction("ClosePopUpMenuEsc*Shop");
    h.runFor(2.1);
    h.key(Key::Escape);
    EXPECT_EQ(camera->calls, std::vector<std::string>{"Hop"});
}

TEST_F(BackKey, PauseStaysOnTheStackSoTheKeyPausesAndResumes) {
    buildScreen({{"btnPauseClick", ""}});
    h.key(Key::Escape);
    EXPECT_EQ(e().time().timeScale, 0);
    // The rest runs on real time: a paused game gets its key back.
    h.runFor(2.1);
    h.key(Key::Escape);
    EXPECT_EQ(e().time().timeScale, 1);
    EXPECT_EQ(camera->calls, (std::vector<std::string>{"paused", "resumed"}));
    EXPECT_EQ(stack(), std::vector<std::string>{"btnPauseClick"});

    // Over another entry, pause is an entry like any other: taken when done.
    EscapeButtonManager::EscapeButonFunctionStack.insert(stack().begin(), "Hop");
    h.runFor(2.1);
    h.key(Key::Escape);
    EXPECT_EQ(camera->calls.back(), "paused");
    EXPECT_EQ(stack(), std::vector<std::string>{"Hop"});
    e().time().timeScale = 1;
}

TEST_F(BackKey, ASceneThatAnswersTheKeyItselfIsLeftAlone) {
    OwnBackKey* own = nullptr;
    BackKeyOwner* owner = nullptr;
    buildScreen({{"Hop", ""}});
    h.build([&](engine::Engine& e) {
        camera = &content::addCamera(e, engine::Color::white()).addComponent<Receiver>();
        engine::Object& o = e.scene().createObject("EscapeEvent");
        own = &o.addComponent<OwnBackKey>();
        owner = &o.addComponent<BackKeyOwner>();
    });
    EscapeButtonManager::AddEscapeButonFunction("Hop", "");
    h.step();
    h.key(Key::Escape);
    EXPECT_EQ(own->presses, 1);
    EXPECT_TRUE(camera->calls.empty());
    EXPECT_EQ(stack().size(), 1u);
    EXPECT_EQ(logLines("1    Hop"), 0);

    owner->setEnabled(false);  // the same scene without its own handler's claim
    h.key(Key::Escape);
    EXPECT_EQ(camera->calls, std::vector<std::string>{"Hop"});
}

TEST_F(BackKey, ClosesTheShellsPopUpsOneAtATime) {
    struct Case {
        const char* scene;
        const char* popUp;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"MainScene", "SettingsPanel", [&] { tap("btnSettings"); }},
        {"Main_Selection", "RateUs", [&] {}},
        {"Main_Selection", "PopUpRate", [&] { tap("RateUs/Window/btnRate"); }},
    };
    for (const Case& c : cases) {
        h.restart();
        prefs().setInt("pop", 7);  // the hub offers its rate popup
        rewardTakenToday();
        ASSERT_TRUE(h.load(c.scene));
        h.step();
        h.runFor(0.5);
        c.open();
        h.runFor(0.5);
        ASSERT_TRUE(active(c.popUp)) << c.popUp;
        const std::string entry = std::string("ClosePopUpMenuEsc*") + c.popUp;
        ASSERT_FALSE(stack().empty());
        EXPECT_EQ(stack().back(), entry);
        h.key(Key::Escape);
        h.runFor(0.5);
        EXPECT_FALSE(active(c.popUp)) << c.popUp;
        EXPECT_TRUE(std::find(stack().begin(), stack().end(), entry) == stack().end()) << c.popUp;
        EXPECT_FALSE(e().quitRequested()) << "one press, one pop-up";
    }
    // Home again: with the panel closed, the next press quits.
    h.restart();
    ASSERT_TRUE(h.load("MainScene"));
    h.step();
    tap("btnSettings");
    h.runFor(0.5);
    tap("SettingsPanel/Window/btnClose");  // closed by its own button
    h.runFor(0.5);
    EXPECT_EQ(stack(), std::vector<std::string>{"ExitGame"});
    h.key(Key::Escape);
    EXPECT_TRUE(e().quitRequested());
}

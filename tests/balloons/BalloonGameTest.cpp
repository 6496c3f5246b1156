// The balloon game as a child plays it: pops count, coins pay once into the
// balance, balloons go by themselves, two fingers pop two, and the plane's
// arrival ends the game with the result panel and the best score.
#include "BalloonFixture.h"
#include "balloons/Baloon_Score.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SceneLoader.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"

namespace {
// Counts the captured log lines whose whole text is "coin"; a longer line that merely contains the
// word adds nothing.
int coinLines(const engine::Log& log) {
    int n = 0;
    for (const auto& line : log.captured()) n += line.text == "coin";
    return n;
}
}  // namespace

TEST_F(BalloonFixture, ACoinBalloonPaysOneCoinAPlainOneNothing) {
    // Set before the scene loads, so whatever reads the balance at the start finds 5. The plain
    // pop must leave it at 5 and the coin pop must make it 6.
    prefs().setInt("Score", 5);
    play();
    Baloon_Pressed* plain = await([](Baloon_Pressed& b) { return !hasCoin(b); });
    ASSERT_NE(plain, nullptr);
    // Copied before the tap, because the pop may take the balloon away and the burst is compared
    // with this colour afterwards.
    const engine::Color colour = plain->saveColor;
    tap(*plain);
    EXPECT_EQ(handler().maxPop, 1);
    EXPECT_EQ(h.component<engine::Text>("Popped/Score")->text, "1");
    EXPECT_EQ(prefs().getInt("Score"), 5);
    EXPECT_EQ(handler().EarnCoin, 0);
    EXPECT_TRUE(handler().baloonBlast->isPlaying());
    auto* burst = h.component<engine::ParticleSystem>("BurstFx");
    ASSERT_NE(burst, nullptr) << "a burst where it popped";
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_EQ(burst->main.startColor.min, colour) << "in the balloon's own colour";
    EXPECT_FALSE(handler().coinPLay->isPlaying());

    // The same game goes on, so the counts build on the plain pop: two pops, but only one coin
    // earned.
    Baloon_Pressed* rich = await(hasCoin);
    ASSERT_NE(rich, nullptr);
    tap(*rich);
    EXPECT_EQ(handler().maxPop, 2);
    EXPECT_EQ(prefs().getInt("Score"), 6);
    EXPECT_EQ(handler().EarnCoin, 1);
    EXPECT_EQ(h.component<engine::Text>("CoinDisplay/Coin_Text")->text, "6");
    EXPECT_TRUE(handler().coinPLay->isPlaying());
    EXPECT_NE(h.find("CoinFx"), nullptr);
}

TEST_F(BalloonFixture, AnUntouchedBalloonGoesAfterFourSeconds) {
    play();
    ASSERT_TRUE(h.runUntil([&] { return !balloons().empty(); }, 1));
    // A handle turns false once its object is gone, so the wait below can poll it where a plain
    // pointer would dangle.
    engine::Handle<engine::Object> first(balloons().front()->object());
    // The clock is read when the balloon is first seen, not when it was made; the 0.05 s of
    // tolerance has to take up the difference.
    const double born = e().time().time;
    h.runUntil([&] { return !first; }, 6);
    EXPECT_NEAR(e().time().time - born, 4, 0.05);
    EXPECT_EQ(handler().maxPop, 0);
}

TEST_F(BalloonFixture, TwoFingersPopTwoBalloonsAtOnce) {
    // The home screen turns multi-touch off for the run; the game turns it on while it lasts.
    e().services().setMultiTouch(false);
    // Off before the scene loads, as the check after the return to Main_Selection expects to find
    // it off again.
    e().input().multiTouch = false;
    play();
    // Counts balloons above -4, the same height at which the fixture's await takes a balloon as
    // risen into sight.
    ASSERT_TRUE(h.runUntil(
        [&] {
            int inSight = 0;
            for (Baloon_Pressed* b : balloons()) inSight += b->transform().position().y > -4;
            return inSight >= 2;
        },
        10));
    std::vector<Baloon_Pressed*> two;
    for (Baloon_Pressed* b : balloons())
        if (b->transform().position().y > -4 && two.size() < 2) two.push_back(b);
    // Both points are worked out before either finger goes down, while both balloons are sure to
    // be there and at rest between steps.
    const engine::Vec2 a = screenOf(*two[0]), b = screenOf(*two[1]);
    h.pointerDown(a, 0);
    h.pointerDown(b, 1);
    // One step with both fingers still held, under pointer ids 0 and 1, must be enough for both
    // pops.
    h.step();
    EXPECT_EQ(handler().maxPop, 2);
    h.pointerUp(a, 0);
    h.pointerUp(b, 1);
    ASSERT_TRUE(h.load("Main_Selection"));
    h.step();
    EXPECT_FALSE(e().input().multiTouch) << "left as the run had it";
}

TEST_F(BalloonFixture, TheGameEndsWhenThePlaneReachesItsFlagOneLastBalloonStillComes) {
    play();
    // Every balloon that comes, noted once (a handle: a gone one never matches again).
    std::vector<engine::Handle<engine::Object>> seen;
    int withCoin = 0;
    // Returns how many balloons in the air were not met before and, as a side effect, remembers
    // them and adds the coin carriers to withCoin. The main loop and the one after the game's end
    // share its state, so no balloon is counted twice.
    auto newcomers = [&] {
        int fresh = 0;
        for (Baloon_Pressed* b : balloons()) {
            bool known = false;
            for (auto& s : seen) known = known || s.get() == &b->object();
            if (known) continue;
            seen.emplace_back(b->object());
            withCoin += hasCoin(*b);
            ++fresh;
        }
        return fresh;
    };
    int spawned = 0;
    // The limit of 65 s ends the loop even if the plane never arrives; the assertion after it then
    // fails instead of the test hanging.
    while (handler().isBaloon && e().time().time < 65) {
        h.step();
        spawned += newcomers();
    }
    ASSERT_FALSE(handler().isBaloon);
    EXPECT_NEAR(e().time().time, 60, 1.5) << "about a minute of play";
    EXPECT_NEAR(spawned, 2 * e().time().time, 2) << "a balloon every half second";
    EXPECT_TRUE(active("GameOver"));
    EXPECT_TRUE(active("GameOver/GameOverbg"));
    // The spawn waiting when the game ended brings one more balloon, then none.
    int after = 0;
    for (int frame = 0; frame < 180; ++frame) {
        h.step();
        after += newcomers();
    }
    EXPECT_EQ(after, 1);
    // Nothing is tapped in this test, so the lines must come from the balloons appearing, not from
    // pops.
    EXPECT_EQ(coinLines(h.log()), withCoin) << "each coin balloon says so";
    // With 121 balloons in all, anything from 34 to 62 coins passes.
    EXPECT_NEAR(double(withCoin) / (spawned + after), 0.4, 0.12) << "two in five carry a coin";
    EXPECT_FALSE(active("GameOverTrigger")) << "the game ends once";
}

TEST_F(BalloonFixture, AScoreEqualToTheBestIsNoNewBestABetterOneIs) {
    // Score1 holds the best score. Two pops below equal it, and the second game's three pops beat
    // it.
    prefs().setInt("Score1", 2);
    play();
    for (int i = 0; i < 2; ++i) {
        // An empty test matches every balloon, so this takes the first one in sight, with or
        // without a coin.
        Baloon_Pressed* b = await({});
        ASSERT_NE(b, nullptr);
        tap(*b);
    }
    EXPECT_EQ(Baloon_Score::instance->HighScore->text, "2") << "the best read at the start";
    endGame();
    // endGame returns as soon as the handler stops the game; the window's contents get this extra
    // time to show.
    h.runFor(0.35);
    EXPECT_TRUE(active("GameOver/Window/currentObj"));
    EXPECT_TRUE(active("GameOver/Window/HighScoreobj"));
    EXPECT_FALSE(active("GameOver/Window/bestObj"));
    EXPECT_EQ(prefs().getInt("Score1"), 2);
    EXPECT_EQ(Baloon_Score::instance->CurrentScore->text, "2");
    EXPECT_EQ(Baloon_Score::instance->CoinsScore->text, std::to_string(handler().EarnCoin));

    // Again, one balloon better.
    h.tap(engine::Camera::main(e())
              ->worldToScreen(h.find("GameOver/Window/btnPlayAgain")->transform().position())
              .xy());
    // The instance is checked first, because handler() dereferences it and the scene is being
    // replaced. A pop count of 0 tells the new game from the old one, which ended at 2.
    ASSERT_TRUE(h.runUntil(
        [&] { return Baloon_Handler::instance && handler().maxPop == 0 && !active("GameOver"); },
        1));
    for (int i = 0; i < 3; ++i) {
        Baloon_Pressed* b = await({});
        ASSERT_NE(b, nullptr);
        tap(*b);
    }
    endGame();
    h.runFor(0.35);
    EXPECT_TRUE(active("GameOver/Window/bestObj"));
    EXPECT_FALSE(active("GameOver/Window/HighScoreobj"));
    EXPECT_EQ(prefs().getInt("Score1"), 3);
    EXPECT_EQ(Baloon_Score::instance->BestScore->text, "3");
    EXPECT_TRUE(h.component<engine::AudioSource>("GameOver/Window/bestObj")->isPlaying())
        << "a cheer";

    // Taps are given in screen coordinates, so the button's world position goes through the camera
    // first.
    h.tap(engine::Camera::main(e())
              ->worldToScreen(h.find("GameOver/Window/btnHome")->transform().position())
              .xy());
    EXPECT_TRUE(h.runUntil([&] { return e().scenes().activeSceneName() == "Main_Selection"; }, 1));
}

// The screens around the wash as a child sees them, drawn headless: the
// things to tap show where the taps land. Set SHELL_LOOK_DIR to a folder to
// keep every frame for looking at.
#include <cstdlib>
#include <filesystem>

#include "ShellFixture.h"
#include "balloons/Baloon_Pressed.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/anim/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "wash/SelectCar.h"

// Has a harness of its own because the one in ShellFixture runs without a renderer. Tests step the
// game, call draw to take a picture and then read colours from it with at. Since nothing is drawn
// in between, a change on screen can be seen only after another draw.
class ShellLook : public ::testing::Test {
protected:
    static engine::testing::HarnessOptions options() {
        engine::testing::HarnessOptions o;
        o.setup = [](engine::Engine& e) {
            // Only the frames a test reads are drawn.
            engine::addStandardSubsystems(e, {.renderer = true, .everyFrame = false});
            content::registerScenes(e);
        };
        return o;
    }
    engine::testing::Harness h{options()};
    // The last picture taken. Each draw replaces it, so a colour needed for a later comparison has
    // to be copied out first.
    engine::PixelImage frame;

    void SetUp() override {
        auto* r = h.engine().subsystem<engine::Renderer>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use
        // a missing renderer.
        ASSERT_TRUE(r && r->ok()) << "the headless renderer starts";
    }
    void draw(const std::string& name) {
        auto* r = h.engine().subsystem<engine::Renderer>();
        // Drawing does not step the game, so two draws in a row show the same moment.
        r->drawFrame();
        frame = r->capture();
        if (const char* dir = std::getenv("SHELL_LOOK_DIR"))
            frame.savePng(std::filesystem::path(dir) / (name + ".png"));
    }
    // The colour drawn at an object, or beside it by an offset in pixels.
    engine::Color at(const std::string& path, engine::Vec2 offset = {}) {
        engine::Object* o = h.find(path);
        EXPECT_NE(o, nullptr) << path;
        // The failure is recorded above; the default colour only lets the calling test carry on
        // without touching a null object.
        if (!o) return {};
        // The position is the object's present one while the pixels come from the last draw, so
        // stepping the game between the two can make the sample miss a moving object.
        engine::Vec3 s = engine::Camera::main(h.engine())->worldToScreen(o->transform().position());
        return frame.at(int(s.x + offset.x), int(s.y + offset.y));
    }
    void tap(const std::string& path) {
        engine::Object* o = h.find(path);
        ASSERT_NE(o, nullptr) << path;
        // Goes through the main camera in every case, unlike the tap in ShellFixture, so it does
        // not suit objects on a screen canvas, such as the keys of the grown-ups' gate.
        h.tap(engine::Camera::main(h.engine())->worldToScreen(o->transform().position()).xy());
    }
    // Green has to lead both other channels, so greys and white fail at any brightness: (0.3, 0.7,
    // 0.2) passes, while (0.6, 0.7, 0.2) leads red by only 0.1 and fails.
    static bool greenish(engine::Color c) { return c.g > c.r + 0.15f && c.g > c.b + 0.1f; }
    // The limit on blue keeps white out, and the one on green keeps out red: (1, 0.8, 0.2) passes.
    static bool yellowish(engine::Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.45f; }
};

TEST_F(ShellLook, TheNoticeShowsItsGreenTickOverTheLogo) {
    ASSERT_TRUE(h.load("Intro"));
    h.runFor(1);
    draw("intro_notice");
    EXPECT_TRUE(greenish(at("PPPanel/Window/btnAccept", {-100, 0}))) << "the tick to tap";
}

TEST_F(ShellLook, TheSplashBarFillsYellow) {
    ASSERT_TRUE(h.load("Splash"));
    // A narrow moment: the bar is still empty at 1.45 s, and the splash gives way to the home
    // screen soon after the bar is full.
    h.runFor(1.58);
    draw("splash");
    EXPECT_TRUE(yellowish(at("ProgressBar/Fill")));
}

TEST_F(ShellLook, HomeShowsPlayAndTheSettingsPanelOpensOverIt) {
    ASSERT_TRUE(h.load("MainScene"));
    h.runFor(3);
    draw("home");
    EXPECT_TRUE(greenish(at("btnPlay", {-100, 0})));
    tap("btnSettings");
    h.runFor(0.6);
    draw("home_settings");
    EXPECT_TRUE(greenish(at("SettingsPanel/Window/btnClose", {-95, 0})));
}

TEST_F(ShellLook, TheHubShowsFourGamesAndTheRatePopup) {
    h.engine().prefs().setInt("pop", 7);
    // The reward calendar was seen today, so the popup is alone.
    h.engine().services().localClock = [] { return engine::DateTime{2025, 5, 14, 9}; };
    // An hour before the clock set above, on the same date, which is what makes the reward count
    // as seen today.
    h.engine().prefs().setString("VremeIzlaska", "05/14/2025 08:00:00");
    ASSERT_TRUE(h.load("Main_Selection"));
    h.runFor(1);
    draw("hub_rate");
    EXPECT_TRUE(yellowish(at("RateUs/Window/Star3", {0, -12})));
    // Copied before the next draw replaces the picture; the same pixel is read again once the
    // popup has closed.
    const engine::Color dimmed = frame.at(60, 540);
    tap("RateUs/Window/btnLater");
    h.runFor(0.5);
    draw("hub");
    EXPECT_GT(frame.at(60, 540).b, dimmed.b + 0.1f) << "the popup's shade has gone";
}

TEST_F(ShellLook, TheRewardCalendarComesDownWithTheFirstDayLitAndItsGreenButton) {
    ASSERT_TRUE(h.load("Main_Selection"));  // a first start: day 1 is due
    h.runFor(1.5);
    draw("hub_reward");
    EXPECT_TRUE(greenish(at("DailyReward/AnimationHolder/Body/btnCollect", {-150, 0})));
    EXPECT_TRUE(yellowish(at("Day1", {-90, 60}))) << "the first day lit gold";
    // The same offset as on the first day, so the two results differ by the lighting of the day
    // and not by the spot sampled.
    EXPECT_FALSE(yellowish(at("Day2", {-90, 60}))) << "the next one not yet";
}

TEST_F(ShellLook, BalloonsRiseInTheirColoursAndTheResultShowsItsButtons) {
    ASSERT_TRUE(h.load("Balloons"));
    h.runFor(2.5);
    draw("balloons");
    int looked = 0;
    for (Baloon_Pressed* b : h.engine().scene().findObjectsOfType<Baloon_Pressed>()) {
        // Balloons that are still low are left out. The count of the others is checked after the
        // loop, so the test cannot pass without having measured one.
        if (b->transform().position().y < -3) continue;
        // Low on the right of the round body, where it shows its own colour.
        const engine::Vec3 body = b->transform().position() + engine::Vec3{0.4f, -0.05f, 0};
        const engine::Vec3 px = engine::Camera::main(h.engine())->worldToScreen(body);
        const engine::Color c = frame.at(int(px.x), int(px.y));
        // Each channel may be off by 0.2 from the balloon's own colour, as the picture need not be
        // a flat fill.
        EXPECT_NEAR(c.r, b->saveColor.r, 0.2f);
        EXPECT_NEAR(c.g, b->saveColor.g, 0.2f);
        EXPECT_NEAR(c.b, b->saveColor.b, 0.2f);
        ++looked;
    }
    EXPECT_GT(looked, 0);
    engine::Object* plane = h.find("Plane");
    // The plane's running tweens have to go first, or they would carry on moving it away from the
    // position set next.
    engine::Animation::of(h.engine()).tweens().kill(*plane);
    // Only x changes. Moving the plane there brings the result window up within the second that
    // follows, without waiting for the whole flight.
    plane->transform().setPosition({7.4f, plane->transform().position().y, 0});
    h.runFor(1);
    draw("balloons_result");
    EXPECT_TRUE(yellowish(at("GameOver/Window/btnPlayAgain", {-30, -55}))) << "play again";
    EXPECT_TRUE(yellowish(at("GameOver/Window/Coins/Coin", {-28, 0}))) << "the coins of this game";
}

TEST_F(ShellLook, TheRateMenuLightsItsStarsUpToTheTappedOne) {
    h.engine().prefs().setInt("pop", 7);
    // The reward calendar was seen today, so the popup is alone.
    h.engine().services().localClock = [] { return engine::DateTime{2025, 5, 14, 9}; };
    h.engine().prefs().setString("VremeIzlaska", "05/14/2025 08:00:00");
    ASSERT_TRUE(h.load("Main_Selection"));
    h.runFor(0.6);
    tap("RateUs/Window/btnRate");
    h.runFor(0.8);
    draw("rate_menu");
    // The star's number is appended to this path, so all the stars are sampled at the same spot of
    // their pictures.
    const std::string stars = "PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG";
    // Shows that the spot is not yellow to begin with; without this the checks after the tap would
    // prove little.
    EXPECT_FALSE(yellowish(at(stars + "1", {28, -36}))) << "grey until tapped";
    tap(stars + "3");
    h.runFor(0.3);
    draw("rate_menu_three");
    EXPECT_TRUE(yellowish(at(stars + "1", {28, -36})));
    EXPECT_TRUE(yellowish(at(stars + "3", {28, -36})));
    // The star next to the tapped one stays grey, which tells lighting up to the third from
    // lighting them all.
    EXPECT_FALSE(yellowish(at(stars + "4", {28, -36})));
}

TEST_F(ShellLook, TheGrownUpsGateShowsItsKeysOverADimmedScreen) {
    // Loaded only for the holder of the links, which outlives its scene and is still there in
    // MainScene.
    ASSERT_TRUE(h.load("Intro"));  // the links
    ASSERT_TRUE(h.load("MainScene"));
    h.step();
    tap("btnSettings");
    h.runFor(0.5);
    tap("SettingsPanel/Window/btnRate");
    h.step();
    draw("grown_ups_gate");
    // The gate is a screen canvas: its objects sit at screen pixels.
    engine::Object* key = h.find("GrownUpsGate/Window/Key5");
    ASSERT_NE(key, nullptr);
    const engine::Vec3 k = key->transform().position();
    const engine::Color plate = frame.at(int(k.x) - 50, int(k.y));
    // High blue together with low red: white and pale grey have as much red as blue and fail.
    EXPECT_TRUE(plate.b > 0.8f && plate.r < 0.5f) << "a blue key to press";
    EXPECT_LT(frame.at(60, 540).b, 0.5f) << "the screen behind is dimmed";
}

// The help hand points at the cars; the settings panel, once open, covers it.
TEST_F(ShellLook, AnOpenSettingsPanelCoversTheHelpHand) {
    ASSERT_TRUE(h.load("SelectCar"));
    h.runFor(1.6);  // the hand comes after a second of idleness
    engine::Object* hand = h.find("Tutorial/Hand");
    ASSERT_TRUE(hand && hand->activeInHierarchy()) << "no help hand";
    tap("btnSettings");
    h.runFor(0.6);
    ASSERT_TRUE(hand->activeInHierarchy()) << "the test needs the hand still out";
    draw("select_car_settings");
    // Around the hand's picture, with and without it.
    const engine::Vec3 s =
        engine::Camera::main(h.engine())->worldToScreen(hand->transform().position());
    const engine::Vec2 around[] = {{0, 0}, {20, -40}, {40, -80}, {-20, -60}};
    // Captures the picture by reference, so the same call reads the first drawing now and the
    // second one after the next draw. The point it measures from stays fixed.
    auto pixel = [&](engine::Vec2 d) { return frame.at(int(s.x + d.x), int(s.y + d.y)); };
    // Keeps the colours of the first drawing, which the second one overwrites.
    std::vector<engine::Color> with;
    for (engine::Vec2 d : around) with.push_back(pixel(d));
    // The game is not stepped between the two drawings, so the hand is the only thing that
    // changes. Where the panel covers it, the pixels match within 0.02; a hand on top would make
    // them differ.
    hand->setActive(false);
    draw("select_car_settings_no_hand");
    for (size_t i = 0; i < with.size(); ++i) {
        const engine::Color c = pixel(around[i]);
        EXPECT_NEAR(with[i].r, c.r, 0.02f) << "the hand shows over the panel at " << i;
        EXPECT_NEAR(with[i].b, c.b, 0.02f) << "the hand shows over the panel at " << i;
    }
}

TEST_F(ShellLook, TheCarSelectionShowsACarAndThenTheLoadingWheel) {
    ASSERT_TRUE(h.load("SelectCar"));
    h.runFor(2);
    draw("select_car");
    engine::Color middle = frame.at(960, 440);
    // Rules out a colour with high blue and lower red, which is how the sky would look if no car
    // stood in the middle.
    EXPECT_FALSE(middle.b > 0.8f && middle.r < 0.6f) << "a car, not the sky, in the middle";
    h.runFor(0.5);
    tap("btnForward");
    h.runFor(1);
    draw("select_car_2");
    tap("Car2");
    // Inside the loading animation: a second after the tap the car selection is still the active
    // scene, so the wheel can be sampled here.
    h.runFor(0.6);
    draw("select_car_loading");
    EXPECT_TRUE(yellowish(at("Loading/Wheel", {0, -70})))
        << "the wheel's yellow rim turns in the middle";
}

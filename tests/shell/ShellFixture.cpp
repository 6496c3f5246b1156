/*
 * Lets the shell tests act on the running game by object path. A tap looks the object up, turns
 * its position into a screen pixel and presses there through the harness; answering the gate is a
 * row of such taps. The remaining helpers step the game until a scene is active, or set the clock
 * and stored values that a test starts from.
 */
#include "ShellFixture.h"

#include "platform/DateTime.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "shell/GrownUpsGate.h"

engine::Vec2 ShellFixture::screenPoint(engine::Object& o) {
    engine::Canvas* canvas = o.getComponentInParent<engine::Canvas>();
    if (canvas && canvas->rootCanvas()->effectiveMode() == engine::CanvasMode::Screen) {
        // Positions on a screen canvas are screen pixels already, but they are current only once
        // the layout has run.
        engine::Canvas::layoutAll(h.engine());
        return o.transform().position().xy();
    }
    engine::Camera* cam = engine::Camera::main(h.engine());
    EXPECT_NE(cam, nullptr);
    return cam ? cam->worldToScreen(o.transform().position()).xy() : engine::Vec2{};
}

void ShellFixture::tap(const std::string& path) {
    engine::Object* o = h.find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->activeInHierarchy()) << path;
    h.tap(screenPoint(*o));
}

void ShellFixture::answerGate() {
    auto* gate = h.component<GrownUpsGate>("GrownUpsGate");
    ASSERT_NE(gate, nullptr) << "no gate is open";
    // The sum is typed from its first digit on: 7 and 8 make 15, so Key1 is tapped and then Key5.
    for (char digit : std::to_string(gate->first + gate->second))
        tap("GrownUpsGate/Window/Key" + std::string(1, digit));
}

bool ShellFixture::reach(const std::string& sceneName, double maxSeconds) {
    return h.runUntil([&] { return scene() == sceneName; }, maxSeconds);
}

void ShellFixture::rewardTakenToday() {
    e().services().localClock = [] { return engine::DateTime{2025, 5, 14, 9}; };
    // An hour before the fixed clock above and on the same date; the two must be changed together.
    prefs().setString("VremeIzlaska", "05/14/2025 08:00:00");
    prefs().setInt("LevelReward", 1);
}

/*
 * Builds a fresh game for a test, loads the Gameplay scene and plays it through simulated pointer
 * input and timed steps. wash() must come first: it creates the harness and sets g, on which the
 * other helpers rely. World points pass through the main camera to become the screen points the
 * pointer calls take. grab(), moveTo() and lift() share the finger's last position.
 */
#include "ToolsFixture.h"

#include <cstdlib>

#include "content/scenes/Scenes.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/StandardSubsystems.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "wash/SelectCar.h"

using namespace engine;

// Tries seeds 1 to 40, each with a new harness, until RemovedToolsList holds none of the requested
// codes. A failed ASSERT leaves only this function, so the caller must check for fatal failures
// itself.
void ToolsFixture::wash(std::initializer_list<int> actions, int carIndex) {
    std::string codes;
    for (int a : actions) codes += washActions::code(a) + " ";
    const bool draw = drawing;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        harness.reset();
        engine::testing::HarnessOptions o;
        o.seed = seed;
        if (draw) {
            o.width = std::getenv("TOOLS_BIG") ? 1280 : 640;
            o.height = std::getenv("TOOLS_BIG") ? 720 : 360;
        }
        o.setup = [draw](Engine& en) {
            // Only the frames a test reads are drawn.
            engine::addStandardSubsystems(en, {.renderer = draw, .everyFrame = false});
            content::registerScenes(en);
        };
        harness = std::make_unique<engine::testing::Harness>(o);
        // Counts from one, so carIndex 8 selects 9; set before the load so that the scene starts
        // with that car.
        SelectCar::ActiveItemNo = carIndex + 1;
        ASSERT_TRUE(h().load("Gameplay"));
        h().step();
        ASSERT_TRUE(obj("CAR/Mask")) << "the stager placed no car " << carIndex;
        g = Gameplay::Instance.get();
        ASSERT_NE(g, nullptr);
        bool kept = true;
        for (int a : actions)
            kept = kept && g->RemovedToolsList.find(washActions::code(a)) == std::string::npos;
        if (kept) return;
    }
    FAIL() << "no seed keeps the actions " << codes << "for car " << carIndex;
}

void ToolsFixture::arrive() {
    h().runFor(4.0);
}

void ToolsFixture::showSecondRow() {
    g->ToolsButtonsHolder1->setActive(false);
    g->ToolsButtonsHolder2->setActive(true);
    h().step();
}

void ToolsFixture::choose(int action) {
    Object* button = obj(washActions::buttonName(action));
    ASSERT_NE(button, nullptr) << washActions::buttonName(action);
    h().tap(screen(button->transform().position()));
}

Vec3 ToolsFixture::world(const std::string& path) {
    Object* o = obj(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->transform().position() : Vec3{};
}

Vec2 ToolsFixture::screen(Vec3 w) {
    return Camera::main(e())->worldToScreen(w).xy();
}

void ToolsFixture::grab(Vec3 grabPoint) {
    const Vec2 at = screen(grabPoint);
    h().pointerDown(at);
    h().step();
    // Past the drag threshold, so the drag begins here.
    finger_ = at + Vec2{16, 0};
    fingerOffset_ = finger_ - at;
    h().pointerMove(finger_);
    h().step();
}

void ToolsFixture::moveTo(Vec3 to, int frames) {
    const Vec2 from = finger_;
    // The grabbed point, not the finger, must reach the target: if it projects to (300, 200) after
    // a plain grab(), the finger ends at (316, 200).
    const Vec2 target = screen(to) + fingerOffset_;
    for (int i = 1; i <= frames; ++i) {
        // Measured from the fixed start, so the last step has fraction 1 and ends on the target.
        finger_ = Vec2::lerp(from, target, float(i) / float(frames));
        h().pointerMove(finger_);
        h().step();
    }
}

void ToolsFixture::fingerTo(Vec3 to, int frames) {
    // Stays cleared for later moveTo() calls too, until the next grab().
    fingerOffset_ = {};
    moveTo(to, frames);
}

void ToolsFixture::lift() {
    h().pointerUp(finger_);
    h().step();
}

float ToolsFixture::alpha(const std::string& path) {
    Object* o = obj(path);
    // Keeps a missing object or image apart from real alphas, which the wax tests expect even
    // slightly below zero.
    if (!o) return -100;
    auto* img = o->getComponent<Image>();
    return img ? img->color.a : -100;
}

int ToolsFixture::stars(int action) {
    // The null slot 0 lets the action number index the table directly; action must be 1 to 11.
    const int* fields[] = {nullptr,
                           &g->starsCleanLeaves,
                           &g->starsCleanBranches,
                           &g->starsCleanDirt,
                           &g->starsCleanStains,
                           &g->starsCleanWheelBrush,
                           &g->starsBubbles,
                           &g->starsRotatingBrush,
                           &g->starsWaxCar,
                           &g->starsPolishCar,
                           &g->starsInflateTires,
                           &g->starsFuel};
    return *fields[action];
}

Renderer* ToolsFixture::renderer() {
    return e().subsystem<Renderer>();
}

void ToolsFixture::screenshot(const std::string& name) {
    const char* dir = std::getenv("TOOLS_SCREENSHOT_DIR");
    if (!dir || !renderer()) return;
    renderer()->saveScreenshot(std::string(dir) + "/" + name + ".png");
}

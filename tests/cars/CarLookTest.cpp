// The cars drawn headless: every model of the gallery puts its own picture in
// its cell, and mud shows on the paint. Set CAR_LOOK_PNG to a file name to
// keep the gallery for looking at, CAR_LOOK_ONE_PNG and CAR_LOOK_CAR (0) for
// one car large.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/scenes/SceneKit.h"
#include "content/scenes/cars/CarModels.h"
#include "examples/CarGalleryScene.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/StandardSubsystems.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/testing/Harness.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

TEST(CarLook, EveryModelDrawsInItsCell) {
    engine::testing::HarnessOptions o;
    o.width = 1920;
    o.height = 1080;
    o.setup = [](Engine& e) { addStandardSubsystems(e, {.renderer = true, .everyFrame = false}); };
    engine::testing::Harness h(o);
    Renderer* r = h.engine().subsystem<Renderer>();
    ASSERT_TRUE(r && r->ok()) << "no headless video here";
    h.build(examples::buildCarGalleryScene);
    h.step(2);
    r->drawNextFrame();  // the third frame is the one read
    h.step();
    PixelImage img = r->capture();
    if (const char* file = std::getenv("CAR_LOOK_PNG")) img.savePng(file);
    const Color sky = Color::rgb(200, 228, 245);
    for (int k = 0; k < 22; ++k) {
        const int col = k % 6, row = k / 6;
        // Share of the cell's pixels that are not the background.
        const int x0 = 320 * col, y0 = 1080 - 30 - 250 * (row + 1);
        int drawn = 0, samples = 0;
        for (int y = y0 + 4; y < y0 + 250; y += 8)
            for (int x = x0 + 4; x < x0 + 320; x += 8, ++samples) {
                const Color c = img.at(x, y);
                if (std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b) > 0.1f)
                    ++drawn;
            }
        EXPECT_GT(drawn, samples / 8) << "car " << k << " draws little or nothing in its cell";
    }
}

namespace {
// Car k twice, large: clean on the left (its dirt put away as the stager does
// for jobs it leaves out), dirty on the right.
void buildCleanAndDirty(Engine& e, int k, std::vector<Object*>& out) {
    content::addCamera(e, Color::rgb(200, 228, 245));
    Object& canvas = content::addWorldCanvas(e, "Canvas", 0);
    Object& shelf = content::uiObject(e, "Shelf", canvas, {0, 0}, {1920, 1080});
    shelf.setActive(false);
    std::vector<Object*> models = content::cars::buildCarModels(e, shelf);
    for (int side = 0; side < 2; ++side) {
        Object& cell = content::uiObject(e, side ? "Dirty" : "Clean", canvas,
                                         {side ? 480.f : -480.f, 0}, {960, 1080});
        Object& car = e.scene().instantiate(*models[k], &cell);
        const Vec2 size = car.getComponent<RectTransform>()->size();
        const float fit = 900.f / std::max(size.x, size.y * 1.6f);
        car.transform().setLocalScale({fit, fit, 1});
        car.setActive(true);
        if (side == 0)
            for (const char* part : {"Mask/Dirt", "Mask/Stains", "Leaves", "Branches"})
                car.find(part)->setActive(false);
        for (auto* ps : car.getComponentsInChildren<ParticleSystem>())
            if (ps->object().parent()->name() == "Leaves") ps->simulate(0.05f, false, true);
        out.push_back(&car);
    }
}
}  // namespace

TEST(CarLook, MudShowsOnTheBodyWhereTheLayoutPutsIt) {
    engine::testing::HarnessOptions o;
    o.setup = [](Engine& e) { addStandardSubsystems(e, {.renderer = true, .everyFrame = false}); };
    engine::testing::Harness h(o);
    Renderer* r = h.engine().subsystem<Renderer>();
    ASSERT_TRUE(r && r->ok()) << "no headless video here";
    const char* which = std::getenv("CAR_LOOK_CAR");
    const int k = which ? std::atoi(which) : 0;
    std::vector<Object*> cars;
    h.build([&](Engine& e) { buildCleanAndDirty(e, k, cars); });
    h.step(2);
    r->drawNextFrame();  // the third frame is the one read
    h.step();
    PixelImage img = r->capture();
    if (const char* file = std::getenv("CAR_LOOK_ONE_PNG")) img.savePng(file);
    Camera* cam = Camera::main(h.engine());
    ASSERT_NE(cam, nullptr);
    for (int i = 1; i <= 5; ++i) {
        const std::string name = "Mask/Dirt/Dirt" + std::to_string(i);
        // The same spot of both cars, read from the dirty one's patch centre.
        const Vec3 dirty = cars[1]->find(name)->transform().position();
        const Vec3 clean = dirty - Vec3{9.6f, 0, 0};
        const Vec3 ps = cam->worldToScreen(dirty), pc = cam->worldToScreen(clean);
        const Color a = img.at(int(ps.x), int(ps.y)), b = img.at(int(pc.x), int(pc.y));
        EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 0.15f)
            << "car " << k << ": " << name << " looks like the clean paint";
    }
}

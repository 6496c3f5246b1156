/*
 * Shows one copy of every car model in a grid on a 1920 by 1080 world canvas. The models are built
 * under an inactive shelf, and each is then copied into its own cell, scaled to fit and switched
 * on.
 */
#include "examples/CarGalleryScene.h"

#include "content/scenes/SceneKit.h"
#include "content/scenes/cars/CarModels.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace examples {

using namespace content;

namespace {
constexpr int kColumns = 6;
// Six columns make each cell 320 wide.
constexpr float kCellWidth = 1920.f / kColumns;
constexpr float kCellHeight = 250.f;
}  // namespace

void buildCarGalleryScene(Engine& e) {
    addCamera(e, Color::rgb(200, 228, 245));
    Object& canvas = addWorldCanvas(e, "GalleryCanvas", 0);
    Object& shelf = uiObject(e, "Models", canvas, {0, 0}, {1920, 1080});
    shelf.setActive(false);  // the originals stay put away, as in the wash
    std::vector<Object*> models = cars::buildCarModels(e, shelf);

    for (int k = 0; k < int(models.size()); ++k) {
        const int col = k % kColumns, row = k / kColumns;
        // The canvas centre is the origin, with a margin of 30 at the top. Model 7 falls in column
        // 1, row 1, which puts its centre at (-480, 135).
        const Vec2 centre{-960 + kCellWidth * (col + 0.5f), 540 - 30 - kCellHeight * (row + 0.5f)};
        Object& cell =
            uiObject(e, "Cell" + std::to_string(k), canvas, centre, {kCellWidth, kCellHeight});
        Object& car = e.scene().instantiate(*models[k], &cell);
        car.setName("CAR");
        auto* rect = car.getComponent<RectTransform>();
        const Vec2 size = rect->size();
        // The smaller ratio keeps the car's proportions inside the cell's margins: a 600 by 300
        // car gets min(300 / 600, 210 / 300) = 0.5.
        const float fit = std::min((kCellWidth - 20) / size.x, (kCellHeight - 40) / size.y);
        car.transform().setLocalScale({fit, fit, 1});
        car.setActive(true);
        // The leaf heaps lie still, as the wash controller leaves them.
        for (auto* ps : car.getComponentsInChildren<ParticleSystem>())
            if (ps->object().parent() && ps->object().parent()->name() == "Leaves")
                ps->simulate(0.05f, false, true);
    }
}

}  // namespace examples

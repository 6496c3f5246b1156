// "Everything hit at this screen point, front first": UI graphics of every
// canvas and objects in the world, in the order they are drawn, reversed.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/BoxHitArea.h"
#include "platform/ui/Mask.h"
#include "tests/ui/UiTestSupport.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Asks the event system what lies under a screen point and reduces the answer to object names,
// front first, so that a test can compare the whole order at once. The scenes cover siblings,
// several canvases, world objects, sorting layers and masks. The last test goes through a pointer
// event instead and reads the raw results.
std::vector<std::string> namesAt(Harness& h, Vec2 screen) {
    std::vector<std::string> out;
    for (const RaycastResult& r : h.engine().subsystem<EventSystem>()->raycastAll(screen))
        out.push_back(r.object->name());
    return out;
}

using Names = std::vector<std::string>;

TEST(Raycast, ImagesOfOneCanvasLaterSiblingsAndChildrenFirst) {
    Harness h(uitest::options());
    h.build([](Engine& e) {
        Canvas& c = uitest::canvas(e);
        Image& panel = uitest::image(e, "Panel", c.object(), {0, 0}, {800, 600});
        uitest::image(e, "Dirt1", panel.object(), {0, 0}, {100, 100});
        // Spans -10 to 90 across while Dirt1 spans -50 to 50. The point at 30 therefore hits both,
        // and the one at -30 only Dirt1.
        uitest::image(e, "Dirt2", panel.object(), {40, 0}, {100, 100});
        uitest::image(e, "Cover", c.object(), {300, 0}, {100, 100});
    });
    h.step();
    EXPECT_EQ(namesAt(h, uitest::screen({30, 0})), (Names{"Dirt2", "Dirt1", "Panel"}));
    EXPECT_EQ(namesAt(h, uitest::screen({-30, 0})), (Names{"Dirt1", "Panel"}));
    EXPECT_EQ(namesAt(h, uitest::screen({300, 0})), (Names{"Cover", "Panel"}));
    // The panel ends 300 above the centre, so 400 hits nothing.
    EXPECT_TRUE(namesAt(h, uitest::screen({0, 400})).empty());
}

TEST(Raycast, CanvasesBySortingOrderScreenOverWorld) {
    Harness h(uitest::options());
    h.build([](Engine& e) {
        uitest::camera(e);
        // Objects in the world: a sprite-sorted one and a canvas placed in the world.
        Object& car = e.scene().createObject("CAR");
        car.addComponent<BoxHitArea>().size = {4, 4};
        car.addComponent<SpriteRenderer>().sortingOrder = 1;
        Canvas& wc = uitest::canvas(e, "WorldCanvas");
        wc.renderMode = CanvasMode::World;
        wc.sortingOrder = 2;
        // Brings the 200 wide image down to 2 world units, which still covers the point under
        // test.
        wc.object().transform().setLocalScale({0.01f, 0.01f, 1});
        uitest::image(e, "WheelDirt01", wc.object(), {0, 0}, {200, 200});
        Object& far = e.scene().createObject("Far");
        // Has no sprite renderer to give it an order and lies 5 units further along z, so it comes
        // last.
        far.transform().setLocalPosition({0, 0, 5});
        far.addComponent<BoxHitArea>().size = {4, 4};
        // Two screen canvases; the one with the higher order is in front.
        Canvas& low = uitest::canvas(e, "Low", 1);
        uitest::image(e, "LowImage", low.object(), {0, 0}, {100, 100});
        Canvas& high = uitest::canvas(e, "High", 3);
        uitest::image(e, "HighImage", high.object(), {0, 0}, {100, 100});
    });
    h.step();
    // Screen canvases come first, by falling order 3 and 1. World things follow with orders 2 and
    // 1, where a canvas and a sprite are sorted against each other.
    EXPECT_EQ(namesAt(h, uitest::screen({0, 0})),
              (Names{"HighImage", "LowImage", "WheelDirt01", "CAR", "Far"}));
    auto hits = h.engine().subsystem<EventSystem>()->raycastAll(uitest::screen({0, 0}));
    // Overlay marks the screen canvases only, while ui is also true for the image on the world
    // canvas and false for the car.
    EXPECT_TRUE(hits[0].overlay && hits[0].ui);
    EXPECT_TRUE(!hits[2].overlay && hits[2].ui);
    EXPECT_FALSE(hits[3].ui);
}

TEST(Raycast, SortingLayersComeBeforeOrders) {
    Harness h(uitest::options(true, 320, 180));
    h.build([](Engine& e) {
        e.subsystem<Renderer>()->sortingLayers().add("Tools");
        uitest::camera(e);
        Object& a = e.scene().createObject("OnTools");
        a.addComponent<BoxHitArea>();
        auto& sa = a.addComponent<SpriteRenderer>();
        sa.sortingLayerName = "Tools";
        // Far below the 50 of the other object, so only the layer can bring this one to the front.
        sa.sortingOrder = -5;
        Object& b = e.scene().createObject("OnUi");
        b.addComponent<BoxHitArea>();
        auto& sb = b.addComponent<SpriteRenderer>();
        sb.sortingLayerName = "UI";
        sb.sortingOrder = 50;
    });
    h.step();
    // The centre of the 320x180 frame, where both objects stand.
    EXPECT_EQ(namesAt(h, {160, 90}), (Names{"OnTools", "OnUi"}));
}

TEST(Raycast, RaycastTargetsGroupsAndMasksFilter) {
    Harness h(uitest::options());
    h.build([](Engine& e) {
        Canvas& c = uitest::canvas(e);
        Image& mask = uitest::image(e, "Mask", c.object(), {0, 0}, {200, 200});
        mask.object().addComponent<Mask>();
        uitest::image(e, "Inside", mask.object(), {0, 0}, {100, 100});
        // Covers 50 to 250 across, but the mask ends at 100. A hit at 80 counts, and one at 200 is
        // inside the image yet cut off.
        uitest::image(e, "Poking", mask.object(), {150, 0}, {200, 100});  // half outside
        uitest::image(e, "Label", c.object(), {0, 0}, {50, 50}).raycastTarget = false;
    });
    h.step();
    // The label is the last sibling and would come first here if it were a raycast target.
    EXPECT_EQ(namesAt(h, uitest::screen({0, 0})), (Names{"Inside", "Mask"}));
    EXPECT_EQ(namesAt(h, uitest::screen({80, 0})), (Names{"Poking", "Mask"}));
    EXPECT_TRUE(namesAt(h, uitest::screen({200, 0})).empty()) << "clipped by the mask";
}

TEST(Raycast, PointerRecordFindsTheSameAsAScreenPoint) {
    Harness h(uitest::options());
    h.build([](Engine& e) {
        Canvas& c = uitest::canvas(e);
        uitest::image(e, "Dirt3", c.object(), {-500, 200}, {120, 120});
    });
    h.step();
    EventSystem& es = *h.engine().subsystem<EventSystem>();
    PointerEvent pointerData = es.makePointerEvent();
    // A newly made event is not at the point of interest, so the position is filled in before the
    // raycast.
    pointerData.position = uitest::screen({-500, 200});
    std::vector<RaycastResult> results;
    es.raycastAll(pointerData, results);
    // Stops the test here if nothing was hit, because the lines below index the first result.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].object->name(), "Dirt3");
    EXPECT_EQ(results[0].screenPosition, pointerData.position);
}

}  // namespace

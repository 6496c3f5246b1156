// The small building blocks of the screens: a column or row that sizes
// itself to its children, a scale animation that replays from where a
// disable left it, and an object that removes itself after a while.
#include "ShellFixture.h"
#include "content/scenes/SceneKit.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/ui/RectTransform.h"
#include "shell/Destroy.h"
#include "shell/DynamicContentSize.h"
#include "shell/TweenScaler.h"

using engine::Vec2;
using engine::Vec3;

// Builds small scenes, steps the harness and compares sizes, positions and scales with numbers
// worked out by hand. The layout tests go through container(), which repoints box; size() and at()
// are then read through box, so after a second call they look at the new scene. Layout requests
// and timed effects show only once frames have run, so the order of stepping and checking matters.
class UiBits : public ShellFixture {
protected:
    engine::Object* box = nullptr;

    // A container under a world canvas with children of the given sizes.
    DynamicContentSize& container(std::vector<Vec2> children) {
        DynamicContentSize* layout = nullptr;
        h.build([&](engine::Engine& e) {
            content::addCamera(e, engine::Color::white());
            engine::Object& canvas = content::addWorldCanvas(e, "Canvas", 0);
            box = &content::uiObject(e, "Box", canvas, {0, 0}, {300, 500});
            layout = &box->addComponent<DynamicContentSize>();
            for (size_t i = 0; i < children.size(); ++i) {
                engine::Object& c =
                    content::uiObject(e, "Item" + std::to_string(i), *box, {40, 40}, children[i]);
                // Starting at half scale lets a test see that the layout sets the children back to
                // scale 1.
                c.transform().setLocalScale({0.5f, 0.5f, 1});
            }
        });
        h.step();
        return *layout;
    }
    Vec2 size(engine::Object& o) { return o.getComponent<engine::RectTransform>()->size(); }
    Vec3 at(int i) { return box->child(i)->transform().localPosition(); }
};

TEST_F(UiBits, AColumnOfOneItemOf80WithSpacing10Is100High) {
    DynamicContentSize& column = container({{200, 80}});
    column.SetSizeAndChildern();
    EXPECT_EQ(size(*box), (Vec2{300, 500})) << "laid out only once the frame is drawn";
    h.step();
    // Gap, item, gap: 10 + 80 + 10 = 100. The width stays the box's own 300, and the child, 200
    // wide before, is stretched to it.
    EXPECT_EQ(size(*box), (Vec2{300, 100}));
    EXPECT_EQ(at(0), (Vec3{0, 0, 0})) << "the child in the middle";
    EXPECT_EQ(size(*box->child(0)), (Vec2{300, 80}));
    EXPECT_EQ(box->child(0)->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(UiBits, ColumnsStartAtTheTopRowsAtTheRightEqualGapsAround) {
    DynamicContentSize& column = container({{100, 50}, {100, 70}, {100, 90}});
    column.itemSpacing = 20;
    column.SetSizeAndChildern();
    h.step();
    // Every item takes the first one's height: 3 x 50 + 4 x 20.
    EXPECT_EQ(size(*box), (Vec2{300, 230}));
    // Half of 230 is 115, so the first centre is at 70. The step from item to item is 50 + 20 =
    // 70, which puts the others at 0 and -70.
    EXPECT_EQ(at(0).y, 115 - 20 - 25);
    EXPECT_EQ(at(1).y, at(0).y - 70);
    EXPECT_EQ(at(2).y, at(1).y - 70);

    DynamicContentSize& row = container({{60, 40}, {90, 40}});
    row.isVertical = false;
    row.SetSizeAndChildern();
    h.step();
    // The first item's width counts for both, so the one 90 wide shrinks to 60 and the row is 150
    // wide.
    EXPECT_EQ(size(*box), (Vec2{60 * 2 + 10 * 3, 500}));
    EXPECT_EQ(at(0), (Vec3{75 - 10 - 30, 0, 0})) << "the first item at the right end";
    EXPECT_EQ(at(1), (Vec3{-(75 - 10 - 30), 0, 0}));
    EXPECT_EQ(size(*box->child(1)), (Vec2{60, 500}));

    DynamicContentSize& empty = container({});
    empty.SetSizeAndChildern();
    h.step();
    EXPECT_EQ(size(*box), (Vec2{300, 500})) << "nothing to lay out";
}

TEST_F(UiBits, ADisabledScalerWaitsSmallAndReplaysFromThere) {
    struct Case {
        TweenScaler::ToTransform mode;
        Vec3 endOfPlay;  // where each play ends
    };
    // ScaleTo ends at EndPoint, ScaleFrom starts there and ends at the object's own 1.5.
    // EndPoint's z of 7 is ignored: z stays 1.
    for (Case c : {Case{TweenScaler::ToTransform::ScaleTo, {2, 3, 1}},
                   Case{TweenScaler::ToTransform::ScaleFrom, {1.5f, 1.5f, 1}}}) {
        TweenScaler* scaler = nullptr;
        h.build([&](engine::Engine& e) {
            engine::Object& o = e.scene().createObject("Pop");
            o.transform().setLocalScale({1.5f, 1.5f, 1});
            scaler = &o.addComponent<TweenScaler>();
            scaler->toTransform = c.mode;
            scaler->EndPoint = {2, 3, 7};
            scaler->time = 1;
        });
        engine::Object& o = scaler->object();
        auto scale = [&] { return o.transform().localScale(); };
        h.runFor(1.1);
        EXPECT_EQ(scale(), c.endOfPlay);
        o.setActive(false);
        EXPECT_EQ(scale(), (Vec3{0.1f, 0.1f, 1}));
        h.runFor(0.5);
        EXPECT_EQ(scale(), (Vec3{0.1f, 0.1f, 1})) << "it waits small";
        o.setActive(true);
        h.runFor(0.5);
        // Replayed, ScaleTo starts small but ScaleFrom starts at EndPoint again, so half way x is
        // (0.1 + 2) / 2 = 1.05 or (2 + 1.5) / 2 = 1.75. The tolerance covers one frame: the
        // longest way, y from 0.1 to 3, moves 2.9 / 60, about 0.048.
        const Vec3 from =
            c.mode == TweenScaler::ToTransform::ScaleTo ? Vec3{0.1f, 0.1f, 1} : Vec3{2, 3, 1};
        const Vec3 half = (from + c.endOfPlay) * 0.5f;
        EXPECT_NEAR(scale().x, half.x, 0.05f) << "linear, half way";
        EXPECT_NEAR(scale().y, half.y, 0.05f);
        h.runFor(0.6);
        EXPECT_EQ(scale(), c.endOfPlay);
    }
}

TEST_F(UiBits, DestroyRemovesItsObjectAfterItsTime) {
    h.build([](engine::Engine& e) {
        e.scene().createObject("Spark").addComponent<Destroy>().time = 1.5f;
    });
    // 1.4 s is just short of the 1.5 s set and 1.6 s just past it, so the two checks bracket the
    // removal.
    h.runFor(1.4);
    EXPECT_NE(h.find("Spark"), nullptr);
    h.runFor(0.2);
    EXPECT_EQ(h.find("Spark"), nullptr);
}

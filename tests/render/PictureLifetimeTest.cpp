// A picture is decoded when the object that draws it comes on, not when the
// scene is built, shows in the very frame it comes on, and goes with the
// last object that holds it; a big one that nothing shows leaves the GPU.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/render/RenderTestSupport.h"

using namespace engine;
using engine::testing::Harness;
using rendertest::near;

namespace {

// The same name loads the sprite and asks the renderer about its texture, so both uses must keep
// matching.
constexpr const char* kArt = "art/demo/quadrants";

// The quadrant picture over the middle of the frame (red top left), drawn
// by a sprite renderer or by a screen canvas's image, on an inactive object.
struct LaterScene {
    Harness h{rendertest::options()};
    // Points to an object the scene owns, and is set while the harness builds the scene. It is no
    // longer usable once that object is destroyed.
    Object* later = nullptr;
    explicit LaterScene(bool ui) {
        h.build([&](Engine& e) {
            rendertest::camera(e, Color::black());
            Object& o = e.scene().createObject("Later");
            if (ui) {
                o.addComponent<Canvas>();
                Object& picture = e.scene().createObject("Picture", &o);
                // 72 is also the sprite renderer's size on screen: 64 pixels at 64 per unit is 1
                // unit, scaled by 4 and drawn at 18 pixels per unit. The same sample points
                // therefore serve both kinds.
                picture.addComponent<RectTransform>().setSizeDelta({72, 72});
                picture.addComponent<Image>(Sprite::load(e, kArt));
            } else {
                o.transform().setLocalScale({4, 4, 1});
                o.addComponent<SpriteRenderer>(Sprite::load(e, kArt, {.pixelsPerUnit = 64}));
            }
            // Switched off within the build, before the first step, so no frame has drawn the
            // picture when a test begins.
            o.setActive(false);
            later = &o;
        });
        h.step();
    }
    Renderer& renderer() { return rendertest::renderer(h); }
    // The holding check comes first, so the texture is looked up only when the renderer has it.
    // Held but not wanted is the state of a picture that is loaded by name and not yet decoded.
    bool decoded() { return renderer().holdsTexture(kArt) && renderer().texture(kArt)->wanted(); }
};

TEST(PictureLifetime, DecodedWhenItsObjectComesOnAndShownInThatFrame) {
    for (bool ui : {false, true}) {
        SCOPED_TRACE(ui ? "image on a canvas" : "sprite renderer");
        LaterScene s(ui);
        EXPECT_TRUE(s.renderer().holdsTexture(kArt));
        EXPECT_FALSE(s.decoded()) << "nothing draws it yet";
        s.h.step(3);
        EXPECT_FALSE(s.decoded());

        s.later->setActive(true);
        // Checked before any step, so switching the object on must itself ask for the decode,
        // without waiting for a frame to draw it.
        EXPECT_TRUE(s.decoded()) << "its decode starts as it comes on";
        s.h.step();
        const PixelImage frame = s.renderer().capture();
        // Each quarter is 36 pixels wide, so 18 from the centre is the middle of a quarter, well
        // away from the filtered seams.
        EXPECT_TRUE(near(frame.at(160 - 18, 90 + 18), Color::rgb(255, 0, 0)))
            << "no blank frame the first time it is drawn";
        EXPECT_TRUE(near(frame.at(160 + 18, 90 + 18), Color::rgb(0, 255, 0)));
    }
}

TEST(PictureLifetime, GoesWithTheLastObjectHoldingItWhileTheSceneStays) {
    LaterScene s(false);
    s.later->setActive(true);
    s.h.step();
    ASSERT_TRUE(s.decoded());
    // The scene and harness live on, so the texture can only go because its last holder went. The
    // later pointer is not used after this.
    s.h.engine().scene().destroy(*s.later);
    s.h.step();
    EXPECT_FALSE(s.renderer().holdsTexture(kArt)) << "no object draws it any more";

    // Wanted again, it comes back whole.
    s.h.engine().scene().createObject("Again").addComponent<SpriteRenderer>(
        Sprite::load(s.h.engine(), kArt, {.pixelsPerUnit = 64}));
    s.h.step();
    // This object is not scaled: the picture is 18 pixels wide with quarters of 9, so the sample
    // moves in to 4 pixels from the centre.
    EXPECT_TRUE(near(s.renderer().capture().at(160 - 4, 90 + 4), Color::rgb(255, 0, 0)));
}

TEST(PictureLifetime, ABigPictureNothingShowsLeavesTheGpuAndIsBackInTheFrameItShowsAgain) {
    // An opaque one, and one mostly clear, which is drawn by its visible parts.
    bool drawnByParts = false;
    for (const char* art : {"art/wash/door", "art/wash/bay1_fg"}) {
        SCOPED_TRACE(art);
        Harness h(rendertest::options());
        Object *a = nullptr, *b = nullptr, *small = nullptr;
        h.build([&](Engine& e) {
            rendertest::camera(e, Color::black());
            auto big = Sprite::load(e, art, {.pixelsPerUnit = 108});  // fills the frame
            a = &e.scene().createObject("A");
            // A and B share one sprite, and so one texture, and stand in the same place. Either
            // alone shows the same big picture.
            a->addComponent<SpriteRenderer>(big);
            b = &e.scene().createObject("B");
            b->addComponent<SpriteRenderer>(big);
            small = &e.scene().createObject("Small");
            small->addComponent<SpriteRenderer>(Sprite::load(e, kArt));
        });
        h.step();
        // These references outlast the switching off below, because inactive objects still hold
        // their sprites and the sprites their textures.
        Texture& big = *a->getComponent<SpriteRenderer>()->sprite->texture;
        Texture& little = *small->getComponent<SpriteRenderer>()->sprite->texture;
        ASSERT_TRUE(big.uploaded());
        // Gathered over both pictures, since only one of them has to be drawn by parts.
        drawnByParts |= !big.visibleParts.empty();
        const PixelImage before = rendertest::renderer(h).capture();

        a->setActive(false);
        h.step();
        EXPECT_TRUE(big.uploaded()) << "B still shows it";
        b->setActive(false);
        small->setActive(false);
        // Small goes off along with B, so both textures are equally unshown and only their size
        // can explain the different outcome.
        h.step(2);
        EXPECT_FALSE(big.uploaded()) << "nothing shows it";
        EXPECT_TRUE(little.uploaded()) << "a small picture is cheaper kept than decoded again";

        // One step and then the capture: the picture must be uploaded again in time for its first
        // frame, not one frame later.
        b->setActive(true);
        h.step();
        const PixelImage after = rendertest::renderer(h).capture();
        for (const auto& [x, y] : {std::pair{100, 60}, {20, 20}, {160, 100}, {60, 110}})
            EXPECT_TRUE(near(after.at(x, y), before.at(x, y)))
                << "no blank frame when it comes back, at " << x << "," << y;
    }
    // Keeps the test meaningful: if neither asset had visible parts, the checks above could pass
    // without trying that way of drawing.
    EXPECT_TRUE(drawnByParts) << "the mostly clear picture is drawn by its visible parts";
}

TEST(PictureLifetime, ADrawerGivenABigPictureWhileOnKeepsItOnTheGpu) {
    Harness h(rendertest::options());
    Object *holder = nullptr, *swapped = nullptr;
    // The test holds the sprite itself, so its texture can still be asked about when nothing shows
    // it. Declared after the harness, it is let go before the harness is torn down.
    std::shared_ptr<Sprite> door;
    h.build([&](Engine& e) {
        rendertest::camera(e, Color::black());
        door = Sprite::load(e, "art/wash/door", {.pixelsPerUnit = 108});
        holder = &e.scene().createObject("Holder");
        holder->addComponent<SpriteRenderer>(door);
        swapped = &e.scene().createObject("Swapped");
        swapped->addComponent<SpriteRenderer>(Sprite::load(e, kArt));
    });
    h.step();
    // A plain assignment to the field, with no switching off and on, so the new picture's use has
    // to be noticed without an enable.
    swapped->getComponent<SpriteRenderer>()->sprite = door;  // changed while it is on
    h.step();
    holder->setActive(false);
    h.step();
    EXPECT_TRUE(door->texture->uploaded()) << "the swapped drawer still shows it";
    swapped->setActive(false);
    h.step();
    EXPECT_FALSE(door->texture->uploaded()) << "now nothing shows it";
}

}  // namespace

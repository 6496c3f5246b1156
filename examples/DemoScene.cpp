/*
 * Builds a scene in code that brings together sprites, canvases, text, an animator, a tween,
 * particles and a clickable button. Three small behaviours drive part of it: one spins the stars,
 * one bobs and fades the bubbles, and WashCounter reacts to the button. The builder creates the
 * widgets and effects first and then hands them to WashCounter, which starts the glow and a first
 * star burst after half a second. From then on each click goes from the button's listener to
 * onWash, which updates the label, the ring and the burst.
 */
#include "examples/DemoScene.h"

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/Tweens.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/BoxHitArea.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace examples {

namespace {

using namespace engine;

// Turns its object slowly.
class Spinner : public Behaviour<Spinner> {
public:
    float degreesPerSecond = 45;
    // Multiplying by the frame time keeps the turning speed the same at any frame rate.
    void update() override { transform().rotate({0, 0, degreesPerSecond * time().deltaTime}); }
};

// Bobs its object up and down and fades its sprite in and out, so the demo shows motion and alpha.
class Bobber : public Behaviour<Bobber> {
public:
    float phase = 0;
    float height = 0.3f;
    // The rest position is kept because update sets an offset from it each frame; adding to the
    // current position instead would make the object drift.
    void start() override { base_ = transform().localPosition(); }
    void update() override {
        // Time counts double, so one bob takes about 3.14 seconds. The phase shifts both the bob
        // and the fade.
        float t = float(time().time) * 2 + phase;
        transform().setLocalPosition(base_ + Vec3{0, std::sin(t) * height, 0});
        // Alpha swings between 0.1 and 1, at half the pace of the bob, so the sprite never
        // vanishes fully.
        if (auto* sr = getComponent<SpriteRenderer>())
            sr->color.a = 0.55f + 0.45f * std::sin(t * 0.5f);
    }

private:
    Vec3 base_;
};

// Counts the button's clicks on a label and fills the ring a bit more each time.
class WashCounter : public Behaviour<WashCounter> {
public:
    // The handles are filled in by buildDemoScene. Each is tested before use, so the counter also
    // works with some of them unset.
    Handle<Text> label;
    Handle<Image> ring;
    Handle<ParticleSystem> burst;
    Handle<Animator> glow;
    int washes = 0;
    // Half a second in, the button starts to glow and the stars burst once.
    void start() override { invoke("Celebrate", 0.5f); }
    void Celebrate() {
        if (glow) glow->setTrigger("Glow");
        if (burst) burst->play();
    }
    // Pairs the name that start gives to invoke with the method itself; the two spellings must
    // stay the same.
    const MethodTable& methods() const override {
        static const auto table =
            MethodTable::of<WashCounter>({{"Celebrate", &WashCounter::Celebrate}});
        return table;
    }
    void onWash() {
        if (burst) burst->play();
        ++washes;
        if (label) label->text = "Washes: " + std::to_string(washes);
        // From 0.65 the ring goes to 0.9 and then wraps to about 0.15. The divisor is a little
        // over 1 so that a ring filled to exactly 1 stays full instead of dropping to 0.
        if (ring) ring->fillAmount = std::fmod(ring->fillAmount + 0.25f, 1.0001f);
    }
};

// Adds the RectTransform at once, which is why the callers below use getComponent<RectTransform>()
// without a null test.
Object& uiObject(Engine& e, const std::string& name, Object& parent) {
    Object& o = e.scene().createObject(name, &parent);
    o.addComponent<RectTransform>();
    return o;
}

}  // namespace

void buildDemoScene(engine::Engine& engine) {
    auto& camObj = engine.scene().createObject("Main Camera");
    camObj.setTag("MainCamera");
    // Set back along z from the sprites, which lie at z = 0.
    camObj.transform().setLocalPosition({0, 0, -10});
    auto& cam = camObj.addComponent<Camera>();
    cam.backgroundColor = Color::rgb(120, 200, 255);

    // The grass under the car: a plain-colour image on a canvas placed in the world.
    auto& ground = engine.scene().createObject("Ground");
    ground.transform().setLocalPosition({0, -3.6f, 0});
    auto& groundCanvas = ground.addComponent<Canvas>();
    groundCanvas.renderMode = CanvasMode::World;
    // Below the orders used for the stars, bubbles and burst, so the grass stays behind them.
    groundCanvas.sortingOrder = -10;
    groundCanvas.rectTransform().setSizeDelta({20, 2.8f});
    auto& grass = uiObject(engine, "Grass", ground);
    grass.getComponent<RectTransform>()->stretch();
    grass.addComponent<Image>().color = Color::rgb(92, 184, 72);

    auto car = Sprite::load(engine, "art/demo/car");
    auto& carObj = engine.scene().createObject("Car");
    carObj.transform().setLocalPosition({0, -1.2f, 0});
    carObj.transform().setLocalScale({1.3f, 1.3f, 1});
    carObj.addComponent<SpriteRenderer>(car);
    // Takes the sprite's own size, so the area follows the picture if the art changes.
    carObj.addComponent<BoxHitArea>().size = car->size();

    auto star = Sprite::load(engine, "art/demo/star");
    const Color tints[] = {Color::white(), Color::rgb(255, 170, 210), Color::rgb(255, 255, 200),
                           Color::rgb(255, 200, 150), Color::rgb(255, 230, 255)};
    // The stars stand 3 units apart, from x = -6 to x = 6. The count must not exceed the number of
    // tints, which are indexed by i.
    for (int i = 0; i < 5; ++i) {
        auto& s = engine.scene().createObject("Star" + std::to_string(i + 1));
        s.transform().setLocalPosition({-6.f + 3.f * float(i), 2.3f, 0});
        s.transform().setLocalScale({0.7f, 0.7f, 1});
        auto& sr = s.addComponent<SpriteRenderer>(star);
        sr.color = tints[i];
        sr.sortingOrder = 2;
        // Odd stars turn the other way and faster than even ones.
        s.addComponent<Spinner>().degreesPerSecond = i % 2 ? -60.f : 45.f;
    }
    auto bubble = Sprite::load(engine, "art/demo/bubble");
    for (int i = 0; i < 7; ++i) {
        auto& b = engine.scene().createObject("Bubble" + std::to_string(i + 1));
        // The remainder by 3 repeats three heights, -0.2, 0.15 and 0.5, and below it three scales,
        // 0.6, 0.75 and 0.9, so higher bubbles are also larger.
        b.transform().setLocalPosition({-3.2f + 1.1f * float(i), -0.2f + 0.35f * float(i % 3), 0});
        float k = 0.6f + 0.15f * float(i % 3);
        b.transform().setLocalScale({k, k, 1});
        auto& sr = b.addComponent<SpriteRenderer>(bubble);
        sr.sortingOrder = 5;
        // A different phase for each bubble keeps them from moving in step.
        b.addComponent<Bobber>().phase = float(i);
    }

    // The screen canvas: a title, a counter, a fill ring and a button.
    auto& canvasObj = engine.scene().createObject("Canvas");
    canvasObj.addComponent<Canvas>();
    canvasObj.addComponent<CanvasScaler>();

    auto& title = uiObject(engine, "Title", canvasObj);
    auto* trt = title.getComponent<RectTransform>();
    // Anchor and pivot are both the top centre, so the position of -30 leaves a gap of 30 under
    // the screen's top edge at any screen size. The counter, ring and button below are tied to
    // their own edges in the same way.
    trt->setAnchors({0.5f, 1}, {0.5f, 1});
    trt->setPivot({0.5f, 1});
    trt->setSizeDelta({1400, 160});
    trt->setAnchoredPosition({0, -30});
    auto& titleText = title.addComponent<Text>("Car Wash!");
    titleText.fontSize = 120;
    titleText.color = Color::rgb(255, 255, 255);
    titleText.outlineWidth = 6;
    titleText.outlineColor = Color::rgb(30, 70, 160);

    auto& counter = uiObject(engine, "Counter", canvasObj);
    auto* crt = counter.getComponent<RectTransform>();
    crt->setAnchors({0, 1}, {0, 1});
    crt->setPivot({0, 1});
    crt->setSizeDelta({600, 90});
    crt->setAnchoredPosition({40, -40});
    auto& counterText = counter.addComponent<Text>("Washes: 0");
    counterText.fontSize = 64;
    counterText.alignment = TextAnchor::UpperLeft;
    counterText.color = Color::rgb(20, 40, 110);

    auto& ringObj = uiObject(engine, "Ring", canvasObj);
    auto* rrt = ringObj.getComponent<RectTransform>();
    rrt->setAnchors({1, 1}, {1, 1});
    rrt->setPivot({1, 1});
    rrt->setSizeDelta({200, 200});
    rrt->setAnchoredPosition({-40, -40});
    auto& ring = ringObj.addComponent<Image>(star);
    ring.type = ImageType::Filled;
    ring.fillMethod = FillMethod::Radial360;
    ring.fillOrigin = 2;
    // Only a starting value; onWash adds a quarter to it on each click.
    ring.fillAmount = 0.65f;

    auto& btnObj = uiObject(engine, "btnWash", canvasObj);
    auto* brt = btnObj.getComponent<RectTransform>();
    brt->setAnchors({0.5f, 0}, {0.5f, 0});
    brt->setPivot({0.5f, 0});
    brt->setSizeDelta({460, 170});
    brt->setAnchoredPosition({0, 50});
    auto plate =
        Sprite::load(engine, "art/demo/button",
                     {.borderLeft = 64, .borderBottom = 64, .borderRight = 64, .borderTop = 64});
    auto& plateImage = btnObj.addComponent<Image>(plate);
    // Sliced drawing keeps the 64-wide borders unstretched while the middle grows to the button's
    // size.
    plateImage.type = ImageType::Sliced;
    auto& button = btnObj.addComponent<Button>();
    auto& label = uiObject(engine, "Label", btnObj);
    label.getComponent<RectTransform>()->stretch();
    auto& labelText = label.addComponent<Text>("Wash!");
    labelText.fontSize = 84;
    // The label covers the whole button, so it must not take the pointer itself or clicks would
    // stop at the text.
    labelText.raycastTarget = false;
    labelText.outlineWidth = 4;
    labelText.outlineColor = Color::rgb(20, 90, 20);

    // The button glows: a looping pulse started by the "Glow" trigger.
    auto glowCtl = std::make_shared<AnimatorController>();
    // The same name is used by the transition's condition and by WashCounter::Celebrate; all three
    // must match.
    glowCtl->addTrigger("Glow");
    glowCtl->addState("Idle", AnimationClip("idle").scale("Label", {{0, {1, 1, 1}}}));
    // The clip finds its target by the name "Label", the button's child made above. It begins and
    // ends at scale 1, so the 0.8 second loop repeats without a jump.
    glowCtl->addState(
        "Glow",
        AnimationClip("glow", true)
            .scale("Label", {{0, {1, 1, 1}}, {0.4f, {1.15f, 1.15f, 1}}, {0.8f, {1, 1, 1}}}));
    // There is no transition back to "Idle", so once triggered the pulse goes on.
    glowCtl->addTransition("Idle", "Glow", {.conditions = {Condition::trigger("Glow")}});
    auto& glow = btnObj.addComponent<Animator>();
    glow.setController(glowCtl);

    // The car rocks gently on its springs: a ping-pong tween that never ends.
    if (Animation* anim = engine.subsystem<Animation>())
        anim->tweens().localRotate(
            carObj, {0, 0, 4}, 0.6f,
            {.ease = Ease::InOutSine, .loops = -1, .loopType = LoopType::PingPong});

    // A burst of golden stars over the car.
    auto& burstObj = engine.scene().createObject("StarBurst");
    burstObj.transform().setPosition({0, 1, 0});
    auto& burst = burstObj.addComponent<ParticleSystem>();
    burst.main.duration = 1;
    burst.main.looping = false;
    // The system waits for play(), which WashCounter calls from Celebrate and onWash.
    burst.main.playOnAwake = false;
    burst.main.startLifetime = {0.8f, 1.4f};
    burst.main.startSpeed = {3, 7};
    burst.main.startSize = {0.3f, 0.7f};
    burst.main.startRotation = {0, 360};
    burst.main.startColor = {Color::rgb(255, 214, 64), Color::rgb(255, 255, 190)};
    burst.main.gravityModifier = 0.5f;
    // With no steady rate, the stars come only from the burst of 40 at time 0.
    burst.emission.rateOverTime = 0;
    burst.emission.bursts = {{.time = 0, .count = 40}};
    burst.shape.type = ParticleShape::Circle;
    burst.shape.radius = 0.3f;
    burst.rendering.sprite = Sprite::load(engine, "art/fx/star_particle");
    burst.sortingOrder = 30;

    // Added last because its handles point at the label, ring, burst and animator built above.
    auto& wc = canvasObj.addComponent<WashCounter>();
    wc.label = &counterText;
    wc.ring = &ring;
    wc.burst = &burst;
    wc.glow = &glow;
    // The listener holds a handle rather than a plain reference, so a click after the counter is
    // gone does nothing.
    button.onClick.addListener([h = Handle<WashCounter>(wc)] {
        if (h) h->onWash();
    });
}

}  // namespace examples

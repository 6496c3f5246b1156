/*
 * Builds the balloon game's scene in code, from the pop effects to the result window. Inactive
 * models of the balloon, its burst and its coin effect are made first and wired to one another,
 * then handed to the handler with the spawn points, pictures, colours and sounds. A plane on a
 * fixed tween serves as the clock: its box meeting the finish zone marks the end of the round. The
 * result panel is built hidden, with its texts given to the score component and its parts looked
 * up by name path, so object names here are part of the wiring and must change together with the
 * paths.
 */
#include "content/scenes/BalloonsScene.h"

#include <string>

#include "balloons/Baloon_GameOver.h"
#include "balloons/Baloon_Handler.h"
#include "balloons/Baloon_Moved.h"
#include "balloons/Baloon_Pressed.h"
#include "balloons/Baloon_Score.h"
#include "balloons/DestoyeObj.h"
#include "balloons/Scene_Load.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/ShellSceneKit.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CircleHitArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace content {

namespace {
// One row holds a balloon's picture and the colour of its scraps, so the two cannot drift apart
// when a colour is added or moved.
struct BalloonColour {
    const char* art;
    Color burst;
};
// Row 0 is also the picture the balloon model is built with. Each further row reaches the handler
// through the loop in buildBalloonsScene, with nothing else to change.
const BalloonColour kBalloons[] = {
    {"balloons/balloon_red", Color::rgb(255, 82, 82)},
    {"balloons/balloon_orange", Color::rgb(255, 159, 28)},
    {"balloons/balloon_yellow", Color::rgb(255, 210, 63)},
    {"balloons/balloon_green", Color::rgb(69, 179, 58)},
    {"balloons/balloon_blue", Color::rgb(47, 168, 224)},
    {"balloons/balloon_purple", Color::rgb(138, 74, 216)},
    {"balloons/balloon_pink", Color::rgb(255, 111, 181)},
};

// Just under the bottom edge, so each balloon floats up into sight.
constexpr float kSpawnY = -7.2f;
// Six columns, 3 units apart. The touch circle is 2 * 1.35 = 2.7 units wide, so two balloons side
// by side at the same height do not share a touch area; columns closer than that would make them
// overlap.
const float kSpawnX[] = {-7.5f, -4.5f, -1.5f, 1.5f, 4.5f, 7.5f};
// Slow enough for a small child to catch: about 3 s from the bottom to the top third.
constexpr float kRiseSpeed = 2.4f;
// The body's middle above the picture's middle, and a finger-sized reach around it.
const Vec2 kBodyCentre{0, 0.45f};
// A radius, measured from kBodyCentre and not from the balloon's own origin.
constexpr float kReach = 1.35f;

// The plane flies from the left to the flag in about a minute.
constexpr float kPlaneY = 2.35f;
// The way is 20 units in 80 s, or 0.25 units a second. The plane's box reaches 1.3 ahead of its
// centre and the finish zone starts 0.3 before kFlagX, so they touch when the plane is at 8.6 -
// 1.6 = 7.0: 15 units from the start, after 60 s. Changing the speed, the flag or either box's
// width changes how long a game lasts. The end of the way lies past the flag, so the plane does
// not stop short of it.
constexpr float kPlaneFrom = -8.f, kPlaneTo = 12.f;
constexpr float kPlaneSeconds = 80;  // over the whole way; the flag is met after 60 s
constexpr float kFlagX = 8.6f;

// Sorting in the world: sky and hills behind, then the plane, the balloons,
// their coins and the bursts.
constexpr int kPlaneOrder = -60, kBalloonOrder = 0, kCoinOrder = 1, kFxOrder = 5;

// A balloon sways as it rises and, near the end of its 4 s, drifts away into
// the sky (smaller and fading) instead of vanishing mid-air.
std::shared_ptr<AnimatorController> balloonController() {
    // Made on the first call and kept for the whole run, so every balloon and every later build of
    // the scene shares this one controller; a change to it would show on all of them.
    static std::shared_ptr<AnimatorController> c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        // An empty path means the object carrying the Animator, and "Coin" its child of that name,
        // so the child made in addBalloonModel must keep that name. The coin has its own alpha
        // track with the same keys as the balloon's, which makes the two fade together from 3.1 s
        // to 3.9 s. One sway from side to side and back takes 2 s, so the clip ends in the pose it
        // began with.
        ctl->addState("Fly",
                      AnimationClip("fly")
                          .rotation("",
                                    {{0, {0, 0, -6}},
                                     {1, {0, 0, 6}},
                                     {2, {0, 0, -6}},
                                     {3, {0, 0, 6}},
                                     {4, {0, 0, -6}}},
                                    Interpolation::Smooth)
                          .scale("", {{0, {1, 1, 1}}, {3.1f, {1, 1, 1}}, {3.95f, {0.6f, 0.6f, 1}}})
                          .alpha("", {{0, 1}, {3.1f, 1}, {3.9f, 0}})
                          .alpha("Coin", {{0, 1}, {3.1f, 1}, {3.9f, 0}})
                          .scale("Coin", {{0, {1, 1, 1}},
                                          {0.4f, {1.15f, 1.15f, 1}},
                                          {0.8f, {1, 1, 1}},
                                          {1.2f, {1.15f, 1.15f, 1}},
                                          {1.6f, {1, 1, 1}},
                                          {2.0f, {1.15f, 1.15f, 1}},
                                          {2.4f, {1, 1, 1}}}));
        return ctl;
    }();
    return c;
}

// The result window pops in when the panel shows.
std::shared_ptr<AnimatorController> resultController() {
    // Shared and kept for the run, like the balloon's controller.
    static std::shared_ptr<AnimatorController> c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        // The path is relative to the panel, which carries the Animator, so only the window grows
        // while the dimming behind it stays full size. It overshoots to 1.08 at 0.3 s and settles
        // at 1 by 0.42 s.
        ctl->addState("Pop", AnimationClip("pop").scale("Window", {{0, {0.2f, 0.2f, 1}},
                                                                   {0.3f, {1.08f, 1.08f, 1}},
                                                                   {0.42f, {1, 1, 1}}}));
        return ctl;
    }();
    return c;
}

// Adds a sound to an object and returns its source. With onAwake left off, whoever holds the
// returned source has to start it; the result panel turns it on for sounds that belong to the
// moment an object appears.
AudioSource& addSound(Engine& e, Object& o, const std::string& file, bool onAwake = false) {
    auto& source = o.addComponent<AudioSource>();
    source.setClip(AudioClip::load(e, "sounds/" + file));
    source.playOnAwake = onAwake;
    return source;
}

// The settings shared by all the effects: a single puff of count particles at time 0, with no
// steady stream and no loop. The 1 s duration outlasts the longest particle life of 0.9 s. Callers
// change single values afterwards, since a call made later would overwrite them.
void burstSettings(ParticleSystem& ps, int count, MinMax speed, MinMax size, float gravity) {
    ps.main.duration = 1;
    ps.main.looping = false;
    ps.main.startLifetime = {0.5f, 0.9f};
    ps.main.startSpeed = speed;
    ps.main.startSize = size;
    ps.main.startRotation = {0, 360};
    ps.main.gravityModifier = gravity;
    // Particles already thrown stay on their own course in the world even if the effect's object
    // moves.
    ps.main.simulationSpace = SimulationSpace::World;
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = {{.time = 0, .count = count}};
    ps.shape.type = ParticleShape::Circle;
    ps.shape.radius = 0.5f;
    ps.sizeOverLifetime.enabled = true;
    // Time here is the share of a particle's life. One of size 0.7 that lives 0.9 s is still 0.63
    // wide after 0.63 s, then shrinks to nothing by its end, so no piece vanishes at full size.
    ps.sizeOverLifetime.size = AnimationCurve({{0, 1}, {0.7f, 0.9f}, {1, 0}});
    ps.rotationOverLifetime.enabled = true;
    ps.rotationOverLifetime.angularVelocity = {-360, 360};
    ps.sortingOrder = kFxOrder;
}

// The burst: pieces of rubber in the balloon's colour (set when it pops) and a few sparkles.
Object& addBurstModel(Engine& e, Object& models) {
    Object& fx = e.scene().createObject("BurstFx", &models);
    auto& pieces = fx.addComponent<ParticleSystem>();
    burstSettings(pieces, 16, {3, 7}, {0.35f, 0.7f}, 0.8f);
    // Held back until told to play, which leaves room to set the colour before the first piece is
    // thrown. The sparkles below are held back in the same way; the coin effect keeps the default.
    pieces.main.playOnAwake = false;
    pieces.rendering.sprite = sprite(e, "balloons/burst_piece");
    Object& sparkle = e.scene().createObject("Sparkle", &fx);
    auto& stars = sparkle.addComponent<ParticleSystem>();
    burstSettings(stars, 8, {1.5f, 3.5f}, {0.4f, 0.8f}, 0);
    stars.main.playOnAwake = false;
    stars.rendering.sprite = sprite(e, "fx/spark");
    stars.rendering.blend = BlendMode::Additive;
    fx.addComponent<DestoyeObj>();
    return fx;
}

// The coin effect: coins jumping up with golden stars.
Object& addCoinModel(Engine& e, Object& models) {
    Object& fx = e.scene().createObject("CoinFx", &models);
    auto& coins = fx.addComponent<ParticleSystem>();
    burstSettings(coins, 6, {4, 7}, {0.6f, 0.9f}, 1.2f);
    coins.shape.type = ParticleShape::Cone;
    coins.shape.rotation = {-90, 0, 0};  // up the screen
    coins.shape.angle = 30;
    // Undoes the random turn and the spin from burstSettings so the coins stay upright, and
    // therefore has to come after that call.
    coins.main.startRotation = {0, 0};
    coins.rotationOverLifetime.enabled = false;
    coins.rendering.sprite = sprite(e, "ui/coin");
    Object& sparkle = e.scene().createObject("Stars", &fx);
    auto& stars = sparkle.addComponent<ParticleSystem>();
    burstSettings(stars, 12, {2, 4.5f}, {0.3f, 0.6f}, 0.3f);
    stars.rendering.sprite = sprite(e, "fx/star_particle");
    fx.addComponent<DestoyeObj>();
    return fx;
}

// The burst and coin effect must exist before this call, because the balloon keeps pointers to
// them. The coin is both a child that rides along and a reference in the press component.
Object& addBalloonModel(Engine& e, Object& models, Object& burst, Object& coinFx) {
    Object& balloon = e.scene().createObject("Baloon", &models);
    addSprite(balloon, kBalloons[0].art, "Default", kBalloonOrder);
    auto& reach = balloon.addComponent<CircleHitArea>();
    reach.radius = kReach;
    reach.offset = kBodyCentre;
    balloon.addComponent<Baloon_Moved>().speed = kRiseSpeed;
    auto& pressed = balloon.addComponent<Baloon_Pressed>();
    Object& coin = e.scene().createObject("Coin", &balloon);
    // Centred on the body, the same point the touch circle uses, so a tap on the coin is a tap on
    // the balloon.
    coin.transform().setLocalPosition({kBodyCentre.x, kBodyCentre.y, 0});
    coin.transform().setLocalScale({1.15f, 1.15f, 1});
    addSprite(coin, "ui/coin", "Default", kCoinOrder);
    pressed.hit = &burst;
    pressed.coinPart = &coinFx;
    pressed.coinObject = &coin;
    balloon.addComponent<Animator>().setController(balloonController());
    return balloon;
}

// The end of a game a child sees coming: a little plane with a balloon
// banner crosses the sky to a flag; reaching it ends the game.
void addPlaneAndFlag(Engine& e) {
    Object& flag = e.scene().createObject("Flag");
    flag.transform().setPosition({kFlagX, kPlaneY - 0.1f, 0});
    addSprite(flag, "balloons/flag", "Default", kPlaneOrder);

    // The outer object carries the tag, body and box and moves only sideways; the picture hangs
    // below it and does the bobbing. Two tweens thus never write the same object's position, and
    // the box keeps its height while the picture moves.
    Object& plane = e.scene().createObject("Plane");
    plane.setTag("Player");
    plane.transform().setPosition({kPlaneFrom, kPlaneY, 0});
    // Kinematic, since the tween moves the plane and gravity must not pull it down.
    plane.addComponent<Rigidbody>().setBodyType(BodyType::Kinematic);
    plane.addComponent<BoxCollider>().setSize({2.6f, 1.2f});
    Object& picture = e.scene().createObject("Picture", &plane);
    addSprite(picture, "balloons/plane", "Default", kPlaneOrder + 1);
    // A child of the picture, so the banner bobs with the plane. It trails 3.75 units behind and
    // is drawn one step below it.
    Object& banner = e.scene().createObject("Banner", &picture);
    banner.transform().setLocalPosition({-3.75f, -0.08f, 0});
    addSprite(banner, "balloons/banner", "Default", kPlaneOrder);
    auto& tweens = Animation::of(e).tweens();
    tweens.moveX(plane, kPlaneTo, kPlaneSeconds, {.ease = Ease::Linear});
    // Relative, so the picture swings between its starting height and 0.18 above it.
    tweens.localMoveY(
        picture, 0.18f, 1.1f,
        {.ease = Ease::InOutSine, .loops = -1, .loopType = LoopType::PingPong, .relative = true});

    Object& finish = e.scene().createObject("GameOverTrigger");
    finish.transform().setPosition({kFlagX, kPlaneY, 0});
    auto& zone = finish.addComponent<BoxCollider>();
    // Narrow, because its width decides when the plane touches it, but tall: it spans 2 units
    // above and below the plane's height.
    zone.setSize({0.6f, 4});
    zone.setIsTrigger(true);
    finish.addComponent<Baloon_GameOver>();
}

// A tap does two things: the lambda plays the click, looking up the sound manager at that moment
// and staying silent if there is none, and the added call starts the scene change. That call finds
// its method by the text "loadingSceneHandler", so renaming the method means changing it here too.
Object& sceneButton(Engine& e, const std::string& name, Object& parent, Vec2 pos, Vec2 size,
                    const std::string& art, const std::string& scene) {
    Object& button = shell::addPictureButton(e, name, parent, pos, size, art, [] {
        if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
    });
    auto& load = button.addComponent<Scene_Load>();
    load.scene_string = scene;
    button.getComponent<Button>()->onClick.addCall(load, "loadingSceneHandler");
    return button;
}

// The box is 1.2 times the font size high, for example 216 for size 180. Left alignment keeps the
// first digit in place beside its picture while the number grows to the right.
Text& bigNumber(Engine& e, const std::string& name, Object& parent, Vec2 pos, float size) {
    Text& t = shell::addText(e, name, parent, pos, {360, size * 1.2f}, "0", size,
                             Color::rgb(255, 210, 63));
    t.alignment = TextAnchor::MiddleLeft;
    return t;
}

// The result panel: this game's balloons (or a trophy for a new best), the
// best so far under a crown, the coins, and play again or go home.
Object& addResultPanel(Engine& e, Baloon_Score& score) {
    // Order 50 puts the panel above the play canvas at 0, so the dimming also covers the home
    // button there.
    Object& canvas = addWorldCanvas(e, "ResultCanvas", 50);
    Object& panel = uiObject(e, "GameOver", canvas, {0, 0}, {1920, 1080});
    addImage(uiObject(e, "Dim", panel, {0, 0}, {1920, 1080}), "ui/white",
             Color::rgb(20, 24, 60, 140));  // also swallows taps
    // Made between the dimming and the window so that it is drawn between them. One turn takes 30
    // s, or 12 degrees a second.
    Object& rays =
        shell::addPicture(e, "GameOverbg", panel, {0, 0}, {1300, 1300}, "balloons/sunburst");
    rays.transform().setLocalScale({0.4f, 0.4f, 1});
    rays.setActive(false);
    Animation::of(e).tweens().localRotate(rays, {0, 0, -360}, 30,
                                          {.ease = Ease::Linear, .loops = -1, .relative = true});

    Object& window = uiObject(e, "Window", panel, {0, 0}, {1200, 780});
    addImage(window, "ui/panel").raycastTarget = false;

    // Shares its place with bestObj below, so only one of the two may be shown at a time; both
    // start hidden.
    Object& current = uiObject(e, "currentObj", window, {0, 150}, {800, 300});
    shell::addPicture(e, "Balloon", current, {-150, 0}, {180, 255}, "balloons/balloon_red");
    score.CurrentScore = &bigNumber(e, "CurrentScore", current, {210, 0}, 180);
    current.setActive(false);

    Object& best = uiObject(e, "bestObj", window, {0, 150}, {800, 300});
    shell::addPicture(e, "Trophy", best, {-150, 0}, {230, 265}, "balloons/trophy");
    for (int i = 0; i < 2; ++i) {
        Object& star = shell::addPicture(e, "Star" + std::to_string(i + 1), best,
                                         {i == 0 ? -300.f : 20.f, i == 0 ? 90.f : 120.f}, {80, 80},
                                         "ui/star_full");
        // The second star takes 0.65 s for a swing against 0.5 s for the first, so they twinkle
        // out of step.
        Animation::of(e).tweens().scale(
            star, 1.3f, 0.5f + 0.15f * float(i),
            {.ease = Ease::InOutSine, .loops = -1, .loopType = LoopType::PingPong});
    }
    score.BestScore = &bigNumber(e, "BestScore", best, {210, 0}, 180);
    // The cheer sits on bestObj and the closing jingle on the whole panel, so each belongs to the
    // object whose showing it goes with.
    addSound(e, best, "cheer", true);
    best.setActive(false);

    Object& high = uiObject(e, "HighScoreobj", window, {-230, -65}, {440, 150});
    shell::addPlate(high, Color::rgb(155, 93, 229, 60));
    shell::addPicture(e, "Crown", high, {-120, 0}, {150, 117}, "balloons/crown");
    score.HighScore = &bigNumber(e, "HighScore", high, {150, 0}, 96);
    high.setActive(false);

    Object& coins = uiObject(e, "Coins", window, {250, -65}, {440, 150});
    shell::addPlate(coins, Color::rgb(255, 210, 63, 70));
    shell::addPicture(e, "Coin", coins, {-120, 0}, {120, 120}, "ui/coin");
    score.CoinsScore = &bigNumber(e, "CoinsScore", coins, {150, 0}, 96);

    sceneButton(e, "btnPlayAgain", window, {-150, -232}, {170, 170}, "ui/btn_restart", "Balloons");
    sceneButton(e, "btnHome", window, {150, -232}, {170, 170}, "ui/btn_home", "Main_Selection");
    addSound(e, panel, "level_complete", true);
    panel.addComponent<Animator>().setController(resultController());
    // Hidden last, once its content is complete; the caller still reaches the parts inside through
    // find.
    panel.setActive(false);
    return panel;
}
}  // namespace

void buildBalloonsScene(Engine& e) {
    ensureSoundManager(e);
    ensureCurtain(e);
    addCamera(e, Color::rgb(120, 200, 240));
    shell::addOutdoorBackdrop(e, false);

    Object& models = e.scene().createObject("Models");
    Object& burst = addBurstModel(e, models);
    Object& coinFx = addCoinModel(e, models);
    Object& balloon = addBalloonModel(e, models, burst, coinFx);
    // Each model is switched off by itself, not through the parent, so none of them plays or
    // floats as part of the scene.
    for (Object* m : {&burst, &coinFx, &balloon}) m->setActive(false);

    Object& handlerObject = e.scene().createObject("Baloon_Handler");
    auto& handler = handlerObject.addComponent<Baloon_Handler>();
    handler.Baloon = &balloon;
    for (const BalloonColour& b : kBalloons) {
        // Both lists grow in the same step, so an index picks a picture and its matching burst
        // colour. Filling one without the other would give balloons scraps of the wrong colour.
        handler.Balonsprite.push_back(sprite(e, b.art));
        handler.baloonColor.push_back(b.burst);
    }
    Object& points = e.scene().createObject("SpawnPoints");
    for (size_t i = 0; i < std::size(kSpawnX); ++i) {
        Object& p = e.scene().createObject("Point" + std::to_string(i + 1), &points);
        p.transform().setPosition({kSpawnX[i], kSpawnY, 0});
        handler.Point.emplace_back(&p);
    }
    handler.baloonBlast =
        &addSound(e, e.scene().createObject("baloonBlast", &handlerObject), "balloon_pop");
    handler.coinPLay = &addSound(e, e.scene().createObject("coinPLay", &handlerObject), "coin");

    addPlaneAndFlag(e);

    Object& canvas = addWorldCanvas(e, "Canvas", 0);
    sceneButton(e, "btnHome", canvas, {-850, 430}, {150, 150}, "ui/btn_home", "Main_Selection");
    Object& popped = uiObject(e, "Popped", canvas, {-560, 440}, {300, 130});
    shell::addPlate(popped, Color::rgb(43, 45, 66, 190));
    shell::addPicture(e, "Balloon", popped, {-95, 0}, {80, 113}, "balloons/balloon_red");
    handler.Score = &bigNumber(e, "Score", popped, {135, 0}, 100);
    shell::addCoinDisplay(e, canvas, {720, 440});

    Object& scoreObject = e.scene().createObject("Baloon_Score");
    auto& score = scoreObject.addComponent<Baloon_Score>();
    // The score component has to exist first, because the panel writes its number texts into it
    // while being built.
    Object& result = addResultPanel(e, score);
    score.bestObj = result.find("Window/bestObj");
    score.currentObj = result.find("Window/currentObj");
    score.HighScoreobj = result.find("Window/HighScoreobj");
    // Needs addPlaneAndFlag to have run, as the trigger is found by name and used at once.
    auto* over = e.scene().find("GameOverTrigger")->getComponent<Baloon_GameOver>();
    over->GameOver = &result;
    over->GameOverbg = result.find("GameOverbg");
}

}  // namespace content

/*
 * Builds the home screen's object tree and wires it up; the behaviour itself lives in the
 * components it attaches. The run-long services come first, then the camera object, which also
 * carries HomeScene, then the backdrop, the truck loop and the canvas with its buttons. The truck
 * loop's builder fills the lists of the MainScene component and hands back the notes object, so
 * HomeScene can hold it too. Taps reach HomeScene by method name or through lambdas holding a
 * Handle. On the canvas the order of creation matters, because later siblings lie over earlier
 * ones.
 */
#include "content/scenes/MainScene.h"

#include "content/scenes/SceneKit.h"
#include "content/scenes/ShellSceneKit.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "shell/HomeScene.h"
#include "shell/MainScene.h"

using namespace engine;

namespace content {

namespace {
// The carrier road is scaled so the loop's fixed stops (local x -5, 17.62 and
// 46.9) fall just off the left edge, a little right of the middle, and off
// the right edge.
constexpr float kRoadScale = 0.62f;
// World x is -9.9 + 0.62 * local x, so the three stops land at -13.0, about 1.0 and about 19.2,
// while the view runs from -9.6 to 9.6. Changing the scale or this origin moves all three, so
// check them together.
const Vec3 kRoadOrigin{-9.9f, -2.45f, 0};

// While the truck stands: it settles on its springs, toots two notes, then
// calls anime_fun0 to drive on.
std::shared_ptr<AnimatorController> standController() {
    // Built on the first call and shared afterwards. The clip finds its targets by path below the
    // object holding the Animator, so these strings must match the names addTruckLoop gives to
    // Road, Truck, Body, Bounce and Notes.
    static std::shared_ptr<AnimatorController> c = [] {
        const std::string bounce = "Road/Truck/Body/Bounce";
        const std::string notes = "Road/Truck/Body/Notes";
        auto ctl = std::make_shared<AnimatorController>();
        // The truck settles by 0.55 s and stands still until 1.3 s. Two smaller dips then go with
        // the notes, which show at 1.4 s, grow from 0.4 to full size by 1.6 s and drift up until
        // they are hidden at 2.8 s. The event at 3.0 s comes after that, so the truck does not
        // leave with notes still showing.
        ctl->addState(
            "Stand",
            AnimationClip("stand")
                .scale(bounce, {{0, {1, 1, 1}},
                                {0.15f, {1.04f, 0.92f, 1}},
                                {0.35f, {0.98f, 1.05f, 1}},
                                {0.55f, {1, 1, 1}},
                                {1.3f, {1, 1, 1}},
                                {1.45f, {1.03f, 0.95f, 1}},
                                {1.6f, {1, 1, 1}},
                                {1.75f, {1.03f, 0.95f, 1}},
                                {1.9f, {1, 1, 1}}})
                .active(notes, {{0, false}, {1.4f, true}, {2.8f, false}})
                .position(notes + "/Note1", {{1.4f, {0, 0, 0}}, {2.8f, {-0.6f, 1.6f, 0}}})
                .position(
                    notes + "/Note2",
                    {{1.4f, {0.4f, -0.2f, 0}}, {1.7f, {0.4f, -0.2f, 0}}, {2.8f, {0.9f, 1.4f, 0}}})
                .scale(notes, {{1.4f, {0.4f, 0.4f, 1}}, {1.6f, {1, 1, 1}}, {2.8f, {1, 1, 1}}})
                .event(3.0f, "anime_fun0"));
        return ctl;
    }();
    return c;
}

// The truck driving round the home screen; its music notes.
Object& addTruckLoop(Engine& e) {
    Object& loop = e.scene().createObject("TruckLoop");
    Object& road = e.scene().createObject("Road", &loop);
    road.transform().setPosition(kRoadOrigin);
    road.transform().setLocalScale({kRoadScale, kRoadScale, 1});
    Object& carrier = e.scene().createObject("Truck", &road);
    carrier.transform().setLocalPosition({-5, 0, 0});
    Object& body = e.scene().createObject("Body", &carrier);
    // Cancels the road's scale: 0.62 * (1 / 0.62) = 1, so the truck art keeps its own size while
    // the carrier above it still moves in road units. A new road scale therefore changes the
    // distances driven but not the size of the truck.
    body.transform().setLocalScale({1 / kRoadScale, 1 / kRoadScale, 1});
    // The bounce pivots on the road, under the truck's middle.
    Object& bounce = e.scene().createObject("Bounce", &body);
    // Children of Bounce add 1.6 to their y to undo this offset: a truck at 1.6 sits on Body's
    // origin, and a wheel at 1.6 - 0.97 sits 0.97 below it. Squashing to 0.92 then lowers the roof
    // and leaves the road line where it is.
    bounce.transform().setLocalPosition({0, -1.6f, 0});

    auto& mainScene = loop.addComponent<MainScene>();
    mainScene.objmove = &carrier;
    // The last truck of the list never drives: only the first two come by.
    const char* trucks[] = {"shell/truck_blue", "shell/truck_red", "shell/truck_blue"};
    // The three pictures share one spot and all start inactive, so no truck shows until one is
    // switched on. Sprite orders stack the truck at -60, the wheels at -59 and the notes at -58.
    for (int i = 0; i < 3; ++i) {
        Object& t = e.scene().createObject("Truck" + std::to_string(i + 1), &bounce);
        t.transform().setLocalPosition({0, 1.6f, 0});
        addSprite(t, trucks[i], "Default", -60);
        t.setActive(false);
        mainScene.listoftruck.emplace_back(&t);
    }
    for (float x : {-1.7f, 1.54f}) {
        Object& wheel = e.scene().createObject("Wheel", &bounce);
        wheel.transform().setLocalPosition({x, 1.6f - 0.97f, 0});
        wheel.transform().setLocalScale({0.9f, 0.9f, 1});
        addSprite(wheel, "shell/truck_wheel", "Default", -59);
        mainScene.listofwheel.emplace_back(&wheel);
    }
    // Notes hangs from Body, beside Bounce and not inside it, so the squash of the springs does
    // not distort the notes. Both notes start at its origin, and the stand clip gives them their
    // places.
    Object& notes = e.scene().createObject("Notes", &body);
    notes.transform().setLocalPosition({2.6f, 1.6f, 0});
    for (const char* name : {"Note1", "Note2"}) {
        Object& note = e.scene().createObject(name, &notes);
        addSprite(note, "shell/music_note", "Default", -58);
    }
    notes.setActive(false);

    auto& anim = loop.addComponent<Animator>();
    anim.setController(standController());
    anim.setEnabled(false);  // the truck loop starts it when the truck stops
    mainScene.listofthings.emplace_back(&loop);
    return notes;
}
}  // namespace

void buildMainScene(Engine& e) {
    ensureSoundManager(e);
    sceneMusic(e, "menu_music");
    ensureCurtain(e);
    shell::ensureEscapeButtonManager(e);
    // The back key's "ExitGame" goes to the main camera's object.
    Object& homeObject = addCamera(e, Color::rgb(120, 200, 240));
    shell::addOutdoorBackdrop(e, true);
    Object& world = e.scene().createObject("World");
    shell::addRisingBubbles(e, world, -70);
    Object& notes = addTruckLoop(e);

    auto& home = homeObject.addComponent<HomeScene>();
    home.musicNotes = &notes;
    Object& truckSound = e.scene().createObject("TruckSound", &homeObject);
    auto& truck = truckSound.addComponent<AudioSource>();
    truck.setClip(AudioClip::load(e, "sounds/truck"));
    home.truck = &truck;
    // Its own picture, a speaker and a note: it silences everything, unlike
    // the settings' sound switch, which is for the effects.
    home.SoundOn = sprite(e, "shell/btn_all_sound_on");
    home.SoundOff = sprite(e, "shell/btn_all_sound_off");
    // The lambdas below capture this handle and test it before use, so a tap that arrives after
    // HomeScene is gone does nothing.
    Handle<HomeScene> h(home);

    Object& canvas = addWorldCanvas(e, "Canvas", 0);
    Object& logo = uiObject(e, "Logo", canvas, {-560, 330}, {640, 320});
    addImage(logo, "ui/logo_bubbles").raycastTarget = false;
    auto& tweens = Animation::of(e).tweens();
    tweens.localMoveY(
        logo, 0.15f, 1.6f,
        {.ease = Ease::InOutSine, .loops = -1, .loopType = LoopType::PingPong, .relative = true});

    Object& play = addButton(e, "btnPlay", canvas, {120, 160}, {360, 360}, "ui/btn_play", &home,
                             "btnPlayClick");
    // Starts the pulse at once to draw the eye to Play; pressing the button ends it, as the shared
    // button controller leaves Glow for Pressed.
    play.getComponent<Animator>()->setTrigger("Glow");

    Object& mute = shell::addPictureButton(e, "BtnSound", canvas, {-850, 430}, {150, 150},
                                           "shell/btn_all_sound_on", [h] {
                                               if (h) h->ClickSound();
                                           });
    // HomeScene gets this Image along with the two sprites above, which is what it needs to show
    // the sound state on the button.
    home.BtnSoundIcon = mute.getComponent<Image>();

    Object& settings = shell::addSettingsPanel(e, canvas,
                                               {.moreGames =
                                                    [h] {
                                                        if (h) h->OnCheckMore();
                                                    },
                                                .rate =
                                                    [h] {
                                                        if (h) h->rate_fun();
                                                    }});
    // The panel is held by handle as well, because the cog's lambda outlives this function.
    // HomeScene hears of the tap before the menu opens.
    Handle<Object> panel(settings);
    Object& cog = shell::addPictureButton(e, "btnSettings", canvas, {850, 430}, {150, 150},
                                          "ui/btn_settings", [h, panel] {
                                              if (h) h->btnSettingsClicked();
                                              if (panel) shell::openMenu(*panel);
                                          });
    (void)cog;
    // The panel and the blocker lie over everything else.
    settings.setAsLastSibling();
    // Must come after setAsLastSibling. Made earlier, the blocker would end up under the settings
    // panel, and the panel would still take taps while input is meant to be blocked.
    addBlockAll(e, canvas);
}

}  // namespace content

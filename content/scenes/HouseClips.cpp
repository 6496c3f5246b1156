/*
 * Builds three looping picture animations, each on a hidden full-screen object of its own. The
 * builders work in the same order: clipObject makes the backdrop, picture adds the parts, an
 * AnimationClip gets curves for them, and play attaches it. Curves find parts by path below the
 * clip object, such as "TruckRide/WheelBack", so a renamed or re-parented part needs its paths
 * changed too. The main times are fractions of the clip length, but short steps such as pops and
 * fades are fixed seconds, which limits how short a clip may be.
 */
#include "content/scenes/HouseClips.h"

#include <memory>

#include "content/scenes/SceneKit.h"
#include "platform/Scene.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace engine;

namespace content {

namespace {

const Vec2 kScreen{1920, 1080};

// A part that takes no raycasts, so a tap on it goes through to the clip's backdrop.
Object& picture(Engine& e, const std::string& name, Object& parent, Vec2 pos, Vec2 size,
                const std::string& art, Color tint = Color::white()) {
    Object& o = uiObject(e, name, parent, pos, size);
    addImage(o, art, tint).raycastTarget = false;
    return o;
}

// A full-screen clip: its backdrop takes the taps, its animator plays on
// real time and starts over each time the clip is shown.
Object& clipObject(Engine& e, Object& screen, const std::string& name, const std::string& art) {
    Object& clip = uiObject(e, name, screen, {0, 0}, kScreen);
    addImage(clip, art);
    // A press leaves the picture as it is, with no tint. No tap action is attached here.
    clip.addComponent<Button>().transition = SelectionTransition::None;
    clip.setActive(false);
    return clip;
}

// Takes the clip over by move, so the caller must not use it afterwards. With a single state and
// no transitions, showing the object is all it takes to play it.
void play(Object& clip, AnimationClip&& animation) {
    auto controller = std::make_shared<AnimatorController>();
    controller->addState("Play", std::move(animation));
    auto& animator = clip.addComponent<Animator>();
    animator.updateMode = Animator::UpdateMode::Unscaled;
    animator.setController(controller);
}

Vec3 at(float x, float y) {
    return {x, y, 0};
}
Vec3 size(float s) {
    return {s, s, 1};
}

// The blue washing truck rolls in, puffs bubbles from its soap tank, toots
// and rolls on: still in view when the clip has played.
Object& truckClip(Engine& e, Object& screen, float clipLength) {
    // The cycle is 30% longer than clipLength. With clipLength 10 the truck stops at 4 s, starts
    // again at 10.8 s and is gone at 13 s, so at 10 s it is still standing in view.
    const float length = 1.3f * clipLength;
    Object& clip = clipObject(e, screen, "Truck", "drive/sky");
    picture(e, "Hills", clip, {0, -290}, {1920, 300}, "drive/hills_near");
    picture(e, "Road", clip, {0, -440}, {1920, 200}, "drive/road_strip");
    Object& truck = uiObject(e, "TruckRide", clip, {-1350, -212}, {640, 330});
    picture(e, "Body", truck, {0, 0}, {640, 330}, "shell/truck_blue");
    picture(e, "WheelBack", truck, {-170, -97}, {126, 126}, "shell/truck_wheel");
    picture(e, "WheelFront", truck, {154, -97}, {126, 126}, "shell/truck_wheel");
    for (int i = 0; i < 5; ++i)
        picture(e, "Bubble" + std::to_string(i + 1), truck, {-60, 120}, {170, 170},
                "ads/bubble_big");
    picture(e, "Note", truck, {230, 230}, {80, 96}, "shell/music_note");

    const float stop = 0.4f * clipLength, go = 1.08f * clipLength;
    AnimationClip a("truck", true);
    a.setLength(length);
    a.position("TruckRide",
               {{0, at(-1350, -212)},
                {stop, at(-120, -212)},
                {go, at(-120, -212)},
                {length, at(1400, -212)}},
               Interpolation::Smooth);
    // The wheels share the truck's key times, so they stand still while it stands. Negative angles
    // turn clockwise, right for a truck moving to the right; -900 is two and a half turns.
    for (const char* wheel : {"TruckRide/WheelBack", "TruckRide/WheelFront"})
        a.rotation(
            wheel,
            {{0, {0, 0, 0}}, {stop, {0, 0, -900}}, {go, {0, 0, -900}}, {length, {0, 0, -2000}}},
            Interpolation::Smooth);
    for (int i = 0; i < 5; ++i) {
        const std::string path = "TruckRide/Bubble" + std::to_string(i + 1);
        // Bubbles leave 0.45 s apart and live 1.4 s. The last fades out at stop + 3.3 s, which has
        // to come before length, so clipLength must stay above about 3.7 s.
        const float t0 = stop + 0.1f + 0.45f * float(i), t1 = t0 + 1.4f;
        const float x = -150 + 75 * float(i);
        const float s = 0.6f + 0.12f * float(i % 3);
        a.position(path, {{0, at(-60, 120)}, {t0, at(-60, 120)}, {t1, at(x, 520)}});
        a.scale(path, {{0, size(0)}, {t0, size(0.1f)}, {t0 + 0.35f, size(s)}, {t1, size(s)}});
        a.alpha(path, {{0, 0}, {t0, 1}, {t1 - 0.3f, 1}, {t1, 0}});
    }
    const float toot = stop + 0.5f;
    // The note shows from the toot until the truck sets off, and swells twice on the way, 0.25 s
    // and 0.75 s after the toot.
    a.alpha("TruckRide/Note", {{0, 0}, {toot, 0}, {toot + 0.1f, 1}, {go, 1}, {go + 0.2f, 0}});
    a.scale("TruckRide/Note", {{0, size(1)},
                               {toot, size(0.6f)},
                               {toot + 0.25f, size(1.3f)},
                               {toot + 0.5f, size(1)},
                               {toot + 0.75f, size(1.3f)},
                               {toot + 1.0f, size(1)}});
    play(clip, std::move(a));
    return clip;
}

// Big soap bubbles rise out of a heap of foam where a yellow car bobs.
Object& bubblesClip(Engine& e, Object& screen, float length) {
    Object& clip = clipObject(e, screen, "Bubbles", "ads/bubbles_bg");
    const float xs[] = {-760, -470, -180, 130, 420, 700, -620, 560};
    for (int i = 0; i < 8; ++i)
        picture(e, "Bubble" + std::to_string(i + 1), clip, {xs[i], -300}, {200, 200},
                "ads/bubble_big");
    Object& car = uiObject(e, "Car", clip, {0, -150}, {820, 380});
    picture(e, "Body", car, {0, 0}, {820, 380}, "shell/car_fallback", Color::rgb(255, 210, 63));
    picture(e, "Foam", clip, {0, -330}, {1300, 338}, "ads/foam_pile");
    const Vec2 shines[] = {{-520, 260}, {300, 380}, {640, 120}};
    for (int i = 0; i < 3; ++i)
        picture(e, "Shine" + std::to_string(i + 1), clip, shines[i], {150, 150}, "ads/shine");

    AnimationClip a("bubbles", true);
    a.setLength(length);
    const float q = length / 4;
    // Two bobs in one clip, 20 either way from the car's place at -150. First and last keys are
    // equal, so the loop closes without a jump; the same goes for the tilt.
    a.position("Car",
               {{0, at(0, -170)},
                {q, at(0, -130)},
                {2 * q, at(0, -170)},
                {3 * q, at(0, -130)},
                {length, at(0, -170)}},
               Interpolation::Smooth);
    a.rotation("Car", {{0, {0, 0, -2}}, {2 * q, {0, 0, 2}}, {length, {0, 0, -2}}},
               Interpolation::Smooth);
    for (int i = 0; i < 8; ++i) {
        const std::string path = "Bubble" + std::to_string(i + 1);
        // Each bubble rises over three fifths of the clip, starting a little after the last.
        const float t0 = float(i) * length * 0.05f, t1 = t0 + length * 0.6f;
        const float s = 0.7f + 0.15f * float(i % 3);
        const float drift = (i % 2 ? 60.f : -60.f);
        a.position(path,
                   {{0, at(xs[i], -300)}, {t0, at(xs[i], -300)}, {t1, at(xs[i] + drift, 460)}},
                   Interpolation::Smooth);
        // The last key is the pop: the bubble swells to 1.4 times its size in 0.15 s while the
        // alpha below drops to 0.
        a.scale(path, {{0, size(0)},
                       {t0, size(0.2f)},
                       {t0 + 0.4f, size(s)},
                       {t1, size(s * 1.1f)},
                       {t1 + 0.15f, size(s * 1.4f)}});
        a.alpha(path, {{0, 0}, {t0, 1}, {t1, 1}, {t1 + 0.15f, 0}});
    }
    for (int i = 0; i < 3; ++i) {
        const std::string path = "Shine" + std::to_string(i + 1);
        // One sparkle at each inner quarter mark: 2.5, 5 and 7.5 s for a length of 10.
        const float t = q * float(1 + i);
        a.scale(path, {{0, size(0)},
                       {t - 0.3f, size(0)},
                       {t, size(1)},
                       {t + 0.3f, size(0)},
                       {length, size(0)}});
        a.rotation(path, {{0, {0, 0, 0}}, {length, {0, 0, 180}}});
    }
    play(clip, std::move(a));
    return clip;
}

// A muddy red car in the wash bay: the sponge scrubs, foam comes and goes,
// the mud fades, and the clean car sparkles.
Object& washClip(Engine& e, Object& screen, float length) {
    Object& clip = clipObject(e, screen, "Wash", "wash/bay1_bg");
    Object& car = uiObject(e, "Car", clip, {0, -45}, {720, 340});
    // Enlarges the parts along with the car: an offset of 100 below shows as 130.
    car.transform().setLocalScale({1.3f, 1.3f, 1});
    picture(e, "Body", car, {0, 0}, {720, 340}, "cars/car0/body");
    picture(e, "Wheel1", car, {-185, -96}, {116, 116}, "cars/car0/wheel");
    picture(e, "Wheel2", car, {185, -96}, {116, 116}, "cars/car0/wheel");
    const Vec2 mud[] = {{-70, -62}, {60, -66}, {268, -44}, {-98, 38}, {70, 52}};
    for (int i = 0; i < 5; ++i)
        picture(e, "Mud" + std::to_string(i + 1), car, mud[i], {150, 94}, "fx/mud_patch");
    const Vec2 foam[] = {{-200, 10}, {-60, 70}, {90, -20}, {230, 40}, {0, -60}, {-140, -40}};
    for (int i = 0; i < 6; ++i)
        picture(e, "Foam" + std::to_string(i + 1), car, foam[i], {70, 70}, "fx/bubble");
    picture(e, "Sponge", car, {-260, 20}, {240, 160}, "tools/sponge");
    const Vec2 shines[] = {{-150, 90}, {120, 40}, {300, -10}};
    for (int i = 0; i < 3; ++i)
        picture(e, "Shine" + std::to_string(i + 1), car, shines[i], {130, 130}, "ads/shine");

    AnimationClip a("wash", true);
    a.setLength(length);
    // For a length of 10 the sponge scrubs from 1 to 7.2 s in four strokes of 1.55 s, and the
    // sparkle begins at 7.8 s, when sponge and foam are gone.
    const float scrub0 = 0.1f * length, scrub1 = 0.72f * length, sparkle = 0.78f * length;
    const float pass = (scrub1 - scrub0) / 4;
    a.position("Car/Sponge",
               {{0, at(-420, 60)},
                {scrub0, at(-260, 20)},
                {scrub0 + pass, at(260, 40)},
                {scrub0 + 2 * pass, at(-240, -40)},
                {scrub0 + 3 * pass, at(250, -30)},
                {scrub1, at(-200, 30)},
                {sparkle, at(-700, 140)},
                {length, at(-700, 140)}},
               Interpolation::Smooth);
    a.alpha("Car/Sponge", {{0, 0}, {scrub0, 1}, {scrub1, 1}, {sparkle, 0}});
    for (int i = 0; i < 5; ++i) {
        const std::string path = "Car/Mud" + std::to_string(i + 1);
        // Patches vanish one after another, at 2.86 s for the first and 5.96 s for the last when
        // length is 10, so the mud is gone before the scrubbing ends at 7.2 s.
        const float gone = scrub0 + pass * (1.2f + 0.5f * float(i));
        a.alpha(path, {{0, 1}, {scrub0 + pass * 0.5f, 1}, {gone, 0}, {length, 0}});
    }
    for (int i = 0; i < 6; ++i) {
        const std::string path = "Car/Foam" + std::to_string(i + 1);
        const float t = scrub0 + pass * 0.4f * float(i + 1);
        a.scale(path, {{0, size(0)},
                       {t, size(0)},
                       {t + 0.3f, size(1.2f)},
                       {scrub1, size(1)},
                       {sparkle, size(0)}});
    }
    for (int i = 0; i < 3; ++i) {
        const std::string path = "Car/Shine" + std::to_string(i + 1);
        // The last shine starts 0.3 s late and needs 0.5 s more, so the final 0.22 of the clip
        // must hold 0.8 s: a length of some 3.7 s or more.
        const float t = sparkle + 0.15f * float(i);
        a.scale(path, {{0, size(0)},
                       {t, size(0)},
                       {t + 0.25f, size(1.1f)},
                       {t + 0.5f, size(0.7f)},
                       {length, size(1)}});
    }
    play(clip, std::move(a));
    return clip;
}

}  // namespace

// A braced list is evaluated in order, so the clips are also created in this order under screen.
// The object pointers own nothing and are good only as long as those clips exist.
std::vector<HouseClip> buildHouseClips(Engine& e, Object& screen, float clipLength) {
    return {
        {"Truck", {"cars", "trucks"}, &truckClip(e, screen, clipLength)},
        {"Bubbles", {"bubbles"}, &bubblesClip(e, screen, clipLength)},
        {"Wash", {"cars", "wash"}, &washClip(e, screen, clipLength)},
    };
}

}  // namespace content

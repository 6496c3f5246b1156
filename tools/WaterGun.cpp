/*
 * Moves a hand-held nozzle after the pointer and fades the stains its jet comes near. start()
 * looks up the stains, builds the hose and hides the sprites until Activate(). A press sets bDrag
 * and starts a repeating TestClean(); while it lasts, update() refreshes destinationPos through
 * Hold() and steps the gun towards it. TestClean() measures from splash2, not from the finger, and
 * hands a stain to HideStain(), which reports the star. Deactivate() hides the sprites at once and
 * switches the parent off a second later.
 */
#include "tools/WaterGun.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"
#include "shell/SoundManager.h"
#include "tools/HelpPointer.h"
#include "tools/HoseRope.h"
#include "tools/NozzleMotion.h"
#include "tools/StarReport.h"

using engine::Handle;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {
const char* const kStainPaths[] = {"CAR/Mask/Stains/stain1", "CAR/Mask/Stains/stain2",
                                   "CAR/Mask/Stains/stain3", "CAR/Mask/Stains/stain4",
                                   "CAR/Mask/Stains/stain5"};
}

// --- start-up ----------------------------------------------------------------

void WaterGun::start() {
    LeftToBeCleaned.clear();
    // The first stain stands for the whole set. On this early return the sprite list stays empty,
    // so IsShown() gives false.
    if (!scene().find(kStainPaths[0])) {
        // This car gets no stain job: the gun stays away for the whole wash.
        if (object().parent()) object().parent()->setActive(false);
        return;
    }
    LeftToBeCleaned = "stain1,stain2,stain3,stain4,stain5,";
    anim = getComponent<engine::Animator>();
    destinationPos = transform().position();
    splash2 = object().find("splash2");
    Handle<Object>* stains[] = {&Stain1, &Stain2, &Stain3, &Stain4, &Stain5};
    for (int k = 0; k < 5; ++k) *stains[k] = scene().find(kStainPaths[k]);

    if (StartSegment) {
        HoseRope::Options rope;
        rope.startSegmentNo = startSegmentNo;
        rope.segmentCount = segmentCount;
        rope.offset = offset;
        rope.enableDistanceJoints = false;
        rope.mass = [this](int i) {
            // With 30 segments the bound is 27: copy 26 gets mass 20, copy 27 gets 27, and each
            // later one its own number.
            return float(i) < 0.9f * float(segmentCount) ? 20.f : float(i);
        };
        const int last = startSegmentNo + segmentCount;
        rope.finish = [last, this](Object& copy, int i) {
            // With the defaults last is 33, so copies up to 28 are left as built and the bend
            // starts at 29.
            if (i <= last - 5) return;
            // The hose leaves the grip in a stiff curve.
            auto* hinge = copy.getComponent<engine::HingeJoint>();
            // The limits are off while the copy is turned by hand, then come back at 3 degrees
            // either way, which keeps the curve stiff.
            if (hinge) hinge->setUseLimits(false);
            const int h = i - startSegmentNo - segmentCount;
            // Copy 29 has h = -4 and turns to 60 - 75 = -15 degrees; each following copy turns 15
            // further.
            copy.transform().setLocalEulerAngles({0, 0, -15.f * float(h) - 75.f});
            if (hinge) {
                hinge->setLimits({-3, 3});
                hinge->setUseLimits(true);
            }
        };
        Object& lastCopy = HoseRope::build(*StartSegment, rope);
        if (EndSegment)
            if (auto* hinge = EndSegment->getComponent<engine::HingeJoint>())
                hinge->setConnectedBody(lastCopy.getComponent<engine::Rigidbody>());
    }

    for (Object* o : scene().findAllWithTag("T1"))
        if (auto* sprite = o->getComponent<engine::SpriteRenderer>())
            spritesCompressor.emplace_back(sprite);

    SetVisible(false);
    transform().setPosition({0, 0, 0});
    destinationPos = {0, 0, 0};
}

// --- showing and hiding ----------------------------------------------------------

bool WaterGun::IsShown() const {
    // The first sprite answers for all, since SetVisible() switches them together. An empty list
    // or a lost sprite counts as hidden.
    return !spritesCompressor.empty() && spritesCompressor.front() &&
           spritesCompressor.front()->enabled();
}

void WaterGun::Activate() {
    // A hide begun less than a second ago would otherwise still switch the parent off after the
    // gun is shown.
    stopSequence("DeactivateWaterHose");
    bEnableDrag = true;
    if (object().parent()) object().parent()->setActive(true);
    SetVisible(true);
}

void WaterGun::Deactivate() {
    if (object().parent() && object().parent()->activeInHierarchy())
        startSequence("DeactivateWaterHose");
}

void WaterGun::SetVisible(bool visible) {
    for (auto& sprite : spritesCompressor)
        if (sprite) sprite->setEnabled(visible);
}

engine::Sequence WaterGun::DeactivateWaterHose() {
    if (!anim) {
        anim = getComponent<engine::Animator>();
    } else {
        anim->setBool("clean", false);
    }
    bEnableDrag = false;
    HelpPointer::Pause();
    SetVisible(false);
    transform().setPosition({0, 0, 0});
    // The target moves along with the gun, so a drag still in progress does not pull it back to
    // the old place.
    destinationPos = {0, 0, 0};
    // This second is the time in which Activate() can still call off the switch-off.
    co_await engine::Wait(1);
    if (object().parent()) object().parent()->setActive(false);
}

// --- press, hold, release and motion -----------------------------------------------

namespace {
Vec3 screenToWorld(const engine::Engine& e, Vec2 screen, float depth) {
    engine::Camera* cam = engine::Camera::main(e);
    // Without a main camera the screen point itself serves as the world point, with z at 0.
    return cam ? cam->screenToWorld({screen.x, screen.y, depth}) : Vec3{screen.x, screen.y, 0};
}
}  // namespace

void WaterGun::onPointerDown(engine::PointerEvent& e) {
    pressed_ = true;
    if (!bEnableDrag) return;
    // The first test comes after half a second, so a shorter press cleans nothing.
    invokeRepeating("TestClean", 0.5f, 0.5f);
    bDrag = true;
    HelpPointer::Pause();
    // Keeps the gun's distance from the finger at the press, so it does not jump to the finger.
    diffPos = transform().position() - screenToWorld(engine(), e.position, 0);
    diffPos.z = 0;
    if (anim) anim->setBool("clean", true);
    if (auto* sm = SoundManager::Instance()) sm->Play_Sound(sm->slot("Compressor"));
}

Vec3 WaterGun::DestinationAt(Vec2 screen, float topLimit, float bottomValue) const {
    // diffPos has no depth, so the target's z comes from the conversion at depth 10 alone.
    Vec3 d = screenToWorld(engine(), screen, 10) + diffPos;
    // Above the limit y stays at the limit, but below -7 it becomes bottomValue: in a hold, -7.5
    // gives -2 while -6.9 is kept.
    if (d.y > topLimit)
        d.y = topLimit;
    else if (d.y < -7)
        d.y = bottomValue;
    if (d.x > 8)
        d.x = 8;
    else if (d.x < -2.5f)
        d.x = -2.5f;
    return d;
}

void WaterGun::Hold() {
    // pressed_ alone is not enough: a press made while dragging was disabled never set bDrag, and
    // Deactivate() can clear bEnableDrag in mid-press.
    if (!bEnableDrag || !bDrag) return;
    const Vec2 screen = engine().input().pointerPosition();
    x = screen.x;
    y = screen.y;
    destinationPos = DestinationAt(screen, 5.5f, -2);
}

void WaterGun::onPointerUp(engine::PointerEvent& e) {
    pressed_ = false;
    // Only the target and the help countdown depend on this test. The timer, animation and sound
    // below stop even if dragging was disabled during the press.
    if (bEnableDrag && bDrag) {
        destinationPos = DestinationAt(e.position, 1.5f, -3);
        HelpPointer::RestartCountdown();
    }
    bDrag = false;
    cancelInvoke("TestClean");
    if (anim) anim->setBool("clean", false);
    if (auto* sm = SoundManager::Instance()) sm->Stop_Sound(sm->slot("Compressor"));
}

void WaterGun::update() {
    // Comes before the step, so the gun heads for where the pointer is in this frame.
    if (pressed_) Hold();
    if (!bDrag) return;
    const NozzleMotion::Step s = NozzleMotion::step(
        transform().position(), destinationPos, time().deltaTime, kSpeedFactor, minSpeed, maxSpeed);
    difVelocity = s.difVelocity;
    // difVelocity is added as it stands, without deltaTime, so it is this frame's displacement
    // rather than a speed.
    if (s.moves) transform().setPosition(transform().position() + difVelocity);
}

// --- stains ----------------------------------------------------------------------------

void WaterGun::TestClean() {
    if (!bDrag || !splash2) return;
    const Vec2 hit = splash2->transform().position().xy();
    bool* flags[] = {&bStain1, &bStain2, &bStain3, &bStain4, &bStain5};
    Handle<Object>* stains[] = {&Stain1, &Stain2, &Stain3, &Stain4, &Stain5};
    for (int k = 0; k < 5; ++k) {
        Object* stain = stains[k]->get();
        // The flag is set when the fade starts, so a stain still fading is not taken again and
        // earns one star only.
        if (*flags[k] || !stain) continue;
        if (Vec2::distance(stain->transform().position().xy(), hit) < distance) {
            *flags[k] = true;
            startSequence(HideStain(stain), "HideStain");
            // One stain per test: with two in reach the lower-numbered one goes first, and the
            // other waits for the next test.
            return;
        }
    }
}

engine::Sequence WaterGun::HideStain(Handle<Object> stain) {
    if (!stain) co_return;
    // The comma belongs to the entry, so erasing it leaves the rest of the list well formed.
    const std::string entry = stain->name() + ",";
    if (auto at = LeftToBeCleaned.find(entry); at != std::string::npos)
        LeftToBeCleaned.erase(at, entry.size());
    Handle<engine::Image> image = stain->getComponent<engine::Image>();
    if (image) image->color = engine::Color::white();
    // Eleven waits of 0.05 s, about 0.55 s in all: alpha is 1 at i = 0, 0.5 at i = 5 and 0 at i =
    // 10.
    for (int i = 0; i <= 10; ++i) {
        co_await engine::Wait(0.05);
        if (image) image->color = {1, 1, 1, 1 - float(i) / 10};
    }
    // Reported after the fade, and also for a stain without an Image, which waits just as long.
    StarReport::Report(WashAction::CleanStains);
}

const engine::MethodTable& WaterGun::methods() const {
    // Holds the methods that this class starts by name, through invokeRepeating() and
    // startSequence(); HideStain() takes an argument and is started directly.
    static const auto table = engine::MethodTable::of<WaterGun>({
        {"TestClean", &WaterGun::TestClean},
        {"DeactivateWaterHose", &WaterGun::DeactivateWaterHose},
    });
    return table;
}

/*
 * Drives the car through a level with one finger on the pedals, then logs distance and coins and
 * taps on from the win menu. Play starts Drive once per scene load that turns out to be a level.
 * Each round of Drive's loop reads tilt, speed and position, picks a pedal and has Hold press it
 * if it differs from held_, and calls Jump when the car makes no headway. Since the same finger
 * does everything, held_ has to follow what it really presses, and a pedal is let go before
 * another button is touched.
 */
#include "robot/DrivePlayer.h"

#include <cstdlib>
#include <string>

#include "drive/CarController.h"
#include "drive/StartPoint.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

using engine::Object;
using engine::Sequence;

namespace {
// Also the sign of the finish: the driving loop runs only while this button is active.
constexpr const char* kGas = "HUD/btnGas";
constexpr const char* kBrake = "HUD/btnBrake";
constexpr const char* kJump = "HUD/btnJump";
constexpr const char* kDistance = "HUD/Distance/DistanceTXT";
constexpr const char* kCoins = "HUD/Coins/CoinPlate/CoinTXT";
constexpr const char* kNext = "HUD/YouWin/Window/NextPulse/btnNext";
// Stuck: less than this much way in that many seconds with the gas held.
constexpr float kStuckWay = 1;
constexpr float kStuckSeconds = 3;
// Once braking on a slope, it lets go only this much below the speed it braked at.
constexpr float kBrakeHysteresis = 2;
constexpr float kLookSeconds = 0.5f;
}  // namespace

DrivePlayer& DrivePlayer::addTo(engine::Engine& e) {
    Object& o = e.scene().createObject("DrivePlayer");
    e.scene().keepAcrossLoads(o);
    return o.addComponent<DrivePlayer>();
}

void DrivePlayer::awake() {
    steps_ = std::make_shared<RobotSteps>(*this, "autoplay");
}

void DrivePlayer::start() {
    startSequence(Play(), "Play");
}

void DrivePlayer::onDestroy() {
    steps_.reset();
}

// Reads the leading digits only, so "120 m" gives 120; a missing object, a missing text or one
// without a leading number gives 0.
int DrivePlayer::shownNumber(const char* path) const {
    Object* o = scene().find(path);
    auto* text = o ? o->getComponent<engine::Text>() : nullptr;
    return text ? std::atoi(text->text.c_str()) : 0;
}

Sequence DrivePlayer::Play() {
    int handled = -1;
    while (true) {
        co_await engine::NextFrame();
        if (handled == steps_->sceneLoads()) continue;
        // Set before the scene is checked, so a scene that is no level is looked at once per load
        // and then left alone.
        handled = steps_->sceneLoads();
        if (scenes().activeSceneName().starts_with("Level") && scene().findWithTag("GameManager"))
            co_await Drive();
    }
}

// Coins are given as the gain of this drive: 57 on the counter after a start at 50 reads coins=7.
// Track is 0 when neither level object is found.
std::string DrivePlayer::summary(int coinsAtStart) const {
    const int track = scene().find("Level_1") ? 1 : scene().find("Level_2") ? 2 : 0;
    return " car=" + std::to_string(prefs().getInt("selectv", 0)) +
           " track=" + std::to_string(track) +
           " distance=" + std::to_string(shownNumber(kDistance)) +
           " coins=" + std::to_string(shownNumber(kCoins) - coinsAtStart);
}

Sequence DrivePlayer::Drive() {
    const int load = steps_->sceneLoads();
    co_await steps_->waitFor([] { return StartPoint::instance && StartPoint::instance->playerCar; },
                             3);
    // The wait may have run out, so the car is checked again here. The jump button may be missing:
    // Jump tests for it, while the drive cannot go on without the car and both pedals.
    car_ = StartPoint::instance ? StartPoint::instance->playerCar : nullptr;
    gas_ = scene().find(kGas);
    brake_ = scene().find(kBrake);
    jump_ = scene().find(kJump);
    if (!car_ || !gas_ || !brake_) {
        log().warning(std::string(kGivenUpLine) + ": no car or no pedals");
        co_return;
    }
    // A child looks at the screen a moment before stepping on the gas.
    co_await engine::Wait(kLookSeconds);
    const int coinsAtStart = shownNumber(kCoins);
    log().info("autoplay: drive begins" + summary(coinsAtStart));

    const double deadline = time().time + driveTimeLimit;
    // Time and place of the last real headway; the stuck check below measures from these two.
    double progressAt = time().time;
    float progressX = car_->transform().position().x;
    bool braking = false;
    float brakedAt = 0;
    // The finish takes the pedals away.
    while (steps_->sceneLoads() == load && car_ && Shown(gas_.get())) {
        if (time().time > deadline) {
            steps_->finger().lift();
            log().warning(std::string(kGivenUpLine) + summary(coinsAtStart));
            co_return;
        }
        // Wrapped so that the sign tells the direction: 350 degrees becomes -10, nose down.
        const float angle = engine::wrapAngle180(car_->transform().eulerAngles().z);
        auto* body = car_->getComponent<engine::Rigidbody>();
        const float vx = body ? body->velocity().x : 0;
        const float x = car_->transform().position().x;

        // Nose up past the tip angle: the brake pitches it back down. Racing
        // down a steep slope: brake until a little slower.
        const bool tipping = angle > tipAngle;
        // With the default settings, braking starts at more than 14 degrees down and faster than
        // 10. It ends below speed 8 or once the slope is gentler than 7 degrees. The gaps between
        // these limits keep the finger from switching pedals on every small change.
        if (!braking && angle < -descentAngle && vx > descentSpeed) {
            braking = true;
            brakedAt = descentSpeed;
        }
        if (braking && (vx < brakedAt - kBrakeHysteresis || angle > -descentAngle * 0.5f))
            braking = false;
        // Tipping brakes at any speed and has no memory: the gas returns as soon as the angle is
        // back at tipAngle or below.
        const Pedal want = tipping || braking ? Pedal::Brake : Pedal::Gas;
        // Hold lifts the finger and takes frames, so it runs only on a change. A press that failed
        // leaves held_ at None, which brings another try in the next round.
        if (want != held_) co_await Hold(want);

        // Measured from the furthest mark, so rolling back and regaining the same ground is no
        // headway. After a jump only the clock restarts, which gives the car another 3 seconds to
        // pass the same mark.
        if (x > progressX + kStuckWay) {
            progressX = x;
            progressAt = time().time;
        } else if (time().time - progressAt > kStuckSeconds) {
            log().info("autoplay: stuck at x=" + std::to_string(int(x)) + ", jump");
            co_await Jump();
            progressAt = time().time;
        }
        co_await engine::NextFrame();
    }
    steps_->finger().lift();
    held_ = Pedal::None;
    // The loop also ends when the scene or the car goes away, and neither counts as a finished
    // drive.
    if (steps_->sceneLoads() != load || !car_) co_return;
    // The run as it stood at the finish; the line waits for the win menu, the
    // finish as a child sees it.
    const std::string result = summary(coinsAtStart);
    co_await steps_->waitFor(
        [this, load] { return steps_->sceneLoads() != load || steps_->shown(kNext); }, 8);
    if (steps_->sceneLoads() != load) co_return;
    ++drivesDone;
    log().info(std::string(kDoneLine) + result);
    if (tapNext) co_await TapNext();
}

// Lifts, waits a frame and then presses, so release and press fall in different frames.
// Pedal::None has no target and only lets go.
Sequence DrivePlayer::Hold(Pedal pedal) {
    if (steps_->finger().down()) {
        steps_->finger().lift();
        co_await engine::NextFrame();
    }
    held_ = Pedal::None;
    Object* target = pedal == Pedal::Gas     ? gas_.get()
                     : pedal == Pedal::Brake ? brake_.get()
                                             : nullptr;
    if (target && steps_->finger().press(target->transform().position())) held_ = pedal;
    co_await engine::NextFrame();
}

// Clearing held_ makes the driving loop press a pedal again after the jump.
Sequence DrivePlayer::Jump() {
    steps_->finger().lift();
    held_ = Pedal::None;
    co_await engine::NextFrame();
    if (Object* jump = jump_.get(); Shown(jump))
        co_await steps_->finger().tap(jump->transform().position());
}

Sequence DrivePlayer::TapNext() {
    // Quietly: the drive's done line stays the last line of a demo run.
    const int load = steps_->sceneLoads();
    co_await engine::Wait(kLookSeconds);  // a child looks at the trophy first
    // Each round waits up to 1.5 seconds for the scene to change, so a tap without effect is
    // repeated, about four times before the 5 seconds are over.
    const double deadline = time().time + 5;
    while (steps_->sceneLoads() == load && time().time < deadline) {
        // Looked up anew each round, because the button may not be there yet or may be gone.
        if (Object* next = scene().find(kNext))
            co_await steps_->finger().tap(next->transform().position());
        co_await steps_->waitFor([this, load] { return steps_->sceneLoads() != load; }, 1.5f);
    }
}

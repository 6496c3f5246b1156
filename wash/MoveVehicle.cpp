/*
 * Takes the chosen car through the wash: it puts the model in the bay, thins out the tools, then
 * moves the car's holder between positions worked out in awake. The drive-in, the bay change and
 * the drive-out have a clock each, and the shared flags bMoveDown and bTestDrive decide which of
 * them update steps. On the road the engine's own time scale stands for the car's speed: the pedal
 * raises it, and the needle, the sound's pitch and the length of the drive follow from it.
 */
#include "wash/MoveVehicle.h"

#include <algorithm>
#include <string>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/SoundManager.h"
#include "wash/Gameplay.h"
#include "wash/SelectCar.h"
#include "wash/Tutorial.h"

using engine::Object;
using engine::Vec3;

namespace {
// A plain substring test, so separators don't matter: "05" is found in "0502," as well as in
// "05,".
bool contains(const std::string& list, const std::string& code) {
    return list.find(code) != std::string::npos;
}

void show(const engine::Handle<Object>& o, bool on) {
    if (o) o->setActive(on);
}

void enable(const engine::Handle<engine::Image>& image, bool on) {
    if (image) image->setEnabled(on);
}

// The needle's angle for a time scale: 60 degrees at 1, -80 at 3.
float needleAngle(float timeScale) {
    return 130 - 70 * timeScale;
}
}  // namespace

// --- creation and start --------------------------------------------------------

void MoveVehicle::awake() {
    show(bar, false);
    show(upperbg, true);
    show(lowerbg, false);
    bMoveDown = false;
    bTestDrive = false;
    enable(GarargeBarMask, false);
    // ChangeBay reads the disabled image as the sign that the bays have not been swapped yet, so
    // it has to start disabled.
    if (GarargeBG) {
        GarargeBG->object().setActive(false);
        GarargeBG->setEnabled(false);
    }

    SelectedVehicle = SelectCar::ActiveItemNo - 1;
    if (PlacedCar()) wheelsCount = VehicleWheelsCount[SelectedVehicle];

    // An index out of range, an empty model slot or a missing placeholder leads to the else
    // branch, where newVehicle stays unset and later moves find no holder.
    if (SelectedVehicle >= 0 && SelectedVehicle < int(VEHICLES.size()) &&
        VEHICLES[SelectedVehicle] && CAR) {
        Object* holder = CAR->parent();
        Object& car = scene().instantiate(*VEHICLES[SelectedVehicle], holder);
        car.transform().setPosition(CAR->transform().position());
        car.setName("CAR");
        const float s = VehicleScale[SelectedVehicle];
        car.transform().setLocalScale({s, s, s});
        car.setActive(true);  // the models wait inactive in the scene
        newVehicle = &car;

        // The path is built on the holder's position, not the car's: with the holder at x = 0 the
        // car comes in from -13 and leaves towards 17.
        const Vec3 p = holder ? holder->transform().position() : Vec3{};
        carPos = p;
        startPos = p - Vec3{13, 0, 0};
        exitGaragePos = p + Vec3{17, 0, 0};

        // Gone from every search now, so "CAR/..." paths find the new car.
        scene().destroy(*CAR);
        newVehicleAnim = car.getComponent<engine::Animator>();
        if (Gameplay::Instance) Gameplay::Instance->StartAndStopLeaves();
        SetScale();
    } else {
        log().warning("MoveVehicle: no model for car " + std::to_string(SelectedVehicle) +
                      "; the placeholder stays");
    }

    if (NextLevelPlatform) platformStartPos = NextLevelPlatform->transform().position();
    carDownPos = carPos - Vec3{0, 8, 0};
    carUpPos = carPos + Vec3{0, 8, 0};
    drivePos = carPos + Vec3{-1, -0.5f, 0};
    platformDownPos = platformStartPos - Vec3{0, 8, 0};
    platformUpPos = platformStartPos + Vec3{0, 8, 0};
    SetScale();
}

// Needs the car that awake has placed, because hiding the dirt and stopping the smoke look for
// objects under the new model.
void MoveVehicle::start() {
    SetGameTools();
    SetExhaustSmoke(false);
}

// Applies the car table's holder scale and child height, and books setGarage for 5 seconds later
// whether or not a car was found.
void MoveVehicle::SetScale() {
    log().info(std::to_string(SelectedVehicle));
    const content::cars::Car* car = PlacedCar();
    if (car && car->holder && current_vehicle) {
        const float s = car->holder->scale;
        current_vehicle->transform().setLocalScale({s, s, s});
        // The first child still in the scene: the old placeholder is on its way out.
        for (auto& child : current_vehicle->children()) {
            if (child->isDestroyPending()) continue;
            Vec3 p = child->transform().localPosition();
            p.y = car->holder->childY;
            child->transform().setLocalPosition(p);
            break;
        }
    }
    invoke("setGarage", 5);
}

void MoveVehicle::setGarage() {
    show(bar, true);
    show(upperbg, false);
    show(lowerbg, true);
}

// Null until awake has placed a car, so callers check the result before moving it.
Object* MoveVehicle::Holder() const {
    return newVehicle ? newVehicle->parent() : nullptr;
}

// --- the tool set ----------------------------------------------------------------

void MoveVehicle::RemoveAction(int action) {
    if (auto& b = buttons[action - 1]) scene().destroy(*b);
}

// Takes three units of tools out of the first bay at random and one pair out of the second, then
// hands the codes to Gameplay and hides the matching dirt.
void MoveVehicle::SetGameTools() {
    std::string removed;
    int units = 0;  // taken from the first bay; the bubbles and the brush count as two
    const bool noWheels = HasNoWheels();
    if (noWheels) {
        removed = "05";
        RemoveAction(5);
        units = 1;
    }
    // Draws that do not fit are thrown away and repeated. The loop still ends, because the single
    // actions 1, 2, 4 and 5 outnumber the two units gone before the last draw. Drawing 2 and then
    // 6 gives 1 + 2 = 3 units; after 2 and 4, a 6 is refused.
    while (units <= 2) {
        const int r = random().range(1, 7);
        if (r == 3) continue;  // hosing off the dirt is in every wash
        if (contains(removed, washActions::code(r))) continue;
        if (r == 6) {
            if (units >= 2) continue;  // the pair does not fit in the last place
            removed += "06,07,";
            RemoveAction(6);
            RemoveAction(7);
            units += 2;
        } else {
            removed += washActions::code(r) + ",";
            RemoveAction(r);
            units += 1;
        }
    }

    if (noWheels) {
        removed += "10,11,";
        RemoveAction(11);
        RemoveAction(10);
    } else if (random().range(0, 2) == 1) {
        removed += "08,09,";
        RemoveAction(8);
        RemoveAction(9);
    } else {
        removed += "10,11";
        RemoveAction(11);
        RemoveAction(10);
    }

    if (Gameplay::Instance) Gameplay::Instance->RemovedToolsList = removed;
    HideDirtOf(removed);
}

// Codes 07 and 09 need no test of their own, because SetGameTools takes them out only together
// with 06 and 08.
void MoveVehicle::HideDirtOf(const std::string& removed) {
    auto hideOnCar = [&](const char* path) {
        if (!newVehicle) return;
        if (Object* o = newVehicle->find(path)) o->setActive(false);
    };
    auto hideInScene = [&](const std::string& path) {
        if (Object* o = scene().find(path)) o->setActive(false);
    };
    auto removedCode = [&](int action) { return contains(removed, washActions::code(action)); };

    if (removedCode(1)) hideOnCar("Leaves");
    if (removedCode(2)) hideOnCar("Branches");
    if (removedCode(3)) hideOnCar("Mask/Dirt");
    if (removedCode(4)) hideOnCar("Mask/Stains");
    if (removedCode(5))
        for (int w = 1; w <= 3; ++w) hideInScene("Mask/Wheel/WheelDirt0" + std::to_string(w));
    if (removedCode(6)) hideOnCar("Bubbles");
    if (removedCode(8)) {
        hideOnCar("Mask/Wax");
        hideOnCar("Sparkles");
    }
    if (removedCode(10))
        for (int w = 1; w <= 3; ++w) {
            const std::string wheel = "Wheel" + std::to_string(w) + "/AnimationHolder/";
            hideInScene(wheel + "FlatTire");
            // The tyre shows full: it sits where a pumped-up tyre sits.
            if (Object* o = scene().find(wheel + "Mask/Wheel"))
                if (auto* rect = o->getComponent<engine::RectTransform>())
                    rect->setAnchoredPosition({0, 0});
        }
    if (removedCode(11)) hideOnCar("Mask/FuelTank");
}

// Looks under the placed car first and then in the whole scene, which covers a placeholder that
// stayed. Switching off ends the emission but does not stop the system.
void MoveVehicle::SetExhaustSmoke(bool on) {
    Object* smoke = newVehicle ? newVehicle->find("psExhaustSmoke") : nullptr;
    if (!smoke) smoke = scene().find("psExhaustSmoke");
    if (!smoke) return;
    if (auto* ps = smoke->getComponent<engine::ParticleSystem>()) {
        ps->emission.enabled = on;
        if (on && !ps->isPlaying()) ps->play();
    }
}

// --- every frame -------------------------------------------------------------------

void MoveVehicle::update() {
    const float dt = time().deltaTime;
    if (!bMoveDown && !bTestDrive && timeA < 4) DriveIn(dt);
    if (bMoveDown) ChangeBay(dt);
    // Timed in real seconds, since the pedal changes how fast game time runs and would stretch or
    // squeeze these stages.
    if (bTestDrive) DriveOut(time().unscaledDeltaTime);
}

void MoveVehicle::lateUpdate() {
    // The wash controller ends the wash by showing the test-drive background
    // (still behind the bays): the car drives out.
    if (driveOutBegun_ || bTestDrive || !TestDriveBG || !TestDriveBG->activeSelf()) return;
    // This latch stays set: DriveOut clears bTestDrive at its end while the background may still
    // be showing, and without the latch the drive would start over.
    driveOutBegun_ = true;
    timeTestDrive = 0;
    bTestDrive = true;
}

void MoveVehicle::SetCarBool(const char* name, bool value) {
    if (newVehicleAnim) newVehicleAnim->setBool(name, value);
}

// The clock starts at -0.5, so the car waits half a second at startPos. Then it covers 0.3 of the
// way per second: at 1 it is 3.9 of the 13 units along, and it arrives at about 3.33.
void MoveVehicle::DriveIn(float dt) {
    if (timeA >= 0 && timeA <= 0.8f) SetCarBool("bDrive", true);
    timeA += dt;
    if (Object* holder = Holder())
        holder->transform().setPosition(
            Vec3::lerp(startPos, carPos, std::clamp(timeA * 0.3f, 0.f, 1.f)));
    // The plane and the helicopter come to rest later.
    if (timeA > (IsFlyer() ? 3.9f : 3.1f)) SetCarBool("bDrive", false);
}

// With MoveDownTime at 3, lift and car sink until 3 seconds, hold 8 units up until 4, are down
// again by about 7.03, and the change ends after 7.1. The rate of 0.33 is fixed, so a shorter
// MoveDownTime would end the change before they are back in place.
void MoveVehicle::ChangeBay(float dt) {
    if (timeDown == 0) Tutorial::bPause = true;
    timeDown += dt;
    Object* holder = Holder();

    if (timeDown < MoveDownTime) {
        if (platform) platform->transform().setLocalPosition({-3.99992f, -170, 0});
        const float f = std::clamp(timeDown * 0.33f, 0.f, 1.f);
        if (NextLevelPlatform)
            NextLevelPlatform->transform().setPosition(
                Vec3::lerp(platformStartPos, platformDownPos, f));
        if (holder) holder->transform().setPosition(Vec3::lerp(carPos, carDownPos, f));
    }

    if (MoveDownTime < timeDown && timeDown < 2 * MoveDownTime + 1.1f) {
        if (GarargeBG && !GarargeBG->enabled()) SwapBays();
        const float g = std::clamp((timeDown - MoveDownTime - 1) * 0.33f, 0.f, 1.f);
        if (NextLevelPlatform)
            NextLevelPlatform->transform().setPosition(
                Vec3::lerp(platformUpPos, platformStartPos, g));
        if (holder) holder->transform().setPosition(Vec3::lerp(carUpPos, carPos, g));
        if (NextLevelPlatform && NextLevelPlatform->transform().position().y * 1000 < 800) {
            enable(GarargeBarMask, false);
            if (Object* b = NextLevelPlatform->find("bar"))
                if (auto* image = b->getComponent<engine::Image>()) image->setEnabled(false);
        }
    }

    if (timeDown > 2 * MoveDownTime + 1.1f) {
        bMoveDown = false;
        Tutorial::bPause = false;
    }
}

// The caller must have checked GarargeBG. Enabling its image also closes the test in ChangeBay, so
// the swap happens once.
void MoveVehicle::SwapBays() {
    GarargeBG->object().setActive(true);
    if (SalonBG) SalonBG->object().setActive(false);
    enable(GarargeBG, true);
    enable(GarargeBarMask, true);
    enable(SalonBG, false);
    enable(SalonFG, false);
    show(upperbg, false);
    show(lowerbg, false);
}

void MoveVehicle::DriveOut(float unscaledDt) {
    Tutorial::bPause = true;
    timeTestDrive += unscaledDt;
    const float t = timeTestDrive;
    Object* holder = Holder();

    if (t >= 0.5f && t < 1 && !bShowHide) {
        bShowHide = true;
        SetCarBool("bDrive", true);
        // Out of the bay: the plane and the helicopter take off, the others drive off.
        SetCarBool(IsFlyer() ? "bFlyOut" : "bDriveOut", true);
    }
    // At 3.5 seconds the share is 3 * 0.3 = 0.9, so the car stops about 15.3 of the 17 units along
    // until the road takes over.
    if (t > 0.5f && t < 3.5f && holder)
        holder->transform().setPosition(
            Vec3::lerp(carPos, exitGaragePos, std::clamp((t - 0.5f) * 0.3f, 0.f, 1.f)));
    if (t > 3.5f)
        if (Object* sparkles = scene().find("VehicleHolder/CAR/Sparkles"))
            sparkles->setActive(false);

    // Must run once, which bSpeedUpTime ensures: the 0.8 multiplies the current scale, so a second
    // pass would shrink the car further.
    if (t > 4.8f && !bSpeedUpTime) {
        if (auto* sm = SoundManager::Instance()) sm->Play_CarDrive();
        if (IsFlyer()) {
            SetCarBool("bFlyOut", false);
            SetCarBool("bTest", true);
        } else {
            SetCarBool("bDriveOut", false);
            SetCarBool("bDrive", true);
        }
        if (holder) {
            holder->transform().setLocalScale(holder->transform().localScale() * 0.8f);
            holder->transform().setPosition(drivePos);
        }
        show(TestDriveBG, true);
        show(NextLevelPlatform, false);  // the lift goes with the bays
        for (engine::Image* image :
             {SalonBG.get(), SalonFG.get(), GarargeBG.get(), GarargeBarMask.get()})
            if (image) scene().destroy(image->object());
        if (IndicatorArrow) IndicatorArrow->transform().setLocalEulerAngles({0, 0, 60});
        // The child drives now: the pedal and its speed meter come up, the pedal glowing.
        if (Gameplay* g = Gameplay::Instance.get()) {
            show(g->btnGasPedal, true);
            show(g->SpeedMeter, true);
            if (auto* anim =
                    g->btnGasPedal ? g->btnGasPedal->getComponent<engine::Animator>() : nullptr;
                anim && anim->hasParameter("Glow"))
                anim->setTrigger("Glow");
        }
        SetExhaustSmoke(true);
        bSpeedUpTime = true;
    }

    if (bSpeedUpTime) {
        timeOnRoad += time().deltaTime;
        if (timeOnRoad > drivingTime) bSlowDown = true;
        float& scale = engine().time().timeScale;
        if (bSlowDown) {
            // From a scale of 3 the slowdown takes about 110 frames; from 1 the first step gives
            // 0.99 and the drive ends at once.
            scale *= 0.99f;
            if (scale <= 1) {
                cancelInvoke();
                if (auto* sm = SoundManager::Instance())
                    if (auto* drive = sm->slot("CarDrive")) drive->setPitch(1);
                show(levelcomlete, true);
                scale = 1;
                bMoveDown = false;
                bTestDrive = false;
                if (auto* sm = SoundManager::Instance()) sm->Stop_CarDrive();
                show(GarargeDoor, true);
                // The drive is over: nothing left to press but home.
                if (Gameplay* g = Gameplay::Instance.get()) {
                    show(g->btnGasPedal, false);
                    show(g->SpeedMeter, false);
                }
            }
        }
        TurnNeedle(time().deltaTime);
    }
}

// --- the gas pedal -------------------------------------------------------------------

void MoveVehicle::btnGasPedalPressed() {
    // Drops the Decelerate calls left from the last release, or the two would pull the scale both
    // ways. The first step is taken at once, the next by timer.
    cancelInvoke();
    Accelerate();
    invokeRepeating("Accelerate", 0.1f, 0.1f);
}

void MoveVehicle::btnGasPedalReleased() {
    cancelInvoke();
    Decelerate();
    invokeRepeating("Decelerate", 0.1f, 0.1f);
}

// Pitch rises by 0.3 for each unit of time scale above 1, so a scale of 3 gives 1.6.
void MoveVehicle::SetDrivePitch() {
    if (auto* sm = SoundManager::Instance())
        if (auto* drive = sm->slot("CarDrive"))
            drive->setPitch(1 + (engine().time().timeScale - 1) * 0.3f);
}

// Each step adds 1.5 percent, so going from 1 to the cap of 3 takes 74 steps. Once the slowdown
// has begun, the pedal no longer raises the speed.
void MoveVehicle::Accelerate() {
    if (bSlowDown) return;
    float& scale = engine().time().timeScale;
    scale *= 1.015f;
    SetDrivePitch();
    if (scale > 3) scale = 3;
    TurnNeedle(time().deltaTime);
}

// Each step takes off 1 percent and stops at 1, about 110 steps from 3. The pitch is set after the
// clamp, so it does not fall below 1.
void MoveVehicle::Decelerate() {
    float& scale = engine().time().timeScale;
    scale *= 0.99f;
    if (scale < 1) scale = 1;
    SetDrivePitch();
    TurnNeedle(time().deltaTime);
}

// Closes a share of the angle left rather than jumping: a dt of 0.02 closes a tenth of the gap.
// The clamp keeps a long frame from overshooting.
void MoveVehicle::TurnNeedle(float dt) {
    if (!IndicatorArrow) return;
    engine::Transform& needle = IndicatorArrow->transform();
    const engine::Quat goal = engine::Quat::euler(0, 0, needleAngle(engine().time().timeScale));
    needle.setLocalRotation(
        engine::Quat::slerp(needle.localRotation(), goal, std::clamp(5 * dt, 0.f, 1.f)));
}

const engine::MethodTable& MoveVehicle::methods() const {
    static const auto table = engine::MethodTable::of<MoveVehicle>({
        {"SetScale", &MoveVehicle::SetScale},
        {"setGarage", &MoveVehicle::setGarage},
        {"SetGameTools", &MoveVehicle::SetGameTools},
        {"btnGasPedalPressed", &MoveVehicle::btnGasPedalPressed},
        {"btnGasPedalReleased", &MoveVehicle::btnGasPedalReleased},
        {"Accelerate", &MoveVehicle::Accelerate},
        {"Decelerate", &MoveVehicle::Decelerate},
    });
    return table;
}

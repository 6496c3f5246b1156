#pragma once
// Places the chosen car in the bay, draws the tool set, drives the car in,
// changes bays and drives it out.
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/Static.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

class MoveVehicle : public engine::Behaviour<MoveVehicle> {
public:
    static constexpr int kCarCount = 22;
    // Cars whose holder has a row in the SetScale table (0..18); the others keep the scene's.
    static constexpr int kHolderRows = 19;
    static constexpr std::array<float, kHolderRows> kHolderScale = {
        1.7f, 1.5f,  2.2f, 1.6f,  0.95f, 1.4f, 1.8f, 1.5f, 1.6f, 1.05f,
        1.1f, 1.15f, 0.9f, 0.95f, 0.7f,  1.f,  1.1f, 0.6f, 0.8f};
    // Local y of the holder's first child, canvas units.
    static constexpr std::array<float, kHolderRows> kHolderChildY = {
        -10, 0, 5, 0, 20, 10, 10, 20, 50, 10, 20, 8, 40, 10, 0, -20, 0, 0, -10};

    engine::Handle<engine::Object> NextLevelPlatform;
    engine::Handle<engine::Object> CAR;
    engine::Handle<engine::Image> SalonBG, SalonFG;
    engine::Handle<engine::Image> GarargeBG;
    engine::Handle<engine::Image> GarargeBarMask;
    engine::Handle<engine::Object> GarargeDoor;
    std::vector<engine::Handle<engine::Object>> VEHICLES;
    int SelectedVehicle = 0;
    engine::Handle<engine::Object> newVehicle;
    engine::Handle<engine::Animator> newVehicleAnim;
    engine::Handle<engine::Object> IndicatorArrow;
    engine::Handle<engine::Object> TestDriveBG;

    // Shared with the wash controller.
    inline static engine::Static<int> wheelsCount{2};
    inline static engine::Static<bool> bMoveDown{false};
    inline static engine::Static<bool> bTestDrive{false};
    inline static engine::Static<float> MoveDownTime{3};

    std::array<float, kCarCount> VehicleScale = {
        1,    1.2f,  0.85f, 1.1f, 1.2f,  1.35f, 1.2f,  1.4f, 1.1f, 1.1f, 1,
        1.1f, 1.15f, 1,     1.2f, 0.88f, 0.95f, 1.55f, 1.2f, 1.1f, 1.1f, 0.95f};
    std::array<int, kCarCount> VehicleWheelsCount = {2, 2, 2, 2, 2, 2, 2, 2, 3, 2, 3,
                                                     3, 2, 2, 2, 0, 2, 2, 2, 3, 0, 0};

    // World positions of the car holder and of the lift platform.
    engine::Vec3 startPos, carPos, carDownPos, carUpPos, exitGaragePos, drivePos;
    engine::Vec3 platformStartPos, platformDownPos, platformUpPos;

    // Element i = the button of action i + 1 ("btnCleanLeaves" .. "btnFuel").
    std::array<engine::Handle<engine::Object>, 11> buttons;
    float timeA = -0.5f;        // drive-in clock, game seconds
    float timeDown = 0;         // bay-change clock, game seconds
    float timeTestDrive = 0;    // drive-out clock, real seconds
    bool bShowHide = false;     // the drive-out has started the wheels
    bool bSpeedUpTime = false;  // the car is on the road; the pedal speeds time up
    bool bSlowDown = false;     // the drive is over; time slows back to normal
    engine::Handle<engine::Object> current_vehicle;
    engine::Handle<engine::Object> bar, upperbg, lowerbg;
    engine::Handle<engine::Object> platform;
    engine::Handle<engine::Object> levelcomlete;
    float drivingTime = 30;  // real seconds of the drive-out before it slows down

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;

    void SetScale();
    void setGarage();
    void SetGameTools();
    void btnGasPedalPressed();
    void btnGasPedalReleased();
    void Accelerate();
    void Decelerate();

    // The object the drive-in, bay change and drive-out move: the placed car's parent.
    engine::Object* Holder() const;
    bool IsFlyer() const { return SelectedVehicle == 20 || SelectedVehicle == 21; }
    // Cars without wheels for the tools.
    bool HasNoWheels() const {
        return SelectedVehicle == 15 || SelectedVehicle == 20 || SelectedVehicle == 21;
    }

    const engine::MethodTable& methods() const override;

private:
    void DriveIn(float dt);
    void ChangeBay(float dt);
    void DriveOut(float dt);
    void SwapBays();
    void TurnNeedle(float dt);
    void SetDrivePitch();
    void RemoveAction(int action);
    void HideDirtOf(const std::string& removed);
    void SetCarBool(const char* name, bool value);
    void SetExhaustSmoke(bool on);

    bool driveOutBegun_ = false;
};

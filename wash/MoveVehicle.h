#pragma once
// Places the chosen car in the bay, draws the tool set, drives the car in,
// changes bays and drives it out.
#include <array>
#include <vector>

#include "content/cars/CarTable.h"
#include "platform/Component.h"
#include "platform/Static.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

class MoveVehicle : public engine::Behaviour<MoveVehicle> {
public:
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

    // By car index, from the car table.
    std::array<float, content::cars::kCarCount> VehicleScale =
        content::cars::column(&content::cars::Car::scale);
    std::array<int, content::cars::kCarCount> VehicleWheelsCount =
        content::cars::column(&content::cars::Car::wheelCount);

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
    // Game seconds on the road before the drive slows down: the pedal speeds
    // time up, so a child who presses it reaches the garage door sooner.
    float drivingTime = 7;
    float timeOnRoad = 0;  // game seconds driven on the road so far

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
    // The placed car's row of the car table; null while no car is chosen.
    const content::cars::Car* PlacedCar() const { return content::cars::findCar(SelectedVehicle); }
    bool IsFlyer() const { return PlacedCar() && PlacedCar()->flies(); }
    // Cars without wheels for the tools.
    bool HasNoWheels() const { return PlacedCar() && !PlacedCar()->hasWheels(); }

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

#pragma once
// The gas pump: eased after the finger toward the car's tank; near the tank
// it glides on by itself, slides its nozzle in and fills one unit of fuel
// (one star) a second up to five. Grabbed again, it pulls the nozzle out.
#include "tools/DragTool.h"

namespace engine {
class RectTransform;
}

class GasPump : public engine::Behaviour<GasPump, DragTool> {
public:
    GasPump() : Behaviour(dragLimits::GasPump) {}

    bool bTanking = false;  // the nozzle is at or in the tank, insertion to removal
    engine::Handle<engine::Object> NozzleTip;  // "GasPump/NozzleMask/NozzleTip"
    engine::Handle<engine::Object> FuelTank;   // the tank opening "FuelTank"
    // Hides the part of the nozzle inside the tank.
    engine::Handle<engine::RectTransform> NozzleMask;
    engine::Handle<engine::RectTransform> Nozzle;  // the nozzle picture
    int fuel = 0;                                  // units given, 0 to 5

    // Reach of the nozzle tip, in world units, within which the pump takes over.
    static constexpr float kTankReach = 0.3f;

    void start() override;
    void update() override;
    void onBeginDrag(engine::PointerEvent& e) override;
    void onDrag(engine::PointerEvent& e) override;
    void onEndDrag(engine::PointerEvent& e) override;

    engine::Sequence Insert();
    engine::Sequence Remove();
    engine::Sequence CountTime();
    // Sent by the wash controller when it puts every tool away.
    void DisableGasPump();

    const engine::MethodTable& methods() const override;

private:
    void placeNozzle(int i);
    engine::Vec3 nozzleEndPosition() const;
};

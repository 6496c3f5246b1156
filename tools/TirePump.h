#pragma once
// The tyre pump: dragged near a flat tyre, it takes over, glides onto the
// valve and pumps the tyre up in eight steps, raising the wheel picture and
// shrinking the flat bulge; grabbed again, it lets go and follows the finger.
#include <string>

#include "tools/DragTool.h"

class TirePump : public engine::Behaviour<TirePump, DragTool> {
public:
    TirePump() : Behaviour(dragLimits::TirePump) {}

    bool bPumping = false;  // on a valve, from the start of the glide until it lets go
    engine::Handle<engine::Object> PumpTip;
    // The valves "WheelK/Valwe"; none when the car lacks the wheel.
    engine::Handle<engine::Object> Wheel1, Wheel2, Wheel3;
    // Inflation steps done per wheel, 0 to 8 (8 is full).
    int Wheel1Inflated = 0, Wheel2Inflated = 0, Wheel3Inflated = 0;
    // Canvas units the wheel picture sits below its full height per missing step.
    float wheelOffsetYScale = 0.5f;
    std::string LeftToBeCleaned;  // flat wheels: "Wheel1," "Wheel2," "Wheel3,"

    // Reach of the tip, in world units, within which the pump takes over.
    static constexpr float kValveReach = 0.75f;
    static constexpr int kFull = 8;

    void start() override;
    void update() override;
    void onDisable() override;
    void onBeginDrag(engine::PointerEvent& e) override;
    void onDrag(engine::PointerEvent& e) override;
    void onEndDrag(engine::PointerEvent& e) override;

    engine::Sequence StartP(engine::Handle<engine::Object> wheel);
    engine::Sequence InflateTyre(engine::Handle<engine::Object> wheel);
    engine::Sequence Remove();
    // Called by the pumping animation at each stroke.
    void PlayTireSound();
    // Sent by the wash controller when it puts every tool away.
    void DisableTirePump();

    const engine::MethodTable& methods() const override;

private:
    // The valve of wheel k (1..3) and its step counter.
    engine::Handle<engine::Object>& valve(int k);
    int& inflated(int k);
};

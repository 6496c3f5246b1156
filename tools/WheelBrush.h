#pragma once
// The wheel brush: scrubbed over a wheel, it wipes the mud off the tyre in
// eight wipes, spraying dirt while it works, and reports every wipe to the
// wash controller.
#include <string>

#include "platform/ui/PointerEvent.h"
#include "tools/DragTool.h"

namespace engine {
class ParticleSystem;
}

class WheelBrush : public engine::Behaviour<WheelBrush, DragTool> {
public:
    WheelBrush() : Behaviour(dragLimits::WheelBrush) {}

    // bEnableDrag, bDrag, anim, x, y and diffPos come from DragTool.
    bool bCleaning = false;  // a wipe is running; no second one starts meanwhile
    engine::Handle<engine::ParticleSystem> psDirt1, psDirt2, psDirt3;  // none without that wheel
    // Wipes made on each wheel: 7 for a wheel the car lacks, 8 once clean.
    int dirtWheel1Status = 0;
    int dirtWheel2Status = 0;
    int dirtWheel3Status = 0;
    engine::PointerEvent pointerData;  // reused for every hit test
    std::string LeftToBeCleaned;       // "Wheel1,", "Wheel2,", "Wheel3," while dirty

    void awake() override;
    void start() override;
    void onDisable() override;
    void onBeginDrag(engine::PointerEvent& e) override;
    void onDrag(engine::PointerEvent& e) override;
    void onEndDrag(engine::PointerEvent& e) override;

    // The periodic hit test, every 0.1 s from a drag begin on.
    void TestWheel();
    // One wipe on one wheel's dirt.
    engine::Sequence CleanDirt(engine::Handle<engine::Object> dirt);

    const engine::MethodTable& methods() const override;

private:
    void StopAllDirt();
};

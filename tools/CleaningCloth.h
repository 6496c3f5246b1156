#pragma once
// The wax cloth: rubbed over the car, it brings the five wax patches up to
// full cover in four wipes each (a star per patch) and tells the polisher
// which patches are waxed.
#include <string>

#include "platform/ui/PointerEvent.h"
#include "tools/DragTool.h"

class Polisher;

class CleaningCloth : public engine::Behaviour<CleaningCloth, DragTool> {
public:
    CleaningCloth() : Behaviour(dragLimits::CleaningCloth) {}

    // Wipes made on each patch.
    int wax1Status = 0, wax2Status = 0, wax3Status = 0, wax4Status = 0, wax5Status = 0;
    engine::PointerEvent pointerData;   // for the hit test under the finger
    engine::Handle<Polisher> polisher;  // the polisher of the scene; required
    std::string LeftToBeCleaned;        // patches not yet fully waxed

    void awake() override;
    void onDisable() override;
    void onBeginDrag(engine::PointerEvent& e) override;
    void onDrag(engine::PointerEvent& e) override;
    void onEndDrag(engine::PointerEvent& e) override;

    // Every 0.5 s of a drag: starts a wipe on the first wax patch under the finger.
    void TestWax();
    engine::Sequence AddWax(std::string _name);

    const engine::MethodTable& methods() const override;

private:
    int* status(const std::string& name);
};

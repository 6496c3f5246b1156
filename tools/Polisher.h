#pragma once
// The polisher: buffs the wax the cloth put on back off, four wipes per
// waxed patch; the fourth starts the patch's sparkle and earns a star.
#include <string>

#include "platform/ui/PointerEvent.h"
#include "tools/DragTool.h"

namespace engine {
class ParticleSystem;
}

class Polisher : public engine::Behaviour<Polisher, DragTool> {
public:
    Polisher() : Behaviour(dragLimits::Polisher) {}

    // "CAR/Sparkles/sp1" .. "sp5": the sparkle of each polished patch, or none.
    engine::Handle<engine::ParticleSystem> psSparkles1, psSparkles2, psSparkles3, psSparkles4,
        psSparkles5;
    // Per patch: -1 nothing to polish (never waxed, or polished); 0 or more
    // waxed, with that many polishing wipes made. The cloth writes 0.
    int wax1Status = -1, wax2Status = -1, wax3Status = -1, wax4Status = -1, wax5Status = -1;
    engine::PointerEvent pointerData;  // for the hit test under the finger
    std::string LeftToBeCleaned;       // waxed patches not yet polished

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onBeginDrag(engine::PointerEvent& e) override;
    void onDrag(engine::PointerEvent& e) override;
    void onEndDrag(engine::PointerEvent& e) override;

    // Every 0.5 s of a drag: starts a wipe on the first wax patch under the finger.
    void TestWax();
    engine::Sequence CleanWax(std::string _name);
    // Switches the emission of every sparkle off.
    void StopSparcles();

    // The status of "Wax1" .. "Wax5", or null for another name.
    int* status(const std::string& name);
    engine::ParticleSystem* sparkle(const std::string& name) const;
    // The name of the first object at a screen point (the tool's working
    // point) whose name begins with "Wax" (the event system's order, front
    // first), or "" (shared with the cloth).
    static std::string WaxAt(engine::Engine& e, engine::PointerEvent& pointerData,
                             engine::Vec2 screen);

    const engine::MethodTable& methods() const override;
};

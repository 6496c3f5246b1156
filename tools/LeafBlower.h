#pragma once
// The leaf blower: while it is dragged it shows its air stream, and every
// 0.3 s the first leaf heap within reach of its nozzle flies off the car.
#include "tools/DragTool.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

class LeafBlower : public engine::Behaviour<LeafBlower, DragTool> {
public:
    LeafBlower() : Behaviour(dragLimits::LeafBlower) {}

    // The leaf heaps "CAR/Leaves/Leaves1" .. "Leaves5".
    engine::Handle<engine::ParticleSystem> psLeaves1, psLeaves2, psLeaves3, psLeaves4, psLeaves5;
    // The air stream (child "Air"), drawn only while the blower moves.
    engine::Handle<engine::SpriteRenderer> Air;
    engine::Handle<engine::Object> target;  // child "Target": where the nozzle blows
    // The heap is still on the car.
    bool bLeaves1 = true, bLeaves2 = true, bLeaves3 = true, bLeaves4 = true, bLeaves5 = true;

    // World units from the target within which a heap is blown away.
    static constexpr float kReach = 1.3f;

    void awake() override;
    void start() override;
    void onBeginDrag(engine::PointerEvent& e) override;
    void onDrag(engine::PointerEvent& e) override;
    void onEndDrag(engine::PointerEvent& e) override;

    // Every 0.3 s of a drag.
    void TestClean();

    const engine::MethodTable& methods() const override;
};

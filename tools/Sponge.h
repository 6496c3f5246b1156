#pragma once
// The sponge: rubbed over the car, it covers it in soap bubbles. It only
// follows the finger and animates; the wash controller reads bDrag and shows
// the bubbles under it.
#include "tools/DragTool.h"

class Sponge : public engine::Behaviour<Sponge, DragTool> {
public:
    Sponge() : Behaviour(dragLimits::Sponge) {}

    void awake() override;
    void onBeginDrag(engine::PointerEvent& e) override;
    void onDrag(engine::PointerEvent& e) override;
    void onEndDrag(engine::PointerEvent& e) override;
};

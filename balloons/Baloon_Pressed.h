#pragma once
// A balloon's life: it goes by itself after 4 s; a finger on it pops it in
// a burst of its own colour, and a balloon with a coin pays that coin.
#include "platform/Component.h"

class Baloon_Pressed : public engine::Behaviour<Baloon_Pressed> {
public:
    engine::Handle<engine::Object> hit;                // model of the burst effect
    engine::Handle<engine::Object> coinPart;           // model of the coin effect
    engine::Handle<engine::Object> coinObject;         // the coin marker, the balloon's first child
    engine::Color saveColor = engine::Color::white();  // this balloon's burst colour

    void start() override;
    bool handlesPointer() const override { return true; }
    void onPointerDown(engine::PointerEvent& e) override;

private:
    engine::Object* effect(const engine::Object& model);
    bool popped_ = false;
};

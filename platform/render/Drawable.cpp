/*
 * Enters a drawable with the engine's Renderer and takes it out again, at the latest on
 * destruction, so the renderer keeps no pointer to a dead one.
 */
#include "platform/render/Drawable.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/render/Renderer.h"

namespace engine {

Drawable::~Drawable() {
    detach();
}

float Drawable::sortDepth() const {
    return owner_ ? owner_->transform().position().z : 0.f;
}

// Calling this while attached only changes the owner.
void Drawable::attachTo(Engine& engine, const Object* owner) {
    owner_ = owner;
    if (renderer_) return;
    if (Renderer* r = engine.subsystem<Renderer>()) r->add(*this);
}

void Drawable::detach() {
    if (renderer_) renderer_->remove(*this);
}

}  // namespace engine

#include "tools/WaterHose.h"

#include "platform/anim/Animator.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "wash/Tutorial.h"

namespace {
const engine::Vec3 kRestPosition{3, -0.5f, 0};
}

bool WaterHose::IsShown() const {
    return !spritesCompressor.empty() && spritesCompressor.front() &&
           spritesCompressor.front()->enabled();
}

void WaterHose::Activate() {
    stopSequence("DeactivateWaterHose");
    bEnableDrag = true;
    if (object().parent()) object().parent()->setActive(true);
    SetVisible(true);
    if (auto* circle = getComponent<engine::CircleCollider>()) circle->setEnabled(true);
}

void WaterHose::Deactivate() {
    if (object().parent() && object().parent()->activeInHierarchy())
        startSequence("DeactivateWaterHose");
}

void WaterHose::SetVisible(bool visible) {
    stopSequence("DeactivateWaterHose");
    for (auto& sprite : spritesCompressor)
        if (sprite) sprite->setEnabled(visible);
}

engine::Sequence WaterHose::DeactivateWaterHose() {
    if (auto* circle = getComponent<engine::CircleCollider>()) circle->setEnabled(false);
    if (!anim) {
        anim = getComponent<engine::Animator>();
    } else {
        anim->setBool("clean", false);
    }
    bEnableDrag = false;
    Tutorial::bPause = true;
    cancelInvoke("TestClean");
    // Hiding the sprites stops this very sequence by name, so the rest of the
    // put-away runs from a fresh one.
    for (auto& sprite : spritesCompressor)
        if (sprite) sprite->setEnabled(false);
    transform().setPosition(kRestPosition);
    destinationPos = kRestPosition;
    co_await engine::Wait(5.1);
    if (object().parent()) object().parent()->setActive(false);
}

const engine::MethodTable& WaterHose::methods() const {
    static const auto table = engine::MethodTable::of<WaterHose>({
        {"DeactivateWaterHose", &WaterHose::DeactivateWaterHose},
    });
    return table;
}

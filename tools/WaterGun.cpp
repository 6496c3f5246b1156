#include "tools/WaterGun.h"

#include "platform/anim/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "wash/Tutorial.h"

bool WaterGun::IsShown() const {
    return !spritesCompressor.empty() && spritesCompressor.front() &&
           spritesCompressor.front()->enabled();
}

void WaterGun::Activate() {
    stopSequence("DeactivateWaterHose");
    bEnableDrag = true;
    if (object().parent()) object().parent()->setActive(true);
    SetVisible(true);
}

void WaterGun::Deactivate() {
    if (object().parent() && object().parent()->activeInHierarchy())
        startSequence("DeactivateWaterHose");
}

void WaterGun::SetVisible(bool visible) {
    for (auto& sprite : spritesCompressor)
        if (sprite) sprite->setEnabled(visible);
}

engine::Sequence WaterGun::DeactivateWaterHose() {
    if (!anim) {
        anim = getComponent<engine::Animator>();
    } else {
        anim->setBool("clean", false);
    }
    bEnableDrag = false;
    Tutorial::bPause = true;
    SetVisible(false);
    transform().setPosition({0, 0, 0});
    destinationPos = {0, 0, 0};
    co_await engine::Wait(1);
    if (object().parent()) object().parent()->setActive(false);
}

const engine::MethodTable& WaterGun::methods() const {
    static const auto table = engine::MethodTable::of<WaterGun>({
        {"DeactivateWaterHose", &WaterGun::DeactivateWaterHose},
    });
    return table;
}

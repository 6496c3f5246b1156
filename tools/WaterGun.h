#pragma once
// The water gun on its hose from the compressor: sprays the stains off.
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace engine {
class SpriteRenderer;
class Animator;
}  // namespace engine

class WaterGun : public engine::Behaviour<WaterGun> {
public:
    std::vector<engine::Handle<engine::SpriteRenderer>> spritesCompressor;
    bool bEnableDrag = true;
    bool bDrag = false;
    engine::Handle<engine::Animator> anim;
    std::string LeftToBeCleaned = "stain1,stain2,stain3,stain4,stain5,";
    engine::Vec3 destinationPos{};

    void Activate();
    void Deactivate();
    void SetVisible(bool visible);
    bool IsShown() const;
    engine::Sequence DeactivateWaterHose();
    const engine::MethodTable& methods() const override;
};

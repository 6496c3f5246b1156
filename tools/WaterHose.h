#pragma once
// The water hose: a nozzle on a rope of physics segments that sprays a sheet
// of water over the car and washes the mud patches off.
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace engine {
class SpriteRenderer;
class Animator;
}  // namespace engine

class WaterHose : public engine::Behaviour<WaterHose> {
public:
    std::vector<engine::Handle<engine::SpriteRenderer>> spritesCompressor;
    bool bEnableDrag = true;
    bool bDrag = false;
    engine::Handle<engine::Animator> anim;
    std::string LeftToBeCleaned = "Dirt1,Dirt2,Dirt3,Dirt4,Dirt5,";
    engine::Vec3 destinationPos{};

    void Activate();
    void Deactivate();
    void SetVisible(bool visible);
    // The wash controller's test: the list is not empty and its first renderer is on.
    bool IsShown() const;
    engine::Sequence DeactivateWaterHose();
    const engine::MethodTable& methods() const override;
};

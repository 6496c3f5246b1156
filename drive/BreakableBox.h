#pragma once
// What the drive's two crate components share: a moderate hit cracks the
// crate (its sound plays once), a hard one bursts it into an effect and
// takes it off the track a second later. The two differ only in what else a
// burst does (onBurst).
#include <memory>

#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class AudioSource;
class BoxCollider;
class Sprite;
class SpriteRenderer;
}  // namespace engine

class BreakableBox : public engine::Component {
public:
    static constexpr float kCrackSpeed = 10;  // a hit faster than this cracks
    static constexpr float kBurstSpeed = 15;  // and faster than this bursts

    engine::Handle<engine::Object> explossionParticles;  // effect template copied on a burst
    std::shared_ptr<engine::Sprite> ScratchSprite;       // the cracked picture
    engine::Handle<engine::AudioSource> Crack, BoxBlast;
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::Handle<engine::BoxCollider> boxCollider;

    void start() override;
    void onCollisionEnter(engine::Collision& collision) override;

protected:
    BreakableBox() = default;
    BreakableBox(const BreakableBox&) = default;
    virtual void onBurst() {}

private:
    engine::Sequence Hit(float v);
    bool IsCrackSound = false;
    bool IsBlastSound = false;
    engine::Handle<engine::Object> temp;  // carries the effect's rotation
};

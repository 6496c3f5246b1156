#pragma once
// The water gun on its hose from the compressor: pressed and moved over the
// car, its jet fades each stain it passes near, one stain per test.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace engine {
class SpriteRenderer;
class Animator;
}  // namespace engine

class WaterGun : public engine::Behaviour<WaterGun> {
public:
    engine::Handle<engine::Object> StartSegment;  // first rope segment, at the compressor
    engine::Handle<engine::Object> EndSegment;    // the segment on the gun's grip
    int startSegmentNo = 3;
    int segmentCount = 30;
    engine::Vec3 offset{-0.08f, 0, 0};
    std::string LeftToBeCleaned;
    std::vector<engine::Handle<engine::SpriteRenderer>> spritesCompressor;
    bool bEnableDrag = true;
    bool bDrag = false;
    engine::Handle<engine::Animator> anim;
    float x = 0, y = 0;
    engine::Vec3 diffPos{};
    engine::Handle<engine::Object> splash2;  // where the jet hits
    bool bStain1 = false, bStain2 = false, bStain3 = false, bStain4 = false, bStain5 = false;
    engine::Handle<engine::Object> Stain1, Stain2, Stain3, Stain4, Stain5;
    float distance = 0.5f;  // hit radius around splash2
    engine::Vec3 destinationPos{};
    engine::Vec3 difVelocity{};
    float maxSpeed = 20;  // world units per second
    float minSpeed = 5;

    static constexpr float kSpeedFactor = 3;  // the gun's speed estimate runs three times high

    void start() override;
    void update() override;
    bool handlesPointer() const override { return true; }
    void onPointerDown(engine::PointerEvent& e) override;
    void onPointerUp(engine::PointerEvent& e) override;

    void Activate();
    void Deactivate();
    void SetVisible(bool visible);
    bool IsShown() const;

    void TestClean();
    engine::Sequence HideStain(engine::Handle<engine::Object> stain);
    engine::Sequence DeactivateWaterHose();
    const engine::MethodTable& methods() const override;

private:
    void Hold();
    engine::Vec3 DestinationAt(engine::Vec2 screen, float topLimit, float bottomValue) const;
    bool pressed_ = false;  // the pointer went down on the gun and is not up yet
};

#pragma once
// The water hose: a nozzle on a rope of physics segments that sprays a sheet
// of water over the car and washes the mud patches off. The nozzle is
// pressed (not dragged) and glides after the finger at a limited speed.
#include <string>
#include <vector>

#include "content/cars/CarTable.h"
#include "platform/Component.h"
#include "platform/ui/PointerEvent.h"

namespace engine {
class SpriteRenderer;
class Animator;
class Image;
class RectTransform;
}  // namespace engine

class WaterHose : public engine::Behaviour<WaterHose> {
public:
    engine::Handle<engine::Object> StartSegment;  // first rope segment, hinged to the reel
    engine::Handle<engine::Object> EndSegment;    // the segment on the nozzle
    int startSegmentNo = 3;
    int segmentCount = 30;
    engine::Vec3 offset{0.08f, 0, 0};
    std::vector<engine::Handle<engine::SpriteRenderer>> spritesCompressor;
    float washedPercent = 0;  // the water sheet, 0..100; 102 once complete
    engine::PointerEvent pointerData;
    bool bEnableDrag = true;
    bool bDrag = false;
    engine::Handle<engine::Animator> anim;
    float x = 0, y = 0;
    engine::Vec3 diffPos{};
    engine::Handle<engine::Object> testPos;  // where the jet hits
    int dirt1Status = 0, dirt2Status = 0, dirt3Status = 0, dirt4Status = 0, dirt5Status = 0;
    std::string LeftToBeCleaned = "Dirt1,Dirt2,Dirt3,Dirt4,Dirt5,";
    engine::Vec3 destinationPos{};
    engine::Vec3 difVelocity{};
    float maxSpeed = 9;  // world units per second
    float minSpeed = 5;
    engine::Handle<engine::Image> Water;
    engine::Handle<engine::RectTransform> WaterTR;
    // The car in the bay, its row of the car table (set by the scene): a
    // large car gets the large water sheet. None: the small sheet.
    const content::cars::Car* car = nullptr;

    static constexpr engine::Vec3 kRestPosition{3, -0.5f, 0};
    // The nozzle is held between these x while pressed: far enough left for
    // its short jet to reach the front of the longest car.
    static constexpr float kLeftLimit = -5, kRightLimit = 8;

    // Where the nozzle must stand for its jet to land on target (the nozzle
    // turns with its height, and the jet with it).
    engine::Vec3 NozzleFor(engine::Vec3 target) const;

    void start() override;
    void update() override;
    bool handlesPointer() const override { return true; }
    void onPointerDown(engine::PointerEvent& e) override;
    void onPointerUp(engine::PointerEvent& e) override;

    void Activate();
    void Deactivate();
    void SetVisible(bool visible);
    // The wash controller's test: the list is not empty and its first renderer is on.
    bool IsShown() const;

    void WashWithWater();
    void TestClean();
    engine::Sequence HideWater();
    engine::Sequence DeactivateWaterHose();
    engine::Sequence CleanDirt(std::string _name);
    const engine::MethodTable& methods() const override;

private:
    void Hold();
    // The destination under the finger, held inside the hose's reach.
    engine::Vec3 DestinationAt(engine::Vec2 screen, float topLimit) const;
    bool pressed_ = false;  // the pointer went down on the nozzle and is not up yet
};

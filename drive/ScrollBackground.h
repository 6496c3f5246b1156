#pragma once
// The test-drive backdrop behind the washed car: four background images and
// four strips of road and hills that scroll left, each jumping ahead to the
// right end once it has left the screen.
#include <array>
#include <memory>
#include <vector>

#include "platform/Object.h"

namespace engine {
class Sprite;
}

class ScrollBackground : public engine::Behaviour<ScrollBackground> {
public:
    // [0] to [3] the background images (left to right), [4] to [7] the moving strips.
    std::array<engine::Handle<engine::Object>, 8> BG;
    // Entry [2] is the alternative background.
    std::vector<std::shared_ptr<engine::Sprite>> spritesTestDriveBG;

    void awake() override;
    void start() override;
    void update() override;

private:
    engine::Vec3 leftLimit{};
    engine::Vec3 offset{};  // how far a strip jumps: the length of all four
    float speed = 5;        // world units per second
    engine::Vec3 move{};
};

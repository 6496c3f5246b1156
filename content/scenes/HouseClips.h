#pragma once
// The house clips our ad network shows: a few seconds each of the washing
// truck on the road, soap bubbles over a car in foam, and a muddy car
// scrubbed clean, built as looping animations on a full-screen screen.
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace content {

struct HouseClip {
    std::string name;
    std::vector<std::string> keywords;
    engine::Object* object;
};

// Builds every clip under screen (inactive, full screen, tappable) and
// returns them in the order the network offers them.
std::vector<HouseClip> buildHouseClips(engine::Engine& e, engine::Object& screen, float clipLength);

}  // namespace content

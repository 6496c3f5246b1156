#include "drive/CurrentSelected.h"

#include "drive/CarSelect.h"
#include "drive/LevelSelect.h"
#include "platform/Object.h"

namespace {
constexpr float kCentred = 100;  // canvas units: closer than this to the mark is "in the middle"
}

void CurrentSelected::update() {
    if (!centerPoint) return;
    const engine::Vec3 here = transform().position();
    const engine::Vec3 mark = centerPoint->transform().position();
    // World units through the canvas's scale, so the distance reads like the layout's.
    const float scale = centerPoint->transform().lossyScale().x;
    Dist = engine::Vec3::distance(here, mark) / (scale > 0 ? scale : 1);
    if (Dist < kCentred) {
        if (carSelect) carSelect->id = id;
        if (levelSelect) levelSelect->id = id;
    }
}

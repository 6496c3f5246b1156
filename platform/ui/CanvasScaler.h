#pragma once
// Scales a screen canvas so a layout made for the reference resolution fits
// any frame: match 0 follows the width, 1 the height, values between blend
// the two (in log space, so halving and doubling balance out).
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class CanvasScaler : public Behaviour<CanvasScaler> {
public:
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    bool constantPixelSize = false;  // true: scaleFactor as given
    float constantScaleFactor = 1.f;

    float scaleFactorFor(float screenWidth, float screenHeight) const;
};

}  // namespace engine

/*
 * Works out how many pixels one canvas unit takes for a given frame size.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

namespace engine {

float CanvasScaler::scaleFactorFor(float w, float h) const {
    if (constantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1.f;
    // A 960x1080 frame against 1920x1080 gives -1 and 0; a match of 0.5 yields 2^-0.5, about 0.71.
    float lw = std::log2(w / referenceResolution.x);
    float lh = std::log2(h / referenceResolution.y);
    return std::exp2(lerp(lw, lh, clamp01(matchWidthOrHeight)));
}

}  // namespace engine

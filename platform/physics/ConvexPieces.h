#pragma once
// Splits a simple polygon outline into convex pieces of at most eight
// points, the most a Box2D polygon takes. Any winding; repeated points are
// dropped. A convex outline of up to eight points comes back whole.
#include <vector>

#include "platform/Math.h"

namespace engine {

std::vector<std::vector<Vec2>> convexPieces(const std::vector<Vec2>& outline);

}  // namespace engine

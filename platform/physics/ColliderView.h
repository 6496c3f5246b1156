#pragma once
// Draws the colliders of its object as the physics world has them: circles
// and polygons filled (circles with a spoke, so turning shows), edges as
// lines, optionally with the ground below them filled. For looking at a
// scene's physics, and for scenes whose shapes are plain colour anyway.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Drawable.h"

namespace engine {

class ColliderView : public Behaviour<ColliderView>, public Drawable {
public:
    Color color = Color::rgb(90, 160, 230);
    Color spokeColor = Color::rgb(255, 255, 255, 200);
    float lineWidth = 0.06f;  // world units, for edges
    float fillBelow = 0;      // world units of ground drawn under edges (0: none)
    int circleSegments = 28;

    void onEnable() override;
    void onDisable() override;
    void draw(RenderContext& ctx) override;
};

}  // namespace engine

#pragma once
// The look of a drive track's ground: under the line of its edge collider a
// band of grass, then earth down past the bottom of the screen. Only the
// part the camera sees is drawn.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Drawable.h"

class TrackGround : public engine::Behaviour<TrackGround>, public engine::Drawable {
public:
    engine::Color grass = engine::Color::rgb(108, 207, 95);
    engine::Color grassEdge = engine::Color::rgb(58, 150, 64);  // the line along the top
    engine::Color earthTop = engine::Color::rgb(196, 132, 74);
    engine::Color earthDeep = engine::Color::rgb(130, 82, 48);
    engine::Color pebble = engine::Color::rgb(160, 104, 60);
    float grassDepth = 0.35f;  // world units
    float edgeWidth = 0.1f;    // world units
    float earthFade = 4;       // world units from earthTop to earthDeep
    int pebbleEvery = 5;       // a pebble under about one point in this many

    void onEnable() override;
    void onDisable() override;
    void draw(engine::RenderContext& ctx) override;
};

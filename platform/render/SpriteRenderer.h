#pragma once
// Draws a sprite at its object's transform: colour (with alpha), flip, the
// sorting layer and order. Attached to the Renderer while enabled.
#include <memory>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Drawable.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Sprite.h"

namespace engine {

class Sprite;

class SpriteRenderer : public Behaviour<SpriteRenderer>, public Drawable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<Sprite> s) : sprite(std::move(s)) {}

    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    // The sprite's corners in world space (empty bounds without a sprite).
    Quad worldCorners() const;
    // Axis-aligned world bounds of the drawn sprite.
    Rect worldBounds() const;

    void onEnable() override;
    void onDisable() override;
    void draw(RenderContext& ctx) override;

private:
    ShownPicture shown_;
};

}  // namespace engine

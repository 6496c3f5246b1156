/*
 * Ties a sprite to its object's transform while the component is enabled. onEnable() attaches it
 * for drawing and counts its picture as shown, and onDisable() undoes both. worldCorners() uses
 * the same matrix as draw(), so it follows the object's rotation and scale.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Sprite.h"

namespace engine {

void SpriteRenderer::onEnable() {
    attachTo(engine(), &object());
    shown_.show(sprite);
}
void SpriteRenderer::onDisable() {
    detach();
    shown_.hide();
}

Quad SpriteRenderer::worldCorners() const {
    if (!sprite) return {};
    Rect b = sprite->bounds();
    Mat4 m = transform().localToWorld();
    return {m.transformPoint({b.x, b.y, 0}), m.transformPoint({b.xMax(), b.y, 0}),
            m.transformPoint({b.xMax(), b.yMax(), 0}), m.transformPoint({b.x, b.yMax(), 0})};
}

Rect SpriteRenderer::worldBounds() const {
    if (!sprite) return {};
    // The box grows with rotation: a 1x1 sprite turned by 45 degrees gives one about 1.41 wide.
    Quad q = worldCorners();
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    for (const Vec3& p : q) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::draw(RenderContext& ctx) {
    // Runs before the null check, so a sprite cleared while enabled also releases its old picture.
    shown_.follow(sprite);
    if (!sprite) return;
    ctx.drawSprite(*sprite, transform().localToWorld(), color, flipX, flipY);
}

}  // namespace engine

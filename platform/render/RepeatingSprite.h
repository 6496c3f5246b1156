#pragma once
// Draws a sprite repeated over a rectangle, with the pattern shifted by a
// texture offset: a backdrop that scrolls by changing a number instead of
// moving pictures. The offset counts repeats, as texture coordinates do: an
// offset of 0.25 shows, at the rectangle's left edge, the picture a quarter
// of the way in, so a growing x offset slides the pattern to the left.
// Only whole and partial copies of the sprite's own rectangle are drawn, so
// it works on a texture atlas too.
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Drawable.h"
#include "platform/render/Sprite.h"

namespace engine {

class Sprite;

class RepeatingSprite : public Behaviour<RepeatingSprite>, public Drawable {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    Vec2 size{1, 1};         // world units of the rectangle, in the object's local space
    Vec2 pivot{0.5f, 0.5f};  // 0..1 over the rectangle, (0, 0) is bottom left
    Vec2 tileSize{};         // world units of one repeat; zero: the sprite's own size
    Vec2 textureOffset{};    // in repeats; only the fraction shows

    // One drawn part: where it lies (local units) and which part of the
    // sprite it shows (0..1 of the sprite's rectangle, origin top left, v down).
    struct Piece {
        Rect local;
        Rect uv;
    };
    // The parts the rectangle is drawn in, left to right, bottom to top.
    std::vector<Piece> pieces() const;

    void onEnable() override;
    void onDisable() override;
    void draw(RenderContext& ctx) override;

private:
    ShownPicture shown_;
};

}  // namespace engine

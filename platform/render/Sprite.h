#pragma once
// A picture to draw: a rectangle of a texture with a pivot and a scale from
// pixels to world units. Sprites are shared values: load one by asset name
// and hand the shared pointer to as many renderers and images as need it.
//
//   auto star = engine::Sprite::load(engine, "art/demo/star");  // art/demo/star.webp
//
// Loading goes through the Renderer's cache (each file is read once). With
// no Renderer the sprite still has its true size (read from the PNG header)
// but no texture to draw, so layout and hit tests work the same in tests.
// A missing file logs one line and gives a 64x64 sprite that draws nothing.
// Loaded sprites are shared by everyone who loads the same name and options,
// so treat them as read-only; for another pivot or scale pass other options
// (or Sprite::create a new one over the same texture).
#include <memory>
#include <string>
#include <string_view>

#include "platform/Math.h"

namespace engine {

class Engine;
class Texture;

struct SpriteOptions {
    Vec2 pivot{0.5f, 0.5f};       // 0..1 over the rectangle, (0, 0) is bottom left
    float pixelsPerUnit = 100.f;  // texture pixels per world unit
    // Slice borders in pixels (left, bottom, right, top) for nine-slice images.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
};

class Sprite {
public:
    // "art/demo/star" -> <asset dir>/art/demo/star.webp
    static std::shared_ptr<Sprite> load(Engine& engine, std::string_view assetName,
                                        const SpriteOptions& options = {});
    // A sprite over part of a texture; rect in pixels with the origin at the
    // image's top-left corner.
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect pixelRect,
                                          const SpriteOptions& options = {});

    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;  // pixels, origin top left of the texture
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.f;
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

    // Size in world units.
    Vec2 size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
    // Local bounds in world units around the pivot.
    Rect bounds() const;
    // Texture coordinates of rect (0..1, origin top left, v down).
    Rect uv() const;
    bool drawable() const;
    bool hasBorder() const { return borderLeft + borderBottom + borderRight + borderTop > 0; }
};

// What an enabled drawer shows, counted on its texture: the picture starts
// decoding (off the main thread) as the drawer comes on, and a big one that
// no drawer shows any more leaves the GPU (Texture::addViewer). A copy starts
// empty, as a copied drawer starts disabled.
class ShownPicture {
public:
    ShownPicture() = default;
    ShownPicture(const ShownPicture&) {}
    ShownPicture& operator=(const ShownPicture&) { return *this; }
    ~ShownPicture() { hide(); }
    void show(const std::shared_ptr<Sprite>& sprite);
    void hide();
    // Called as the drawer draws: a sprite changed while it is on is counted
    // instead of the one it had.
    void follow(const std::shared_ptr<Sprite>& sprite) {
        if ((sprite ? sprite->texture.get() : nullptr) != texture_.get()) show(sprite);
    }

private:
    std::shared_ptr<Texture> texture_;
};

// The full path of an asset file: "art/demo/star.png" -> <asset dir>/art/demo/star.png.
// The directory is CARWASH_ASSET_DIR unless the environment sets it.
std::string assetPath(std::string_view relative);

}  // namespace engine

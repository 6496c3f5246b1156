/*
 * Builds sprites and counts which textures are on show. Sprite::load() leaves the work to a
 * Renderer that is ready or still awaits its window; otherwise it reads only the picture's size
 * and makes a texture without pixels. ShownPicture matches each addViewer() with one
 * removeViewer() on the texture it holds.
 */
#include "platform/render/Sprite.h"

#include <cstdio>
#include <cstdlib>

#include "platform/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace engine {

std::string assetPath(std::string_view relative) {
    const char* env = std::getenv("CARWASH_ASSET_DIR");
    // A variable that is set but empty counts as unset.
    std::string dir = env && *env ? env : CARWASH_ASSET_DIR;
    return dir + "/" + std::string(relative);
}

std::shared_ptr<Sprite> Sprite::load(Engine& engine, std::string_view assetName,
                                     const SpriteOptions& options) {
    if (Renderer* r = engine.subsystem<Renderer>(); r && (r->ok() || r->windowToCome()))
        return r->sprite(assetName, options);
    std::string file = assetPath(std::string(assetName) + kPictureExtension);
    int w = 0, h = 0;
    std::shared_ptr<Texture> tex;
    if (pictureSize(file, w, h)) {
        tex = std::make_shared<Texture>(std::string(assetName), w, h);
    } else {
        engine.log().error("Missing sprite: " + std::string(assetName));
        w = h = 64;
    }
    auto s = tex ? create(tex, {0, 0, float(w), float(h)}, options)
                 : create(nullptr, {0, 0, 64, 64}, options);
    s->name = std::string(assetName);
    return s;
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect pixelRect,
                                       const SpriteOptions& options) {
    auto s = std::make_shared<Sprite>();
    // Has to come before the move below, which leaves texture null.
    if (texture) s->name = texture->name();
    s->texture = std::move(texture);
    s->rect = pixelRect;
    s->pivot = options.pivot;
    // size() divides by this, so zero or a negative scale is replaced.
    s->pixelsPerUnit = options.pixelsPerUnit > 0 ? options.pixelsPerUnit : 100.f;
    s->borderLeft = options.borderLeft;
    s->borderBottom = options.borderBottom;
    s->borderRight = options.borderRight;
    s->borderTop = options.borderTop;
    return s;
}

Rect Sprite::bounds() const {
    Vec2 sz = size();
    // A 200x100 pixel sprite at 100 pixels per unit with a centred pivot gives {-1, -0.5, 2, 1}.
    return {-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y};
}

Rect Sprite::uv() const {
    if (!texture || texture->width() == 0 || texture->height() == 0) return {0, 0, 1, 1};
    float tw = float(texture->width()), th = float(texture->height());
    return {rect.x / tw, rect.y / th, rect.w / tw, rect.h / th};
}

bool Sprite::drawable() const {
    // Pixels still to come are uploaded when drawn, not asked for here: a
    // picture off the frame stays in memory only (one that does not decode
    // is drawn as a plain patch).
    return texture && (!texture->uploaded() || texture->handle());
}

void ShownPicture::show(const std::shared_ptr<Sprite>& sprite) {
    // Gives back the count on the previous picture first, even when the new sprite is null.
    hide();
    if (!sprite || !sprite->texture) return;
    texture_ = sprite->texture;
    texture_->addViewer();
    texture_->prepare();
}

void ShownPicture::hide() {
    if (!texture_) return;
    // The count goes down while texture_ still keeps the texture alive; the reset may free it.
    texture_->removeViewer();
    texture_.reset();
}

}  // namespace engine

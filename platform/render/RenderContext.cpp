#include "platform/render/RenderContext.h"

#include <SDL.h>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace engine {

namespace {
uint8_t toByte(float v) {
    return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}
}  // namespace

RenderContext::RenderContext(Renderer& renderer, const Camera* camera)
    : renderer_(renderer), camera_(camera) {
    frameHeight_ = renderer.height();
    if (camera_) {
        Rect px = camera_->pixelRect();
        Vec3 p = camera_->transform().position();
        worldScale_ = camera_->pixelsPerUnit();
        worldOffsetX_ = px.x + px.w * 0.5f - p.x * worldScale_;
        worldOffsetY_ = px.y + px.h * 0.5f - p.y * worldScale_;
    }
    vertices_.reserve(6 * 1024);
}

Engine& RenderContext::engine() const {
    return renderer_.engine();
}

Vec2 RenderContext::toPixels(Vec3 p) const {
    if (space_ == DrawSpace::Screen) return {p.x, p.y};
    return {p.x * worldScale_ + worldOffsetX_, p.y * worldScale_ + worldOffsetY_};
}

void RenderContext::begin(const Texture* texture, BlendMode blend) {
    if (!texture || !texture->handle()) texture = renderer_.whiteTexture();
    if (texture != batchTexture_ || blend != batchBlend_) {
        flush();
        batchTexture_ = texture;
        batchBlend_ = blend;
    }
}

void RenderContext::push(const Vertex& v) {
    Vec2 px = toPixels(v.position);
    Color c = v.color;
    if (renderer_.premultipliedSupported()) c = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    // SDL's pixel rows run downwards.
    vertices_.push_back({px.x, float(frameHeight_) - px.y, toByte(c.r), toByte(c.g), toByte(c.b),
                         toByte(c.a), v.uv.x, v.uv.y});
}

void RenderContext::drawQuad(const Texture* texture, const Quad& q, Rect uv, Color color,
                             BlendMode blend) {
    if (color.a <= 0 && blend == BlendMode::Alpha) return;
    begin(texture, blend);
    if (!texture || !texture->handle()) uv = {0, 0, 1, 1};
    const Vertex bl{q[0], {uv.x, uv.y + uv.h}, color};
    const Vertex br{q[1], {uv.x + uv.w, uv.y + uv.h}, color};
    const Vertex tr{q[2], {uv.x + uv.w, uv.y}, color};
    const Vertex tl{q[3], {uv.x, uv.y}, color};
    push(bl);
    push(br);
    push(tr);
    push(bl);
    push(tr);
    push(tl);
}

void RenderContext::drawSolidQuad(const Quad& corners, Color color, BlendMode blend) {
    drawQuad(nullptr, corners, {0, 0, 1, 1}, color, blend);
}

void RenderContext::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                  BlendMode blend) {
    begin(texture, blend);
    bool solid = !texture || !texture->handle();
    for (const Vertex& v : vertices) {
        if (solid) {
            Vertex s = v;
            s.uv = {0.5f, 0.5f};
            push(s);
        } else {
            push(v);
        }
    }
}

void RenderContext::drawSprite(const Sprite& sprite, const Mat4& m, Color color, bool flipX,
                               bool flipY) {
    if (!sprite.drawable()) return;
    Rect b = sprite.bounds();
    Quad q{m.transformPoint({b.x, b.y, 0}), m.transformPoint({b.xMax(), b.y, 0}),
           m.transformPoint({b.xMax(), b.yMax(), 0}), m.transformPoint({b.x, b.yMax(), 0})};
    Rect uv = sprite.uv();
    if (flipX) uv = {uv.x + uv.w, uv.y, -uv.w, uv.h};
    if (flipY) uv = {uv.x, uv.y + uv.h, uv.w, -uv.h};
    drawQuad(sprite.texture.get(), q, uv, color);
}

void RenderContext::flush() {
    if (vertices_.empty()) return;
    SDL_Renderer* r = renderer_.sdlRenderer();
    SDL_Texture* tex = batchTexture_ ? batchTexture_->handle() : nullptr;
    if (tex) {
        int mode = batchBlend_ == BlendMode::Additive ? renderer_.additiveBlend()
                                                      : renderer_.premultipliedBlend();
        SDL_SetTextureBlendMode(tex, SDL_BlendMode(mode));
    }
    const SdlVertex& v0 = vertices_.front();
    const int stride = int(sizeof(SdlVertex));
    SDL_RenderGeometryRaw(r, tex, &v0.x, stride, reinterpret_cast<const SDL_Color*>(&v0.r), stride,
                          &v0.u, stride, int(vertices_.size()), nullptr, 0, 0);
    ++drawCalls_;
    vertices_.clear();
}

void RenderContext::applyClip() {
    SDL_Renderer* r = renderer_.sdlRenderer();
    if (clips_.empty()) {
        SDL_RenderSetClipRect(r, nullptr);
        return;
    }
    const Rect& c = clips_.back();
    SDL_Rect rc{int(std::floor(c.x)), int(std::floor(float(frameHeight_) - c.yMax())),
                int(std::ceil(c.w)), int(std::ceil(c.h))};
    if (rc.w <= 0 || rc.h <= 0) rc = {-10, -10, 1, 1};  // nothing visible
    SDL_RenderSetClipRect(r, &rc);
}

void RenderContext::pushClip(Rect pixels) {
    flush();
    if (!clips_.empty()) pixels = Rect::intersect(pixels, clips_.back());
    clips_.push_back(pixels);
    applyClip();
}

void RenderContext::popClip() {
    flush();
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

bool RenderContext::clipped() const {
    return !clips_.empty();
}

}  // namespace engine

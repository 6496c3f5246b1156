/*
 * Turns quads, triangles and sprites into batches of pixel-space triangles for SDL. Shapes pass
 * through begin(), which flushes the waiting batch when the texture or blend changes, and push(),
 * which converts each vertex. Clips, layers and masks also flush before they change SDL's state,
 * because waiting vertices must be drawn under the state they were queued in. A dry context walks
 * the same path but drops its vertices and leaves the render target, clip and stencil alone.
 */
#include "platform/render/RenderContext.h"

#include <SDL.h>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/StencilMask.h"
#include "platform/render/Texture.h"

namespace engine {

namespace {
// Adding a half rounds to the nearest step: 0.5 gives 128.
uint8_t toByte(float v) {
    return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}
}  // namespace

RenderContext::RenderContext(Renderer& renderer, const Camera* camera, bool dry)
    : renderer_(renderer), camera_(camera), dry_(dry), beforeWindow_(!renderer.sdlRenderer()) {
    frameWidth_ = renderer.width();
    frameHeight_ = renderer.height();
    if (camera_) {
        Rect px = camera_->pixelRect();
        Vec3 p = camera_->transform().position();
        worldScale_ = camera_->pixelsPerUnit();
        // Solved so that the camera's position lands on the viewport's centre. At 108 pixels per
        // unit in a 1920 wide frame, a camera at x = 2 gives an offset of 960 - 216 = 744, and
        // world x 2 maps back to 960. The camera is read only here, so moving it later does not
        // affect this context.
        worldOffsetX_ = px.x + px.w * 0.5f - p.x * worldScale_;
        worldOffsetY_ = px.y + px.h * 0.5f - p.y * worldScale_;
    }
    vertices_.reserve(6 * 1024);
}

// Tells whether the picture itself can be drawn; it may flush the waiting batch on the way.
// Without an SDL renderer any non-null texture counts as ready, and no handle is asked for.
bool RenderContext::ready(const Texture* texture) {
    if (!texture) return false;
    if (beforeWindow_) return true;
    // A picture to upload mid-frame (a new screen's): once a screenful is
    // drawn, the GPU is handed that much first and draws it meanwhile.
    if (!texture->uploaded() && !dry_ &&
        queuedPixels_ >= float(frameWidth_) * float(frameHeight_)) {
        flush();
        renderer_.handOver();
        queuedPixels_ = 0;
    }
    return texture->handle();
}

Engine& RenderContext::engine() const {
    return renderer_.engine();
}

Vec2 RenderContext::toPixels(Vec3 p) const {
    if (space_ == DrawSpace::Screen) return {p.x, p.y};
    return {p.x * worldScale_ + worldOffsetX_, p.y * worldScale_ + worldOffsetY_};
}

// An override replaces whatever blend the caller asked for. A missing or unready picture becomes
// the white texture, so the shape shows in its vertex colour alone.
void RenderContext::begin(const Texture* texture, BlendMode blend) {
    if (hasOverride_) blend = override_;
    if (!ready(texture)) texture = renderer_.whiteTexture();
    if (texture != batchTexture_ || blend != batchBlend_) {
        flush();
        batchTexture_ = texture;
        batchBlend_ = blend;
    }
}

void RenderContext::push(const Vertex& v) {
    Vec2 px = toPixels(v.position);
    Color c = v.color;
    // Premultiplied blending expects colour already scaled by alpha: (1, 0.5, 0, 0.5) becomes
    // (0.5, 0.25, 0, 0.5).
    if (renderer_.premultipliedSupported()) c = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    // SDL's pixel rows run downwards; a layer's picture starts at its own corner.
    float sx = px.x, sy = float(frameHeight_) - px.y;
    // Inside a layer the origin is the layer's top left corner: with a layer spanning y 50 to 250,
    // a point at y 100 goes to row 150.
    if (!layers_.empty()) {
        const Rect& l = layers_.back().pixels;
        sx = px.x - l.x;
        sy = l.yMax() - px.y;
    }
    vertices_.push_back(
        {sx, sy, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a), v.uv.x, v.uv.y});
}

void RenderContext::drawQuad(const Texture* texture, const Quad& q, Rect uv, Color color,
                             BlendMode blend) {
    // Zero alpha leaves an alpha-blended target unchanged, but under a mask override it still has
    // to multiply what is there.
    if (color.a <= 0 && blend == BlendMode::Alpha && !hasOverride_) return;
    // A mask pass multiplies by the clear parts too: those need the whole picture.
    if (texture && !texture->visibleParts.empty() && !hasOverride_) {
        drawVisibleParts(*texture, q, uv, color, blend);
        return;
    }
    // Nothing under an opaque picture shows: no need to blend it.
    if (blend == BlendMode::Alpha && texture && texture->opaque && color.a >= 1)
        blend = BlendMode::Opaque;
    pushQuad(texture, q, uv, color, blend);
}

// Draws only the listed parts of the picture, each as a smaller quad. A part's pixel rectangle
// becomes fractions of the uv rectangle, is cut to 0..1 so that nothing outside the sprite's
// region shows, and is then placed by interpolating between the quad's corners.
void RenderContext::drawVisibleParts(const Texture& texture, const Quad& q, Rect uv, Color color,
                                     BlendMode blend) {
    // A picture back after leaving the GPU learns its parts anew when taken
    // in: that happens before they are read, not halfway through them.
    if (!outsideFrame(q)) ready(&texture);
    const float tw = float(texture.width()), th = float(texture.height());
    // uv may run backwards (a flipped sprite): work in its own 0..1 fractions.
    auto fraction = [](float v, float from, float span) { return (v - from) / span; };
    auto corner = [&](float s, float t) {  // s across, t down from the top edge
        const Vec3 top = q[3] + (q[2] - q[3]) * s;
        const Vec3 bottom = q[0] + (q[1] - q[0]) * s;
        return top + (bottom - top) * t;
    };
    for (const Rect& p : texture.visibleParts) {
        // A flipped sprite has a negative span, which reverses the ends. With uv.x 1 and uv.w -1,
        // a part at 0.2 to 0.4 of the width gives 0.8 and 0.6; swapped, they cover 0.6 to 0.8, and
        // the part's uv starts at 0.4 with a width of -0.2, still mirrored.
        float s0 = fraction(p.x / tw, uv.x, uv.w), s1 = fraction(p.xMax() / tw, uv.x, uv.w);
        float t0 = fraction(p.y / th, uv.y, uv.h), t1 = fraction(p.yMax() / th, uv.y, uv.h);
        if (s0 > s1) std::swap(s0, s1);
        if (t0 > t1) std::swap(t0, t1);
        s0 = std::max(s0, 0.f);
        t0 = std::max(t0, 0.f);
        s1 = std::min(s1, 1.f);
        t1 = std::min(t1, 1.f);
        if (s1 <= s0 || t1 <= t0) continue;
        const Quad part{corner(s0, t1), corner(s1, t1), corner(s1, t0), corner(s0, t0)};
        const Rect partUv{uv.x + s0 * uv.w, uv.y + t0 * uv.h, (s1 - s0) * uv.w, (t1 - t0) * uv.h};
        pushQuad(&texture, part, partUv, color, blend);
    }
}

// Tests the quad's bounding box in pixels, so a rotated quad near a corner may be kept although it
// shows nothing. A box that merely touches the frame's edge counts as outside.
bool RenderContext::outsideFrame(const Quad& q) const {
    Vec2 lo = toPixels(q[0]), hi = lo;
    for (const Vec3& corner : q) {
        const Vec2 p = toPixels(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return hi.x <= 0 || hi.y <= 0 || lo.x >= float(frameWidth_) || lo.y >= float(frameHeight_);
}

void RenderContext::pushQuad(const Texture* texture, const Quad& q, Rect uv, Color color,
                             BlendMode blend) {
    // Wholly off the frame it shows nothing: its picture need not even be uploaded yet.
    if (outsideFrame(q)) return;
    begin(texture, blend);
    // The batch is on the white texture in this case, so the caller's uv, meant for another
    // picture, is replaced.
    if (!ready(texture)) uv = {0, 0, 1, 1};
    const Vec2 o = toPixels(q[0]), right = toPixels(q[1]) - o, up = toPixels(q[3]) - o;
    // The cross product of two edges is the area in pixels, also for a rotated quad: 200 by 100
    // adds 20000. ready() compares the sum with the frame's area to decide when to hand work over.
    queuedPixels_ += std::abs(right.x * up.y - right.y * up.x);
    if (hasOverride_) blend = override_;
    // Texture v runs downwards, so the bottom corners take uv.y + uv.h. The two triangles share
    // the diagonal from bottom left to top right.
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

// Vertices must come in threes: the batch is submitted without indices, so a leftover one would
// shift every triangle queued after it.
void RenderContext::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                  BlendMode blend) {
    begin(texture, blend);
    bool solid = !ready(texture);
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
    // Starting at the far edge with a negative span mirrors the picture without moving the quad: x
    // 0.25 with width 0.5 becomes x 0.75 with width -0.5.
    if (flipX) uv = {uv.x + uv.w, uv.y, -uv.w, uv.h};
    if (flipY) uv = {uv.x, uv.y + uv.h, uv.w, -uv.h};
    drawQuad(sprite.texture.get(), q, uv, color);
}

// Submits the waiting vertices as one draw call. It must run before a change of texture, blend,
// clip, target or stencil state, and costs nothing when no vertices wait.
void RenderContext::flush() {
    if (vertices_.empty()) return;
    if (dry_) {
        vertices_.clear();
        return;
    }
    SDL_Renderer* r = renderer_.sdlRenderer();
    SDL_Texture* tex = batchTexture_ ? batchTexture_->handle() : nullptr;
    if (tex) {
        int mode = batchBlend_ == BlendMode::Additive       ? renderer_.additiveBlend()
                   : batchBlend_ == BlendMode::MaskMultiply ? renderer_.maskBlend()
                   : batchBlend_ == BlendMode::Opaque       ? int(SDL_BLENDMODE_NONE)
                                                            : renderer_.premultipliedBlend();
        // The mode is stored on the texture, which other batches may share, so it is set anew for
        // each batch.
        SDL_SetTextureBlendMode(tex, SDL_BlendMode(mode));
    }
    const SdlVertex& v0 = vertices_.front();
    const int stride = int(sizeof(SdlVertex));
    // Position, colour and uv lie interleaved in one array, hence three pointers into the first
    // vertex with the same stride.
    SDL_RenderGeometryRaw(r, tex, &v0.x, stride, reinterpret_cast<const SDL_Color*>(&v0.r), stride,
                          &v0.u, stride, int(vertices_.size()), nullptr, 0, 0);
    ++drawCalls_;
    vertices_.clear();
}

void RenderContext::applyClip() {
    if (dry_) return;
    SDL_Renderer* r = renderer_.sdlRenderer();
    if (clips_.empty()) {
        SDL_RenderSetClipRect(r, nullptr);
        return;
    }
    const Rect& c = clips_.back();
    // SDL measures from the top of the current target: in a layer whose top is at y 300, a clip
    // reaching up to 250 starts at row 50.
    float top = float(frameHeight_) - c.yMax(), left = c.x;
    if (!layers_.empty()) {
        const Rect& l = layers_.back().pixels;
        top = l.yMax() - c.yMax();
        left = c.x - l.x;
    }
    SDL_Rect rc{int(std::floor(left)), int(std::floor(top)), int(std::ceil(c.w)),
                int(std::ceil(c.h))};
    // An empty clip has to hide everything, so it becomes a rectangle off the target; passing null
    // would lift the clip instead.
    if (rc.w <= 0 || rc.h <= 0) rc = {-10, -10, 1, 1};  // nothing visible
    SDL_RenderSetClipRect(r, &rc);
}

// Takes frame pixels, even inside a layer. Intersecting with the clip below means a nested clip
// can only narrow the view.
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

// Redirects drawing into a texture of its own until endLayer(). False means no layer was opened,
// for lack of support, visible area or a texture, and then endLayer() must not be called for it.
bool RenderContext::beginLayer(Rect pixels) {
    if (!renderer_.layersSupported()) return false;
    Rect frame = layers_.empty() ? Rect{0, 0, float(renderer_.width()), float(frameHeight_)}
                                 : layers_.back().pixels;
    pixels = Rect::intersect(pixels, frame);
    if (!clips_.empty()) pixels = Rect::intersect(pixels, clips_.back());
    // Rounded outwards to whole pixels so that edge pixels are kept: 10.3 to 20.6 becomes 10 to
    // 21.
    float x0 = std::floor(pixels.x), y0 = std::floor(pixels.y);
    float x1 = std::ceil(pixels.xMax()), y1 = std::ceil(pixels.yMax());
    if (x1 - x0 < 1 || y1 - y0 < 1) return false;
    flush();
    if (dry_) {
        layers_.push_back({nullptr, {x0, y0, x1 - x0, y1 - y0}, std::move(clips_)});
        clips_.clear();
        return true;
    }
    // Asked for by nesting depth, since an outer layer's picture is still in use while an inner
    // one is filled.
    SDL_Texture* t = renderer_.layerTexture(int(layers_.size()), int(x1 - x0), int(y1 - y0));
    if (!t) return false;
    SDL_Renderer* r = renderer_.sdlRenderer();
    if (SDL_SetRenderTarget(r, t) != 0) return false;
    // The clips move into the layer only once the target has switched, so a failure above leaves
    // them in place. Drawing inside starts unclipped, as the layer's rectangle has already been
    // cut to the outer clip.
    layers_.push_back({t, {x0, y0, x1 - x0, y1 - y0}, std::move(clips_)});
    clips_.clear();
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    return true;
}

void RenderContext::endLayer() {
    if (layers_.empty()) return;
    // What is still waiting belongs in the layer, so it goes out before the target changes.
    flush();
    Layer l = std::move(layers_.back());
    layers_.pop_back();
    if (dry_) {
        clips_ = std::move(l.clips);
        return;
    }
    SDL_Renderer* r = renderer_.sdlRenderer();
    SDL_SetRenderTarget(
        r, layers_.empty() ? nullptr : static_cast<SDL_Texture*>(layers_.back().texture));
    clips_ = std::move(l.clips);
    // Restored before the copy below, so that the outer clip applies to the layer's picture too.
    applyClip();
    // The layer holds premultiplied colour, like every texture of ours.
    auto* t = static_cast<SDL_Texture*>(l.texture);
    SDL_SetTextureBlendMode(t, SDL_BlendMode(renderer_.premultipliedBlend()));
    SDL_Rect src{0, 0, int(l.pixels.w), int(l.pixels.h)};
    float top = layers_.empty() ? float(frameHeight_) - l.pixels.yMax()
                                : layers_.back().pixels.yMax() - l.pixels.yMax();
    float left = layers_.empty() ? l.pixels.x : l.pixels.x - layers_.back().pixels.x;
    SDL_Rect dst{int(left), int(top), src.w, src.h};
    SDL_RenderCopy(r, t, &src, &dst);
    ++drawCalls_;
}

// Prefers the stencil, which serves only outside layers and up to its depth limit, and otherwise
// falls back to a layer. The caller must keep the answer: Stencil is closed by endShapedMask(),
// Layer by endLayer(), and None has opened nothing.
MaskShaping RenderContext::beginShapedMask(Rect pixels) {
    StencilMask* stencil = renderer_.stencilMask();
    if (stencil && layers_.empty() && stencilDepth_ < StencilMask::kMaxDepth) {
        flush();
        // Counted in a dry context too, so the depth limit applies there in the same way.
        ++stencilDepth_;
        if (!dry_) stencil->beginShape();
        return MaskShaping::Stencil;
    }
    return beginLayer(pixels) ? MaskShaping::Layer : MaskShaping::None;
}

// Valid only after beginShapedMask() answered Stencil. The flush sends the shape's vertices out
// while the stencil still records them; later drawing is then held to that shape.
void RenderContext::cutToShape() {
    flush();
    if (!dry_) renderer_.stencilMask()->cut();
}

// The content must be drawn before the stencil changes mode, or it would go out as part of the
// shape.
void RenderContext::beginUnshape() {
    flush();
    if (!dry_) renderer_.stencilMask()->beginUnshape();
}

// Pairs with one Stencil answer and gives its depth level back.
void RenderContext::endShapedMask() {
    flush();
    --stencilDepth_;
    if (!dry_) renderer_.stencilMask()->end();
}

}  // namespace engine

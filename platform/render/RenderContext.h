#pragma once
// What a Drawable draws through. Coordinates are in the current space: world
// units seen by the camera (world pass) or frame pixels with the origin at
// the bottom left (overlay pass). Quads take four corners in the order
// bottom-left, bottom-right, top-right, top-left; texture coordinates are
// 0..1 with the origin at the top left of the image. Colours are plain
// (straight) alpha: the context premultiplies them. Draws are batched; a
// change of texture, blend mode or clip starts a new batch.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/Math.h"

namespace engine {

class Camera;
class Engine;
class Renderer;
class Sprite;
class Texture;

enum class BlendMode {
    Alpha,
    Additive,
    // Keeps what is already drawn only where the source is opaque (shaping a layer).
    MaskMultiply,
    // Replaces what is there: the context draws an opaque picture so by itself.
    Opaque,
};
enum class DrawSpace { World, Screen };
// How a mask shaped by a picture is made (beginShapedMask).
enum class MaskShaping {
    None,     // it cannot be here: clip to its rectangle instead
    Stencil,  // the picture marks its shape first, then the draws inside it follow
    Layer,    // the draws go to a layer that the picture then cuts (beginLayer)
};

struct Vertex {
    Vec3 position;  // in the current space
    Vec2 uv;        // 0..1, origin top left
    Color color;    // straight alpha
};

using Quad = std::array<Vec3, 4>;  // bottom-left, bottom-right, top-right, top-left

class RenderContext {
public:
    // A dry context goes through every draw as a real one would, so that
    // drawables keep what they derive while drawing (a canvas's layout, a
    // text's glyphs), but sends nothing to the GPU: a frame not drawn.
    RenderContext(Renderer& renderer, const Camera* camera, bool dry = false);

    Renderer& renderer() const { return renderer_; }
    // Whether a picture can be drawn, uploading it now if it must be. Before
    // the window opens there is nothing to upload to: a dry pass then takes
    // every picture as there and leaves its pixels waiting.
    bool ready(const Texture* texture);
    Engine& engine() const;
    // The camera of the world pass; null when the scene has none.
    const Camera* camera() const { return camera_; }
    DrawSpace space() const { return space_; }
    void setSpace(DrawSpace space) { space_ = space; }

    void drawQuad(const Texture* texture, const Quad& corners, Rect uv, Color color,
                  BlendMode blend = BlendMode::Alpha);
    void drawSolidQuad(const Quad& corners, Color color, BlendMode blend = BlendMode::Alpha);
    // Triangles as a flat list of vertices (three per triangle).
    void drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       BlendMode blend = BlendMode::Alpha);
    // A sprite placed by a matrix (its local bounds in world units).
    void drawSprite(const Sprite& sprite, const Mat4& localToWorld, Color color, bool flipX = false,
                    bool flipY = false);

    // Current space -> frame pixels (origin bottom left, y up).
    Vec2 toPixels(Vec3 p) const;
    // Clips later draws to a rectangle of frame pixels (intersected with the
    // current clip) until the matching popClip.
    void pushClip(Rect pixels);
    void popClip();
    bool clipped() const;
    // Sends the pending batch to the GPU.
    void flush();

    // Layers: draws between beginLayer and endLayer go to an offscreen picture
    // covering a rectangle of frame pixels, which endLayer then lays over the
    // frame. Between the two, draws with BlendMode::MaskMultiply cut the layer
    // to their shape. False (and no layer) where the renderer cannot do it or
    // the rectangle is empty; endLayer is then not called.
    bool beginLayer(Rect pixels);
    void endLayer();
    bool inLayer() const { return !layers_.empty(); }

    // A mask shaped by a picture over a rectangle of frame pixels. With
    // Stencil, the picture is drawn now (it marks its shape rather than
    // showing), cutToShape() follows, then the draws inside; after them the
    // picture is drawn once more between beginUnshape() and endShapedMask().
    // With Layer, the draws inside come first, then the picture with
    // MaskMultiply, then endLayer(). Stencil where the frame has a stencil
    // buffer and this is not inside a layer: no offscreen picture at all.
    MaskShaping beginShapedMask(Rect pixels);
    void cutToShape();
    void beginUnshape();
    void endShapedMask();
    // Forces one blend mode on every draw while set (the mask pass).
    void setBlendOverride(std::optional<BlendMode> blend) {
        override_ = blend.value_or(BlendMode::Alpha);
        hasOverride_ = blend.has_value();
    }

    int drawCalls() const { return drawCalls_; }

private:
    struct SdlVertex {
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };
    void begin(const Texture* texture, BlendMode blend);
    void pushQuad(const Texture* texture, const Quad& corners, Rect uv, Color color,
                  BlendMode blend);
    // A picture with visible parts: one quad for each part inside uv.
    void drawVisibleParts(const Texture& texture, const Quad& corners, Rect uv, Color color,
                          BlendMode blend);
    void push(const Vertex& v);
    bool outsideFrame(const Quad& corners) const;
    void applyClip();

    Renderer& renderer_;
    const Camera* camera_;
    bool dry_;
    bool beforeWindow_;
    DrawSpace space_ = DrawSpace::World;
    // world -> pixel mapping of the camera (top-left pixel origin for SDL)
    float worldScale_ = 1, worldOffsetX_ = 0, worldOffsetY_ = 0;
    int frameWidth_ = 0, frameHeight_ = 0;
    float queuedPixels_ = 0;  // drawn since the GPU was last handed the frame
    const Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    std::vector<SdlVertex> vertices_;
    std::vector<Rect> clips_;
    struct Layer {
        void* texture;            // SDL_Texture
        Rect pixels;              // the frame rectangle it covers (whole pixels)
        std::vector<Rect> clips;  // the frame's clips, back once the layer ends
    };
    std::vector<Layer> layers_;
    int stencilDepth_ = 0;  // shaped masks open in the stencil buffer
    BlendMode override_ = BlendMode::Alpha;
    bool hasOverride_ = false;
    int drawCalls_ = 0;
};

}  // namespace engine

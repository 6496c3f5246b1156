#pragma once
// The drawing contract: anything that puts pixels on screen (sprites, UI
// canvases, particle systems, game visuals) implements Drawable and attaches
// itself to the Renderer while it should be drawn.
//
//   class Sparks : public engine::Behaviour<Sparks>, public engine::Drawable {
//       void onEnable() override { attachTo(engine(), &object()); }
//       void onDisable() override { detach(); }
//       void draw(engine::RenderContext& ctx) override {
//           ctx.drawQuad(texture, corners, {0, 0, 1, 1}, colour);  // world-space corners
//       }
//   };
//
// Order, back to front: sorting layer (by the renderer's registered layer
// order: "Default", "UI", then layers the scenes add), then sortingOrder,
// then depth (larger world z is farther from the camera, so drawn first),
// then attach order. Overlay drawables (screen-space UI) are drawn after the
// whole world, among themselves by sortingOrder and attach order.
// Attaching without a Renderer (tests that draw nothing) is a no-op, and a
// copy of a Drawable starts detached, so copied components attach anew.
#include <cstdint>
#include <string>

namespace engine {

class Engine;
class Object;
class Renderer;
class RenderContext;

class Drawable {
public:
    Drawable() = default;
    Drawable(const Drawable& o)
        : sortingLayerName(o.sortingLayerName), sortingOrder(o.sortingOrder), visible(o.visible) {}
    Drawable& operator=(const Drawable& o) {
        sortingLayerName = o.sortingLayerName;
        sortingOrder = o.sortingOrder;
        visible = o.visible;
        return *this;
    }
    virtual ~Drawable();

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool visible = true;  // a quick way to hide without detaching

    // Called once per frame while attached and visible, in sorted order; on
    // a frame the renderer does not draw, through a dry context (RenderContext).
    virtual void draw(RenderContext& ctx) = 0;
    // World z used to order drawables of equal layer and order; by default
    // the owner's world z (0 without an owner).
    virtual float sortDepth() const;
    // Screen-space drawables are drawn after the world, in frame pixels.
    virtual bool drawsOverlay() const { return false; }

    // Starts drawing through the engine's Renderer (if it has one). The owner
    // is optional: it gives the depth and the layer the camera filters on.
    void attachTo(Engine& engine, const Object* owner = nullptr);
    void detach();
    bool attached() const { return renderer_ != nullptr; }
    const Object* drawOwner() const { return owner_; }
    // Attach order, the last tie-breaker (later means in front).
    uint64_t attachSequence() const { return sequence_; }

private:
    friend class Renderer;
    Renderer* renderer_ = nullptr;
    const Object* owner_ = nullptr;
    uint64_t sequence_ = 0;
};

}  // namespace engine

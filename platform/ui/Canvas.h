#pragma once
// The root of a UI tree. A screen canvas covers the frame (its units are
// pixels divided by the scaler's factor, origin at the centre) and is drawn
// over the camera's view; a world canvas is placed by its Transform like any
// object and sorted with the world by its sorting layer and order. A canvas
// draws its graphics in hierarchy order (parents behind children) and lays
// out its rectangles each frame before hit tests and before drawing.
// A nested canvas is drawn with its parent unless overrideSorting is set.
#include <vector>

#include "platform/Component.h"
#include "platform/render/Drawable.h"
#include "platform/ui/PointerEvent.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;

enum class CanvasMode { Screen, World };

class Canvas : public Behaviour<Canvas>, public Drawable {
public:
    CanvasMode renderMode = CanvasMode::Screen;
    bool overrideSorting = false;  // a nested canvas sorted on its own

    // Pixels per canvas unit on a screen canvas (from its CanvasScaler, else 1).
    float scaleFactor() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    RectTransform& rectTransform();

    // Places the root (for a screen canvas) and every rectangle under it.
    void layout();
    // Places only this canvas's own rectangle: a screen canvas covers the frame.
    void placeRoot();
    // Appends the graphics of this canvas hit at a screen point.
    void raycast(Vec2 screen, const Camera* camera, std::vector<RaycastResult>& out);

    // Every canvas that draws on its own (roots and nested ones with overrideSorting).
    static std::vector<Canvas*> drawingCanvases(const Engine& engine);
    // Lays out every canvas of the engine (the event system and the renderer call it).
    static void layoutAll(const Engine& engine);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void draw(RenderContext& ctx) override;
    bool drawsOverlay() const override { return effectiveMode() == CanvasMode::Screen; }
    float sortDepth() const override;

    CanvasMode effectiveMode() const;

private:
    bool drawsOnItsOwn() const;
};

}  // namespace engine

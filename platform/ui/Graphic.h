#pragma once
// Base of every visible UI element (image, text): a colour, whether the
// pointer can hit it, and the rectangle it fills. The canvas that holds it
// draws it; a selectable's colour transition tints it without touching the
// colour scripts set.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/RenderContext.h"

namespace engine {

class Canvas;
class RectTransform;

// What the canvas hands down while drawing the tree.
struct GraphicDrawState {
    float alpha = 1;        // product of the canvas groups above
    bool maskPass = false;  // drawing only the shape of a mask: opaque white
};

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // Set by selectables' colour transitions; multiplies the colour.
    Color transitionTint = Color::white();

    RectTransform& rectTransform() const;
    Canvas* canvas() const;
    // The colour as drawn (colour x tint x group alpha).
    Color drawColor(const GraphicDrawState& state) const;

    // Draws in the space of the canvas (pixels for a screen canvas, world
    // units for a world canvas): the corners of the rectangle come from the
    // object's Transform.
    virtual void drawGraphic(RenderContext& ctx, const GraphicDrawState& state) = 0;
    // Whether a local point (pivot origin) of the rectangle hits this graphic.
    virtual bool hitLocal(Vec2 local) const;

    void awake() override;
};

}  // namespace engine

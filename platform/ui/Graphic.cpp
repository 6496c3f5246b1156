/*
 * Gives visible elements their shared defaults: a rectangle created when missing, a colour worked
 * out from the state handed down, and a hit test against the whole rectangle.
 */
#include "platform/ui/Graphic.h"

#include "platform/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Graphic::awake() {
    if (!object().getComponent<RectTransform>()) object().addComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const {
    if (auto* rt = object().getComponent<RectTransform>()) return *rt;
    return object().addComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return object().getComponentInParent<Canvas>();
}

Color Graphic::drawColor(const GraphicDrawState& state) const {
    // Colour, tint and group alpha are skipped here, so a transparent graphic still yields its
    // full shape.
    if (state.maskPass) return Color::white();
    Color c = color * transitionTint;
    c.a *= state.alpha;
    return c;
}

bool Graphic::hitLocal(Vec2 local) const {
    return rectTransform().rect().contains(local);
}

}  // namespace engine

/*
 * Connects a card's button to the scene's PairsTaps when the card starts, and finds the card's
 * parts by component or by child name. Nothing is cached: each call looks again, and a caller must
 * be ready for null when a part is missing.
 */
#include "pairs/GridCell.h"

#include "pairs/PairsTaps.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

void GridCell::start() {
    auto* b = button();
    PairsTaps* events = scene().findObjectOfType<PairsTaps>();
    // The listener needs the handler as a Component; a null events also casts to null, so one test
    // covers both.
    auto* handler = dynamic_cast<engine::Component*>(events);
    if (!b || !handler) return;
    b->onClick.addListener(PairsTaps::listener(*handler, this, &PairsTaps::GridCellButtonEvent));
}

engine::Button* GridCell::button() const {
    return getComponent<engine::Button>();
}

engine::Image* GridCell::image() const {
    return getComponent<engine::Image>();
}

engine::Image* GridCell::content() const {
    engine::Object* o = object().find("Content");
    return o ? o->getComponent<engine::Image>() : nullptr;
}

engine::Image* GridCell::bluredImage() const {
    engine::Object* o = object().find("Blured");
    return o ? o->getComponent<engine::Image>() : nullptr;
}

engine::Animator* GridCell::blured() const {
    engine::Object* o = object().find("Blured");
    return o ? o->getComponent<engine::Animator>() : nullptr;
}

#include "pairs/GridCell.h"

#include "pairs/UIEvents.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

void GridCell::start() {
    auto* b = button();
    UIEvents* events = scene().findObjectOfType<UIEvents>();
    if (!b || !events) return;
    engine::Handle<GridCell> self(this);
    engine::Handle<UIEvents> handler(events);
    b->onClick.addListener([self, handler] {
        if (handler) handler->GridCellButtonEvent(self.get());
    });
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

/*
 * Enables the parent's button if there is one, then destroys its own object.
 */
#include "shell/Lock_Item.h"

#include "platform/Scene.h"
#include "platform/ui/Button.h"

void Lock_Item::start() {
    if (engine::Object* parent = object().parent())
        if (auto* button = parent->getComponent<engine::Button>()) button->setEnabled(true);
    scene().destroy(object());
}

/*
 * Sets animator triggers to open or close the panel and blocks input until the end of the
 * animation calls back. Each OpenMenu needs its MenuOpened and each CloseMenu its MenuClosed,
 * since those two lift the block.
 */
#include "shell/Menu.h"

#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

void Menu::awake() {
    _animtor = getComponent<engine::Animator>();
    if (auto* rect = getComponent<engine::RectTransform>()) {
        // Zero offsets put the panel's edges on its anchors, wherever it was laid out in the
        // scene.
        rect->setOffsetMin({0, 0});
        rect->setOffsetMax({0, 0});
    }
}

void Menu::block(bool on) {
    if (!BlockAll)
        if (engine::Object* o = scene().find("BlockAll"))
            BlockAll = o->getComponent<engine::CanvasGroup>();
    if (BlockAll) BlockAll->blocksRaycasts = on;
}

void Menu::OpenMenu() {
    if (_animtor) {
        _animtor->setTrigger("tOpen");
        // A tClose still waiting from before could otherwise close the menu again once it has
        // opened.
        _animtor->resetTrigger("tClose");
    }
    block(true);
}

void Menu::CloseMenu() {
    if (_animtor) {
        _animtor->setTrigger("tClose");
        _animtor->resetTrigger("tOpen");
    }
    block(true);
}

void Menu::MenuOpened() {
    block(false);
}

void Menu::MenuClosed() {
    block(false);
    object().setActive(false);
}

// Hides the panel at once, without the closing animation, and leaves the input block as it is.
void Menu::ResetObject() {
    object().setActive(false);
}

void Menu::DisableObject(std::string name) {
    engine::Object* o = scene().find(name);
    if (o && o->activeSelf()) o->setActive(false);
}

const engine::MethodTable& Menu::methods() const {
    static const auto table = engine::MethodTable::of<Menu>({
        {"OpenMenu", &Menu::OpenMenu},
        {"CloseMenu", &Menu::CloseMenu},
        {"MenuOpened", &Menu::MenuOpened},
        {"MenuClosed", &Menu::MenuClosed},
        {"ResetObject", &Menu::ResetObject},
        {"DisableObject", &Menu::DisableObject},
    });
    return table;
}

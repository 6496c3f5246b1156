#pragma once
// A menu panel that opens and closes by animation (triggers "tOpen" and
// "tClose"); input is blocked while it moves. The animations call
// MenuOpened and MenuClosed when they end.
#include <string>

#include "platform/Component.h"

namespace engine {
class Animator;
class CanvasGroup;
}  // namespace engine

class Menu : public engine::Behaviour<Menu> {
public:
    engine::Handle<engine::Animator> _animtor;
    engine::Handle<engine::CanvasGroup> BlockAll;  // found on first use

    void awake() override;
    void OpenMenu();
    void CloseMenu();
    void MenuOpened();
    void MenuClosed();
    void ResetObject();
    void DisableObject(std::string name);
    const engine::MethodTable& methods() const override;

private:
    void block(bool on);
};

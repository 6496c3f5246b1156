#pragma once
// The garage menu's start and its small button helpers: the first-run
// defaults (coins, the first car and level owned, the settings), the menu's
// one self-reload on every entry, and showing, hiding and loading.
#include <string>

#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Object.h"

namespace engine {
class Text;
}

class MenuTools : public engine::Behaviour<MenuTools> {
public:
    int startScore = 0;  // drive coins granted at the first run
    engine::Handle<engine::Text> CoinsTXT;
    // The developer key adds startScore coins; a setting, off unless switched on.
    bool developerKeyOn = false;
    engine::Key developerKey = engine::Key::Space;

    void SetTrue(engine::Object* obj);
    void SetFalse(engine::Object* obj);
    void ToggleObject(engine::Object* obj);
    void LoadLevel(std::string name);
    void LoadLevelAsync(std::string name);
    void OpenURL(std::string url);
    void Exit();

    void start() override;
    void update() override;
    const engine::MethodTable& methods() const override;
};

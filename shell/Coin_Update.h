#pragma once
// The coin display: shows the game-wide coin balance "Score" whenever it is
// enabled and when asked to (after coins were paid elsewhere).
#include "platform/Component.h"
#include "platform/Static.h"

namespace engine {
class Text;
}

class Coin_Update : public engine::Behaviour<Coin_Update> {
public:
    engine::Handle<engine::Text> Coin_Text;
    inline static engine::Static<engine::Handle<Coin_Update>> instance;

    void start() override;
    void onEnable() override;
    void OnCheckCoiUpdate();
    const engine::MethodTable& methods() const override;
};

#pragma once
// Keeps the garage's coin counter true to "Coins" between the menus' own
// updates: a reward that lands later (a watched video) shows at once, with
// the coin sound.
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

class GarageCoins : public engine::Behaviour<GarageCoins> {
public:
    engine::Handle<engine::Text> counter;
    engine::Handle<engine::AudioSource> coinSound;  // heard when the balance rises

    void start() override;
    void lateUpdate() override;

private:
    int shown_ = 0;
};

#pragma once
// The balloon game's spawner and score keeper: a balloon of a random colour
// rises from a random spawn point every half second, two in five with a
// coin, until the game is over.
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Static.h"

namespace engine {
class AudioSource;
class Sprite;
class Text;
}  // namespace engine

class Baloon_Handler : public engine::Behaviour<Baloon_Handler> {
public:
    inline static engine::Static<engine::Handle<Baloon_Handler>> instance;

    engine::Handle<engine::Object> Baloon;  // the model; its first child is the coin marker
    std::vector<std::shared_ptr<engine::Sprite>> Balonsprite;
    std::vector<engine::Color> baloonColor;  // burst colour of the sprite at the same index
    std::vector<engine::Handle<engine::Object>> Point;  // spawn points
    int baloonId = 0;                                   // picture of the balloon spawned last
    bool isBaloon = false;                              // spawning goes on while set
    int maxPop = 0;                                     // balloons popped in this game: the score
    engine::Handle<engine::Text> Score;
    int EarnCoin = 0;  // coins of this game
    engine::Handle<engine::AudioSource> baloonBlast, coinPLay;

    void start() override;
    void onDestroy() override;
    void CoinPlayMethod();
    const engine::MethodTable& methods() const override;

private:
    engine::Sequence SpawnBaloons();
    void SpawnOne();
    // The run's multi-touch switch as it was before this game turned it on.
    bool multiTouchBefore_ = true;
    bool multiTouchSet_ = false;
};

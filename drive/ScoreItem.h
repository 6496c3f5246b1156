#pragma once
// A pick-up on the drive's track: a coin (paid to the drive's balance and to
// the game's) or a fuel can. Driven through, it flies up and fades away.
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

class GameManager;

enum class ScoreType { Coin = 0, Fuel = 1 };

class ScoreItem : public engine::Behaviour<ScoreItem> {
public:
    int Score = 100;  // an item drawn as "Coin50" is worth 50
    engine::Vec3 Up{0, 7, 0};
    float speed = 2.3f;
    float FadeSpeed = 2.3f;  // alpha lost per second
    ScoreType type = ScoreType::Coin;
    bool canCompute = false;

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

    bool fading() const { return Fade; }

private:
    engine::Handle<GameManager> man;
    engine::Handle<engine::SpriteRenderer> sprite;
    engine::Transform* trans = nullptr;
    bool Fade = false;
};

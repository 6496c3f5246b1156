#pragma once
// The balloon game's result panel: this game's score and coins, and the
// best score, stored under "Score1" when this game beat it.
#include "platform/Component.h"
#include "platform/Static.h"

namespace engine {
class Text;
}

class Baloon_Score : public engine::Behaviour<Baloon_Score> {
public:
    inline static engine::Static<engine::Handle<Baloon_Score>> instance;

    engine::Handle<engine::Text> HighScore, BestScore, CurrentScore, CoinsScore;
    engine::Handle<engine::Object> bestObj;       // the new-best banner
    engine::Handle<engine::Object> currentObj;    // the score banner
    engine::Handle<engine::Object> HighScoreobj;  // the best-score banner

    void start() override;
    void OnCheckLevelFailed();
    const engine::MethodTable& methods() const override;
};

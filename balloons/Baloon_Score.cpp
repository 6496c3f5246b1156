/*
 * Shows the stored best score at start and picks the result banner at the end. Baloon_GameOver
 * calls OnCheckLevelFailed, which takes pops and coins from Baloon_Handler, or zeros when there is
 * none.
 */
#include "balloons/Baloon_Score.h"

#include <string>

#include "balloons/Baloon_Handler.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/ui/Text.h"

namespace {
void show(engine::Handle<engine::Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}
void setActive(engine::Handle<engine::Object>& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

void Baloon_Score::start() {
    instance = this;
    show(HighScore, prefs().getInt("Score1"));
}

void Baloon_Score::OnCheckLevelFailed() {
    Baloon_Handler* handler = Baloon_Handler::instance.get();
    const int popped = handler ? handler->maxPop : 0;
    // Only a higher score is a new best: with 12 stored, 13 pops are saved and show bestObj, while
    // 12 pops take the other branch, where HighScore still holds the text set at start.
    if (prefs().getInt("Score1") < popped) {
        prefs().setInt("Score1", popped);
        show(BestScore, popped);
        show(CurrentScore, popped);
        setActive(bestObj, true);
        setActive(HighScoreobj, false);
    } else {
        setActive(currentObj, true);
        show(CurrentScore, popped);
        setActive(HighScoreobj, true);
    }
    show(CoinsScore, handler ? handler->EarnCoin : 0);
}

const engine::MethodTable& Baloon_Score::methods() const {
    static const auto table = engine::MethodTable::of<Baloon_Score>({
        {"OnCheckLevelFailed", &Baloon_Score::OnCheckLevelFailed},
    });
    return table;
}

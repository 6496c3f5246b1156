#pragma once
// The finish of a drive: the driving controls go away at once, and 3 s later
// the win menu shows the run's reward, which the double-reward video can
// double.
#include <vector>

#include "ads/FinishPanel.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Static.h"

namespace engine {
class Text;
}

class Active_Level;
class GameManager;

// The double-reward video reads the reward and the two texts through ads::FinishPanel.
class BubbleLoad : public engine::Behaviour<BubbleLoad, ads::FinishPanel> {
public:
    inline static engine::Static<engine::Handle<BubbleLoad>> instance;

    std::vector<engine::Handle<engine::Object>> UiObject;  // hidden at the finish
    int _coinCount1 = 0;                                   // the win reward
    engine::Handle<engine::Text> _cointText;               // shows "Coins" after a doubled reward
    engine::Handle<engine::Text> coin_textWin;
    engine::Handle<engine::Object> levelText;
    engine::Handle<Active_Level> active_Level;
    engine::Handle<::GameManager> GameManager;

    void start() override;
    void OnCheckDisableObj();
    void OnCheckEnableObj();
    engine::Sequence pointLoadBubble();
    int winReward() const override { return _coinCount1; }
    engine::Text* winText() const override { return coin_textWin.get(); }
    engine::Text* coinText() const override { return _cointText.get(); }
    const engine::MethodTable& methods() const override;

private:
    int _coinCount = 0;      // "Score" when the drive began
    bool rewarded_ = false;  // the shown reward has been paid
};

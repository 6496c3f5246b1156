#pragma once
// A finish panel as the double-reward video sees it: the coins it shows as
// the reward, the text showing them, and the text showing the "Coins"
// balance. The drive's win menu is one: it derives from this too
// (Behaviour<BubbleLoad, ads::FinishPanel>), answers with its reward and its
// two texts, and sets ads::FinishPanel::instance = this in its start().
#include "platform/Component.h"
#include "platform/Static.h"

namespace engine {
class Text;
}

namespace ads {

class FinishPanel : public engine::Component {
public:
    inline static engine::Static<engine::Handle<FinishPanel>> instance;

    virtual int winReward() const = 0;
    virtual engine::Text* winText() const = 0;
    virtual engine::Text* coinText() const = 0;
};

}  // namespace ads

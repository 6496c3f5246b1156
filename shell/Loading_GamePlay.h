#pragma once
// A loading bar in front of a background load of one scene drawn at random
// from a list, each equally likely.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneLoader.h"

namespace engine {
class Image;
}

class Loading_GamePlay : public engine::Behaviour<Loading_GamePlay> {
public:
    std::vector<std::string> sceneName;    // the candidate scenes
    engine::Handle<engine::Image> slider;  // the bar
    int index1 = 0;                        // the entry drawn
    std::shared_ptr<engine::SceneLoad> sceneToLoad;
    float progress = 0;

    void onEnable() override;
    void LoadNextScene();
    void CallToNextScene();
    engine::Sequence LoadingScene();
    const engine::MethodTable& methods() const override;
};

#pragma once
// A loading bar in front of a background scene load: the bar follows the
// load's progress and the loaded scene is let in once the bar is full.
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/SceneLoader.h"

namespace engine {
class Image;
}

class Loading_Start : public engine::Behaviour<Loading_Start> {
public:
    std::string sceneName;                 // the scene to load
    engine::Handle<engine::Image> slider;  // the bar; its fill amount is the progress
    std::shared_ptr<engine::SceneLoad> sceneToLoad;
    float progress = 0;  // the last increment

    void OnCheckStart();
    void LoadNextScene();
    void CallToNextScene();
    engine::Sequence LoadingScene();
    const engine::MethodTable& methods() const override;
};

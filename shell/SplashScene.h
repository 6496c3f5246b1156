#pragma once
// The splash screen: after a short pause it counts this start of the app,
// fills its bar in two steps and opens the home screen.
#include <string>

#include "platform/Component.h"

namespace engine {
class Image;
}

class SplashScene : public engine::Behaviour<SplashScene> {
public:
    int appStartedNumber = 0;  // this start's number, as stored
    engine::Handle<engine::Image> progressBar;
    float myProgress = 0;  // the progress shown
    std::string sceneToLoad;

    void start() override;
    engine::Sequence LoadScene();
};

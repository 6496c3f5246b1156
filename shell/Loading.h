#pragma once
// A simple timed bar: it fills in 5 s and then opens the home screen, but
// only when "PrivacyPolicy" is 1 (nothing in the game stores that key).
#include "platform/Component.h"

namespace engine {
class Image;
}

class Loading : public engine::Behaviour<Loading> {
public:
    engine::Handle<engine::Image> fill_image;
    bool is_pp = false;  // the bar runs
    engine::Handle<engine::Object> pp_panel;

    void start() override;
    void update() override;
};

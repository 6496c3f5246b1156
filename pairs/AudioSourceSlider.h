#pragma once
// A volume slider of the options: it opens showing the volume of its audio
// source on the holder named here (the sources' order: [0] music, [1] effects).
#include <string>

#include "platform/Component.h"

class AudioSourceSlider : public engine::Behaviour<AudioSourceSlider> {
public:
    std::string audioSourceHolderName;  // the object holding the audio sources
    int audioSourceIndex = 0;

    void start() override;
};

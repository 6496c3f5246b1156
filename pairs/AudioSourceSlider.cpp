/*
 * Sets a slider once, at start, from the volume of one audio source; nothing here writes later
 * slider moves back.
 */
#include "pairs/AudioSourceSlider.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Slider.h"

void AudioSourceSlider::start() {
    if (audioSourceHolderName.empty()) return;
    engine::Object* holder = scene().find(audioSourceHolderName);
    if (!holder) {
        log().info("AudioSources holder is not found");
        return;
    }
    auto sources = holder->getComponents<engine::AudioSource>();
    // Without a slider, or with an index outside the list, the slider is left as it was.
    if (auto* slider = getComponent<engine::Slider>();
        slider && audioSourceIndex >= 0 && audioSourceIndex < int(sources.size()))
        slider->setValue(sources[size_t(audioSourceIndex)]->volume());
}

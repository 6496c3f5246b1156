#pragma once
// The car-selection screen: a carousel of cars, the coin display, and the
// crediting of the last wash's stars.
#include "platform/Component.h"
#include "platform/Static.h"

namespace engine {
class AudioSource;
class CanvasGroup;
class ParticleSystem;
class Text;
}  // namespace engine

class ScrollRectSnapController;

class SelectCar : public engine::Behaviour<SelectCar> {
public:
    inline static engine::Static<engine::Handle<SelectCar>> instance;
    inline static engine::Static<int> ActiveItemNo{0};  // chosen car, 1-based
    inline static engine::Static<int> CollectedStars{
        0};  // stars of the last finished wash, until credited
    inline static engine::Static<int> TotalStars{0};  // stars gathered in this run

    engine::Handle<engine::CanvasGroup> BlockAll;
    engine::Handle<engine::Text> total_star;  // shows "Score"
    engine::Handle<engine::Object> watch_video;
    engine::Handle<engine::ParticleSystem> play_particle, cliam_particle;
    engine::Handle<engine::AudioSource> sfx_particle;
    engine::Handle<ScrollRectSnapController> scrol;
    engine::Handle<engine::Object> loading;

    void start() override;
    engine::Sequence StartScreen();
    void OnCheckSelctCar(int index);
    void pageselect(int index);
    void btnBackClick();
    void btnSettingsClicked();
    void OnCheckSuccessVideo();
    void loadwait();
    engine::Sequence SetBlockAll(float time, bool blockRays);
    const engine::MethodTable& methods() const override;

private:
    void showScore();
    void celebrate();
};

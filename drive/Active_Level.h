#pragma once
// Picks the drive's track when the scene is made ("Level_2" two times in
// three), sets the finish from its length and writes the length label; its
// buttons go on to the car selection or drive the same scene again.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

class GameManager;

class Active_Level : public engine::Behaviour<Active_Level> {
public:
    // Where the stored tracks wait: inactive models under this root object.
    static constexpr const char* kResources = "Resources";

    std::vector<int> LevelDistance;  // one length per pick; at least 3
    engine::Handle<engine::AudioSource> Horn;
    engine::Handle<engine::Text> LevelText;
    engine::Handle<::GameManager> GameManager;

    void awake() override;
    void NextLevel();
    void OnCheclLoadLevel();
    void PlayHorn();
    void PlayHorn1();
    void PlayHorn2() { PlayHorn1(); }
    void Stopsound();
    const engine::MethodTable& methods() const override;

    // The pick of this scene load (0, 1 or 2) and the track it put down.
    int pick() const { return a_; }
    const std::string& trackName() const { return track_; }

private:
    engine::Sequence LoadNext();
    int a_ = -1;
    std::string track_;
};

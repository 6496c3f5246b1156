/*
 * One random pick made in awake chooses both the stored track to copy into the scene and the
 * LevelDistance entry behind the finish and the label. The button methods can be reached by name
 * through the method table; they load a scene or work the horn. Driving again reloads the active
 * scene, so awake picks afresh.
 */
#include "drive/Active_Level.h"

#include <string>

#include "drive/GameManager.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kPressDelay = 0.3f;  // the button's press shows before the screen goes
}

void Active_Level::awake() {
    // The upper bound is excluded, so the picks are 0, 1 and 2. Picks 0 and 2 both lay "Level_2",
    // but each reads its own length.
    a_ = random().range(0, 3);
    track_ = a_ == 1 ? "Level_1" : "Level_2";
    engine::Object* resources = scene().find(kResources);
    engine::Object* model = resources ? resources->find(track_) : nullptr;
    if (model) {
        // The copy must be made before the stored tracks are destroyed below, and it is switched
        // on because they wait inactive.
        engine::Object& copy = scene().instantiate(*model);
        copy.setActive(true);
    } else {
        log().error("Active_Level: no stored track " + track_);
    }
    // The stored tracks are not needed once one is down.
    if (resources) scene().destroy(*resources);

    // With a list too short for the pick, the track is already down but the target and label keep
    // their earlier values.
    if (a_ >= int(LevelDistance.size())) {
        log().error("Active_Level: no length for pick " + std::to_string(a_));
        return;
    }
    const int length = LevelDistance[a_];
    // A length of 100 sets the target to 115 while the label says 100.
    if (GameManager) GameManager->targetDistance = length + 15;
    if (LevelText) LevelText->text = "Testing Drive " + std::to_string(length) + " Meter";
}

void Active_Level::NextLevel() {
    startSequence(LoadNext(), "LoadNext");
}

engine::Sequence Active_Level::LoadNext() {
    co_await engine::Wait(kPressDelay);
    scenes().loadSceneAsync("SelectCar");
}

void Active_Level::OnCheclLoadLevel() {
    scenes().loadSceneAsync(scenes().activeSceneName());
}

void Active_Level::PlayHorn() {
    if (Horn) Horn->play();
}

void Active_Level::PlayHorn1() {
    if (!Horn) return;
    Horn->stop();
    Horn->play();
}

void Active_Level::Stopsound() {
    if (Horn) Horn->stop();
}

const engine::MethodTable& Active_Level::methods() const {
    static const auto table = engine::MethodTable::of<Active_Level>({
        {"NextLevel", &Active_Level::NextLevel},
        {"OnCheclLoadLevel", &Active_Level::OnCheclLoadLevel},
        {"PlayHorn", &Active_Level::PlayHorn},
        {"PlayHorn1", &Active_Level::PlayHorn1},
        {"PlayHorn2", &Active_Level::PlayHorn2},
        {"Stopsound", &Active_Level::Stopsound},
        {"LoadNext", &Active_Level::LoadNext},
    });
    return table;
}

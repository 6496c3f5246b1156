/*
 * Runs the car screen around two preferences: "Score" is the balance on display and "selectv" the
 * carousel page to come back to. Opening the screen credits pending stars, restores the page and
 * holds input back for a second. After that the button handlers record the chosen car, the page or
 * the video reward. Scene changes happen in loadwait and btnBackClick.
 */
#include "wash/SelectCar.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "shell/SoundManager.h"
#include "wash/ScrollRectSnapController.h"
#include "wash/Tutorial.h"

void SelectCar::start() {
    startSequence(StartScreen(), "StartScreen");
}

void SelectCar::showScore() {
    if (total_star) total_star->text = std::to_string(prefs().getInt("Score"));
}

void SelectCar::celebrate() {
    if (cliam_particle) cliam_particle->play();
    if (play_particle) play_particle->play();
    if (sfx_particle) sfx_particle->play();
}

engine::Sequence SelectCar::StartScreen() {
    // A finished wash leaves its stars here; taking them out credits each wash once.
    if (CollectedStars > 0) {
        // Crediting comes before showScore so that the label includes the new stars. With Score at
        // 120 and CollectedStars at 3 the label reads 123, and the next visit adds nothing because
        // the counter is back at 0.
        prefs().addInt("Score", CollectedStars);
        CollectedStars = 0;
        celebrate();
    }
    showScore();
    // Back from a wash, the carousel shows the car it showed last.
    if (scrol) scrol->ShowElement(prefs().getInt("selectv", 0));
    instance = this;
    Tutorial::bPause = false;
    if (engine::Object* block = scene().find("BlockAll"))
        BlockAll = block->getComponent<engine::CanvasGroup>();
    if (BlockAll) BlockAll->blocksRaycasts = true;
    startSequence(SetBlockAll(1, false), "SetBlockAll");
    co_await engine::Wait(0.01);
}

void SelectCar::OnCheckSelctCar(int index) {
    // Only the choice is recorded here; the move to "Gameplay" is left to loadwait.
    ActiveItemNo = index;
    // Straight on the source: the engine starting is heard even with sounds off.
    if (SoundManager* sm = SoundManager::Instance())
        if (sm->CarStart) sm->CarStart->play();
    if (loading) loading->setActive(true);
}

void SelectCar::loadwait() {
    scenes().loadScene("Gameplay");
}

void SelectCar::pageselect(int index) {
    // Stored one lower than the argument: 3 is kept as 2, the number StartScreen later hands to
    // ShowElement.
    prefs().setInt("selectv", index - 1);
}

void SelectCar::btnBackClick() {
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
    scenes().loadScene("Main_Selection");
    if (BlockAll) BlockAll->blocksRaycasts = true;
    startSequence(SetBlockAll(2, false), "SetBlockAll");
}

void SelectCar::btnSettingsClicked() {
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
}

void SelectCar::OnCheckSuccessVideo() {
    prefs().addInt("Score", 50);  // the coins of a watched video
    celebrate();
    showScore();
    if (watch_video) watch_video->setActive(false);
}

engine::Sequence SelectCar::SetBlockAll(float time, bool blockRays) {
    if (!BlockAll)
        if (engine::Object* block = scene().find("BlockAll"))
            BlockAll = block->getComponent<engine::CanvasGroup>();
    co_await engine::Wait(time);
    // Tested again after the wait, since the lookup above may have found no group.
    if (BlockAll) BlockAll->blocksRaycasts = blockRays;
}

const engine::MethodTable& SelectCar::methods() const {
    static const auto table = engine::MethodTable::of<SelectCar>({
        {"OnCheckSelctCar", &SelectCar::OnCheckSelctCar},
        {"pageselect", &SelectCar::pageselect},
        {"btnBackClick", &SelectCar::btnBackClick},
        {"btnSettingsClicked", &SelectCar::btnSettingsClicked},
        {"OnCheckSuccessVideo", &SelectCar::OnCheckSuccessVideo},
        {"loadwait", &SelectCar::loadwait},
    });
    return table;
}

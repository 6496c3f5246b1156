#pragma once
// The handlers that buttons, cards, entries and sliders of a pairs scene are
// wired to: the scene changes (each with the water-bubble sound), the choice
// of a mission and of a level, card taps and the board's buttons, the volume
// sliders, and the reset and exit confirmations.
#include <string>

#include "pairs/PairsTaps.h"
#include "platform/Component.h"

namespace engine {
class Button;
class Slider;
}  // namespace engine

class ConfirmDialog;
class GameManager1;
class GridCell;
class Mission;
class TableLevel;

class UIEvents : public engine::Behaviour<UIEvents>, public PairsTaps {
public:
    // The water-bubble sound, then the scene loads in the background.
    void LoadMainScene();  // leaves the pairs game for "Mini_GamesSelection"
    void LoadMissionsScene();
    void LoadLevelsScene();
    void LoadGameScene();
    void LoadHowToPlayScene();
    void LoadOptionsScene();
    engine::Sequence LoadSceneAsync(std::string sceneName);

    // The mission's lock is not asked: every mission opens.
    void MissionButtonEvent(Mission* mission);
    void LevelButtonEvent(TableLevel* entry) override;

    // The volume of the music ([0]) or the effects ([1]) of "AudioSources";
    // kept while the game runs, not saved.
    void ChangeMusicLevel(engine::Slider* slider);
    void ChangeEffectsLevel(engine::Slider* slider);

    void ShowResetGameConfirmDialog();
    void ShowExitConfirmDialog();
    void ResetGameConfirmDialogEvent(engine::Button* button);
    void ExitConfirmDialogEvent(engine::Button* button);

    void GridCellButtonEvent(GridCell* cell) override;
    void GameNextButtonEvent();
    void GameBackButtonEvent();
    void GameRefreshButtonEvent();
    void GameMenuButtonEvent();
    void WinDialogNextButtonEvent();

    const engine::MethodTable& methods() const override;

private:
    GameManager1* Board() const;  // the GameManager1 of "GameScene"
    ConfirmDialog* Dialog(const char* name) const;
    void LoadScene(const std::string& name);
    void SetVolume(engine::Slider* slider, size_t source);
    static void PlayWaterBubbleSound();
};

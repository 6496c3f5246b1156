#pragma once
// The pairs board on "GameScene": it builds the grid of cards for the chosen
// level, shows every picture for a moment, turns the cards face down one by
// one, runs the countdown, and on the last pair awards one to three stars
// from the time left, unlocks the next level, saves and shows the win
// dialog; when the clock runs out it shows the time-out dialog.
#include <memory>
#include <optional>
#include <vector>

#include "pairs/Level.h"
#include "pairs/TableLevel.h"
#include "pairs/Timer.h"
#include "platform/Component.h"
#include "platform/Static.h"

namespace engine {
class AudioClip;
class AudioSource;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class GridCell;
class LevelsManager;
class TimeOutDialog;
class WinDialog;

class GameManager1 : public engine::Behaviour<GameManager1> {
public:
    engine::Handle<engine::Object> gridCellTemplate;  // a card, waiting inactive in the scene
    engine::Handle<engine::RectTransform> gridArea;   // by default "Grid"
    engine::Handle<engine::Text> levelText;           // by default "Level"
    engine::Handle<engine::Text> missionText;         // by default "MissionTitle"
    std::shared_ptr<const engine::AudioClip> correctSFX, worngSFX, completedSFX, levelLockedSFX;
    std::shared_ptr<const engine::AudioClip> cardTurnSFX;  // a card turns face up
    engine::Handle<engine::Image> nextButtonImage;         // by default "NextButton"
    engine::Handle<engine::Image> backButtonImage;         // by default "BackButton"
    engine::Handle<WinDialog> winDialog;                   // by default the scene's
    engine::Handle<TimeOutDialog> timeOutDialog;           // by default the scene's

    inline static engine::Static<std::vector<engine::Handle<GridCell>>>
        gridCells;  // in reading order
    inline static engine::Static<engine::Handle<GridCell>>
        previousGridCell;  // the card opened first
    // The level being played: a copy of the mission's, so placing its pairs at
    // random leaves the mission's own levels as the designer made them.
    inline static engine::Static<std::optional<Level>> currentLevel;
    inline static engine::Static<bool> enableClick{true};  // card taps are accepted

    void start() override;
    void onDisable() override;

    void CreateNewLevel();
    void RefreshGrid();
    void NextLevel();
    void PreviousLevel();
    bool CheckLevelComplete();
    void OnTimeOut();

    void PlayCorrectSFX();
    void PlayWrongSFX();
    void PlayCompletedSFX();
    void PlayLevelLockedSFX();
    void PlayCardTurnSFX();

    void ResetGridCells(float initialDelay, float delayBetweenCells,
                        std::vector<engine::Handle<GridCell>> cells);
    engine::Sequence ResetCellsSequence(float initialDelay, float delayBetweenCells,
                                        std::vector<engine::Handle<GridCell>> cells);

    Timer* GetTimer() const { return timer.get(); }
    // The number of the level on the board (from 1) and of the mission's levels.
    int LevelNumber() const;
    static int LevelCount();
    // Stars for the seconds left on a level.
    static StarsNumber StarsFor(const Level& level, int secondsLeft);

    const engine::MethodTable& methods() const override;

private:
    void TakeSelection();
    void BuildGrid(const LevelsManager& levels);
    void SetupPairs(const LevelsManager& levels);
    void SetupButtons();
    void PlaySFX(const std::shared_ptr<const engine::AudioClip>& clip);
    engine::Sequence StartTimerAfter(float seconds);

    engine::Handle<Timer> timer;
    engine::Handle<engine::AudioSource> effectsAudioSource;
};

/*
 * Turns the taps and button events of a pairs scene into board moves, dialog changes and scene
 * loads. Handlers look up the object they act on when the event comes, and skip that step when it
 * is absent. A card turn spans two calls, joined by the static GameManager1::previousGridCell,
 * which holds the open first card. The chosen level is likewise left in statics before the load
 * starts, and its number is read again when the win dialog moves on. The named load methods share
 * LoadScene, which plays the sound and starts the waiting sequence.
 */
#include "pairs/UIEvents.h"

#include "pairs/AudioSources.h"
#include "pairs/BlackArea.h"
#include "pairs/ConfirmDialog.h"
#include "pairs/DataManager.h"
#include "pairs/GameManager1.h"
#include "pairs/GridCell.h"
#include "pairs/LevelsManager.h"
#include "pairs/LevelsTable.h"
#include "pairs/Mission.h"
#include "pairs/TableLevel.h"
#include "pairs/WinDialog.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace {
// With no mission selected, or one without a levels manager, the answer is false and callers take
// the route for several levels.
bool playingSingleLevel() {
    Mission* m = Mission::selectedMission.get();
    return m && m->levelsManagerComponent && m->levelsManagerComponent->singleLevel;
}

void open(GridCell& cell) {
    if (auto* cover = cell.blured()) cover->setTrigger("isRunning");
    const auto& level = GameManager1::currentLevel;
    // pairID indexes the level's pairs, so with 6 pairs only 0 to 5 gets a sprite. The cover is
    // triggered even when no sprite can be set.
    if (auto* content = cell.content();
        content && level && cell.pairID >= 0 && cell.pairID < int(level->pairs.size()))
        content->sprite = level->pairs[size_t(cell.pairID)].onClickSprite;
}
}  // namespace

// Null in a scene without "GameScene" or without the component on it, so each caller checks before
// use.
GameManager1* UIEvents::Board() const {
    engine::Object* board = scene().find("GameScene");
    return board ? board->getComponent<GameManager1>() : nullptr;
}

void UIEvents::GridCellButtonEvent(GridCell* cell) {
    if (!cell || !GameManager1::enableClick || cell->alreadyUsed) return;
    GameManager1* board = Board();
    if (!board) return;
    auto& first = GameManager1::previousGridCell;
    // Same index means the same card was tapped twice. This must come before the pair test, since
    // a card's pairID always equals its own and it would match itself.
    if (first && first->index == cell->index) {
        board->ResetGridCells(0, 0, {cell});  // the open card turns back, no penalty
        first = nullptr;
        return;
    }
    open(*cell);
    board->PlayCardTurnSFX();
    // The first card of a turn is only remembered; the next tap on another card decides.
    if (!first) {
        first = cell;
        return;
    }
    if (first->pairID == cell->pairID) {
        // Once marked, both cards are refused by the check at the top of this method, so a found
        // pair can't be played again.
        first->alreadyUsed = true;
        cell->alreadyUsed = true;
        if (board->CheckLevelComplete()) {
            board->PlayCompletedSFX();
        } else {
            board->PlayCorrectSFX();
        }
        for (GridCell* c : {first.get(), cell})
            if (auto* cover = c->blured()) cover->setBool("isRunning", false);
        log().info("New pair found");
    } else {
        board->ResetGridCells(0.7f, 0, {first, cell});
        board->PlayWrongSFX();
        log().info("Not a pair");
    }
    // Match or not, the turn is over. Tapping cards with pairID 2, 2 and 3 finds a pair and leaves
    // the third card as the new first one.
    first = nullptr;
}

void UIEvents::GameNextButtonEvent() {
    if (GameManager1* board = Board()) board->NextLevel();
}

void UIEvents::GameBackButtonEvent() {
    if (GameManager1* board = Board()) board->PreviousLevel();
}

void UIEvents::GameRefreshButtonEvent() {
    if (GameManager1* board = Board()) board->RefreshGrid();
}

void UIEvents::GameMenuButtonEvent() {
    if (playingSingleLevel()) {
        LoadMissionsScene();
    } else {
        LoadLevelsScene();
    }
}

void UIEvents::WinDialogNextButtonEvent() {
    if (playingSingleLevel()) {
        // Level numbers count from 1, so the last one equals the table's size: with 12 levels, 12
        // returns to the level list while 11 goes on to the next level.
        LoadMissionsScene();
    } else if (LevelsTable::selectedLevelID == int(LevelsTable::tableLevels.size())) {
        LoadLevelsScene();
    } else {
        // No scene is loaded on this path, so the dark area and the dialog have to be hidden here
        // before the board moves on.
        BlackArea::Hide();
        if (auto* dialog = scene().findObjectOfType<WinDialog>()) dialog->Hide();
        if (GameManager1* board = Board()) board->NextLevel();
    }
}

void UIEvents::MissionButtonEvent(Mission* mission) {
    if (!mission) {
        log().info("Event parameter value is undefined");
        return;
    }
    Mission::Select(*mission);
    LoadLevelsScene();
}

void UIEvents::LevelButtonEvent(TableLevel* entry) {
    if (!entry) {
        log().info("Event parameter value is undefined");
        return;
    }
    // Both statics are set before the load begins; WinDialogNextButtonEvent later compares
    // selectedLevelID with the table's size.
    TableLevel::selectedLevel = entry;
    LevelsTable::selectedLevelID = entry->ID;
    LoadGameScene();
}

void UIEvents::SetVolume(engine::Slider* slider, size_t source) {
    if (!slider) return;
    engine::Object* holder = scene().find("AudioSources");
    if (!holder) return;
    auto sources = holder->getComponents<engine::AudioSource>();
    // Sources are picked by their position among the object's components, so their order matters.
    // With a single source, index 1 changes nothing.
    if (source < sources.size()) sources[source]->setVolume(slider->value());
}

void UIEvents::ChangeMusicLevel(engine::Slider* slider) {
    SetVolume(slider, 0);
}

void UIEvents::ChangeEffectsLevel(engine::Slider* slider) {
    SetVolume(slider, 1);
}

ConfirmDialog* UIEvents::Dialog(const char* name) const {
    engine::Object* o = scene().find(name);
    return o ? o->getComponent<ConfirmDialog>() : nullptr;
}

void UIEvents::ShowResetGameConfirmDialog() {
    if (ConfirmDialog* dialog = Dialog("ResetGameConfirmDialog")) dialog->Show();
    PlayWaterBubbleSound();
}

void UIEvents::ShowExitConfirmDialog() {
    if (ConfirmDialog* dialog = Dialog("ExitConfirmDialog")) dialog->Show();
    PlayWaterBubbleSound();
}

void UIEvents::ResetGameConfirmDialogEvent(engine::Button* button) {
    if (!button) return;
    const std::string& name = button->object().name();
    if (name == "YesButton") {
        if (DataManager* data = DataManager::instance.get()) data->ResetGameData();
    } else if (name == "NoButton") {
        log().info("Reset Game Confirm Dialog : No button clicked");
    }
    // Reached for any button, whatever its name; only "YesButton" resets the data first.
    if (ConfirmDialog* dialog = Dialog("ResetGameConfirmDialog")) dialog->Hide();
    PlayWaterBubbleSound();
}

void UIEvents::ExitConfirmDialogEvent(engine::Button* button) {
    if (!button) return;
    const std::string& name = button->object().name();
    if (name == "YesButton") {
        log().info("Exit Confirm Dialog : Yes button clicked");
        // Written now, not only at the end of the run: what the child did is kept
        // even if the system ends the app before the game loop has stopped.
        prefs().flush();
        engine().requestQuit();
    } else if (name == "NoButton") {
        log().info("Exit Confirm Dialog : No button clicked");
    }
    // The quit is requested above, and the dialog still closes and the sound still plays after it.
    if (ConfirmDialog* dialog = Dialog("ExitConfirmDialog")) dialog->Hide();
    PlayWaterBubbleSound();
}

void UIEvents::LoadMainScene() {
    LoadScene("Mini_GamesSelection");
}

void UIEvents::LoadMissionsScene() {
    LoadScene("Missions");
}

void UIEvents::LoadLevelsScene() {
    LoadScene("Levels");
}

void UIEvents::LoadGameScene() {
    LoadScene("Game");
}

void UIEvents::LoadHowToPlayScene() {
    LoadScene("HowToPlay");
}

void UIEvents::LoadOptionsScene() {
    LoadScene("Options");
}

void UIEvents::PlayWaterBubbleSound() {
    if (AudioSources* sounds = AudioSources::instance.get()) sounds->PlayWaterBubbleSound();
}

void UIEvents::LoadScene(const std::string& name) {
    PlayWaterBubbleSound();
    // The sequence is started under a name and this call returns without waiting for the load to
    // finish.
    startSequence(LoadSceneAsync(name), "LoadSceneAsync");
}

// The name is taken by value because the sequence outlives the call that started it; a reference
// could dangle after the first wait.
engine::Sequence UIEvents::LoadSceneAsync(std::string sceneName) {
    if (sceneName.empty()) co_return;
    // Checks once a frame until the load is done; a null load ends the sequence at once.
    auto load = scenes().loadSceneAsync(sceneName);
    while (load && !load->isDone) co_await engine::NextFrame();
}

const engine::MethodTable& UIEvents::methods() const {
    // Built on the first call and shared by all instances. Handlers that take a cell, mission,
    // level entry, button or slider are not reachable by name here.
    static const auto table = engine::MethodTable::of<UIEvents>({
        {"GameNextButtonEvent", &UIEvents::GameNextButtonEvent},
        {"GameBackButtonEvent", &UIEvents::GameBackButtonEvent},
        {"GameRefreshButtonEvent", &UIEvents::GameRefreshButtonEvent},
        {"GameMenuButtonEvent", &UIEvents::GameMenuButtonEvent},
        {"WinDialogNextButtonEvent", &UIEvents::WinDialogNextButtonEvent},
        {"LoadMainScene", &UIEvents::LoadMainScene},
        {"LoadMissionsScene", &UIEvents::LoadMissionsScene},
        {"LoadLevelsScene", &UIEvents::LoadLevelsScene},
        {"LoadGameScene", &UIEvents::LoadGameScene},
        {"LoadHowToPlayScene", &UIEvents::LoadHowToPlayScene},
        {"LoadOptionsScene", &UIEvents::LoadOptionsScene},
        {"ShowResetGameConfirmDialog", &UIEvents::ShowResetGameConfirmDialog},
        {"ShowExitConfirmDialog", &UIEvents::ShowExitConfirmDialog},
        {"LoadSceneAsync", &UIEvents::LoadSceneAsync},
    });
    return table;
}

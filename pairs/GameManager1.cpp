/*
 * Runs the board of the pairs game: picks the level, builds its cards, starts the clock, moves
 * between levels and records the result. start finds the scene's parts, then TakeSelection must
 * set TableLevel::selectedLevel before CreateNewLevel reads it. CreateNewLevel fills gridCells,
 * gives the cards their pairs and starts two named sequences, one for the clock and one that
 * covers the cards. CheckLevelComplete later reads the same cards, turns the time into stars and
 * saves them through DataManager.
 */
#include "pairs/GameManager1.h"

#include "pairs/AudioSources.h"
#include "pairs/BlackArea.h"
#include "pairs/DataManager.h"
#include "pairs/EscapeEvent.h"
#include "pairs/FPShuffle.h"
#include "pairs/GridCell.h"
#include "pairs/LevelsManager.h"
#include "pairs/LevelsTable.h"
#include "pairs/Mission.h"
#include "pairs/TimeOutDialog.h"
#include "pairs/Timer.h"
#include "pairs/UIExtension.h"
#include "pairs/WinDialog.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
template <class T>
T* componentOf(engine::Engine& e, const char* path) {
    engine::Object* o = e.scene().find(path);
    return o ? o->getComponent<T>() : nullptr;
}

LevelsManager* selectedLevels() {
    Mission* m = Mission::selectedMission.get();
    return m ? m->levelsManagerComponent.get() : nullptr;
}

// Points into DataManager's live list, so changes made through it are what the next save writes.
// Null without a manager, a selected mission or an entry for it.
DataManager::MissionData* selectedProgress() {
    DataManager* data = DataManager::instance.get();
    Mission* m = Mission::selectedMission.get();
    return data && m ? DataManager::FindMissionDataById(m->ID, &data->filterdMissionsData)
                     : nullptr;
}

// Dims the image and blocks its button together, so a button that looks off cannot be pressed.
void setLook(engine::Image* image, float alpha, bool interactable) {
    if (!image) return;
    image->color.a = alpha;
    if (auto* button = image->getComponent<engine::Button>()) button->interactable = interactable;
}
}  // namespace

// References that are already set are kept; the others are looked up by object name or type, and
// may stay null.
void GameManager1::start() {
    if (!timer) timer = componentOf<Timer>(engine(), "Time");
    if (!nextButtonImage) nextButtonImage = componentOf<engine::Image>(engine(), "NextButton");
    if (!backButtonImage) backButtonImage = componentOf<engine::Image>(engine(), "BackButton");
    if (!effectsAudioSource)
        if (engine::Object* sounds = scene().find("AudioSources")) {
            auto sources = sounds->getComponents<engine::AudioSource>();
            if (sources.size() > 1) effectsAudioSource = sources[1];
        }
    if (!levelText) levelText = componentOf<engine::Text>(engine(), "Level");
    if (!missionText) missionText = componentOf<engine::Text>(engine(), "MissionTitle");
    if (!gridArea) gridArea = componentOf<engine::RectTransform>(engine(), "Grid");
    if (!winDialog) winDialog = scene().findObjectOfType<WinDialog>();
    if (!timeOutDialog) timeOutDialog = scene().findObjectOfType<TimeOutDialog>();
    enableClick = true;
    TakeSelection();
    CreateNewLevel();
}

void GameManager1::TakeSelection() {
    if (!Mission::selectedMission) {
        // The board opened by itself, with no menu before it: the first
        // mission of the scene, from its first level.
        if (DataManager* data = DataManager::instance.get()) data->InitGameData();
        auto missions = UIExtension::FindGameObjectsWithTagSorted(engine(), "Mission");
        if (!missions.empty())
            if (auto* first = missions.front()->getComponent<Mission>()) Mission::Select(*first);
        LevelsTable::selectedLevelID = 1;
    }
    LevelsManager* levels = selectedLevels();
    // With no levels to offer, the entries and the selection stay as they are, and CreateNewLevel
    // does its own check.
    if (!levels) return;
    // The table's entries go with the level table's scene: the board keeps
    // entries of its own, one per level, and plays the chosen number.
    const int count = levels->singleLevel ? 1 : int(levels->levels.size());
    engine::Object& holder = scene().createObject("LevelEntries", &object());
    // The entries only carry level numbers here, so their holder is kept inactive.
    holder.setActive(false);
    LevelsTable::tableLevels.clear();
    for (int n = 1; n <= count; ++n) {
        auto& entry =
            scene().createObject("Level-" + std::to_string(n), &holder).addComponent<TableLevel>();
        entry.ID = n;
        LevelsTable::tableLevels.push_back(&entry);
    }
    const int chosen = LevelsTable::selectedLevelID;
    // Level numbers start at 1 and the list at 0, so level 3 is entry 2. A number outside the list
    // selects nothing, and CreateNewLevel then stops with a warning.
    TableLevel::selectedLevel =
        chosen >= 1 && chosen <= count ? LevelsTable::tableLevels[size_t(chosen - 1)] : nullptr;
}

void GameManager1::onDisable() {
    if (timer) timer->Stop();
}

// The entry's ID comes first because NextLevel changes selectedLevelID only after the new board is
// built.
int GameManager1::LevelNumber() const {
    return TableLevel::selectedLevel ? TableLevel::selectedLevel->ID
                                     : LevelsTable::selectedLevelID.get();
}

int GameManager1::LevelCount() {
    return int(LevelsTable::tableLevels.size());
}

// A higher t earns more. With a limit of 60 and bounds of 40 and 20, 40 gives three stars, 39
// gives two and 19 gives one; a value above the limit falls through to one.
StarsNumber GameManager1::StarsFor(const Level& level, int t) {
    if (t >= level.threeStarsTimePeriod && t <= level.timeLimit) return StarsNumber::THREE;
    if (t >= level.twoStarsTimePeriod && t < level.threeStarsTimePeriod) return StarsNumber::TWO;
    return StarsNumber::ONE;
}

void GameManager1::CreateNewLevel() {
    LevelsManager* levels = selectedLevels();
    const int number = TableLevel::selectedLevel ? TableLevel::selectedLevel->ID : 0;
    // These checks come before anything is changed, so a refused call leaves the current board
    // standing. The steps below rely on them and use timer, gridArea and the template's GridCell
    // without asking again.
    if (!levels || number < 1 || number > int(levels->levels.size()) || !timer || !gridArea ||
        !gridCellTemplate || !gridCellTemplate->getComponent<GridCell>()) {
        log().warning("Make sure you selected a level");
        return;
    }
    // What an earlier build still had to do is void now.
    stopSequence("ResetCellsSequence");
    stopSequence("StartTimerAfter");
    // This card belongs to the old grid, which is about to be destroyed.
    previousGridCell = nullptr;

    if (missionText) missionText->text = Mission::selectedMission->missionTitle;
    if (levelText) levelText->text = "Level " + std::to_string(number);
    auto* escape = scene().findObjectOfType<EscapeEvent>();
    if (levels->singleLevel) {
        if (escape) escape->sceneName = "Missions";
        for (engine::Image* image : {nextButtonImage.get(), backButtonImage.get()})
            if (image) image->setEnabled(false);
    } else if (escape) {
        escape->sceneName = "Levels";
    }
    currentLevel = levels->levels[size_t(number - 1)];

    for (engine::Object* card : scene().findAllWithTag("GridCell")) scene().destroy(*card);
    // The order matters: SetupPairs looks cards up in the gridCells that BuildGrid fills.
    BuildGrid(*levels);
    SetupPairs(*levels);
    SetupButtons();

    timer->Stop();
    timer->SetTime(currentLevel->timeLimit);
    // The clock starts when the first card is covered, not the last. With a delay of 2 s and 16
    // cards at 0.1 s, it starts after about 2 s, while clicks come back after about 3.6 s.
    startSequence(StartTimerAfter(levels->initialDelay), "StartTimerAfter");
    ResetGridCells(levels->initialDelay, levels->delayBetweenCells, gridCells);
}

void GameManager1::BuildGrid(const LevelsManager& levels) {
    const int rows = currentLevel->numberOfRows, columns = currentLevel->numberOfColumns;
    const std::string size = std::to_string(rows) + "x" + std::to_string(columns);
    log().info("Building the Grid " + size);
    const engine::Vec2 area = gridArea->size();
    engine::Vec2 cell = levels.cellSize;
    if (levels.matchGrid && rows > 0 && columns > 0)
        cell = {area.x / float(columns), area.y / float(rows)};
    gridCells.assign(size_t(std::max(rows * columns, 0)), nullptr);
    gridArea->object().setName("Grid " + size);
    const engine::Vec2 gap = levels.spacing;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Row 0 is the top one and numbers run along the rows: row 1, column 2 of a 4-column
            // grid is cell 6.
            const int i = c + r * columns;
            engine::Object& card = scene().instantiate(*gridCellTemplate, &gridArea->object());
            card.setName("GridCell-" + std::to_string(i));
            auto* g = card.getComponent<GridCell>();
            // Cards start out dead and blank. SetupPairs wakes only those that belong to a pair,
            // and CheckLevelComplete skips the rest, so spare cells do not keep a level from
            // ending.
            if (auto* b = g->button()) b->interactable = false;
            if (auto* image = g->bluredImage()) image->setEnabled(false);
            if (auto* image = g->content()) image->setEnabled(false);
            card.transform().setLocalScale({1, 1, 1});
            card.transform().setLocalPosition({0, 0, 0});
            auto* rect = card.getComponent<engine::RectTransform>();
            rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            // Measured from the centre of the area, with half the gap on each side. In a 400 x 400
            // area with 2 x 2 cells and a gap of 10, card 0 runs from (-195, 5) to (-5, 195), and
            // card 1 begins at x = 5.
            const engine::Vec2 lowerLeft{-area.x / 2 + cell.x * float(c) + gap.x / 2,
                                         area.y / 2 - cell.y * float(r + 1) + gap.y / 2};
            rect->setOffsetMin(lowerLeft);
            rect->setOffsetMax(lowerLeft + cell - gap);
            g->index = i;
            gridCells[size_t(i)] = g;
            // Made active last, once its place and index are set.
            card.setActive(true);
        }
}

void GameManager1::SetupPairs(const LevelsManager& levels) {
    log().info("Setting up the Cells Pairs");
    if (!currentLevel) {
        log().info("level is undefined");
        return;
    }
    auto& pairs = currentLevel->pairs;
    // The shuffle runs only when the mission asks for it; otherwise the pairs keep the cells given
    // in the level.
    if (levels.randomShuffleOnBuild &&
        !FPShuffle::RandomPairsShuffle(random(), pairs, int(gridCells.size())))
        log().warning("The level has " + std::to_string(pairs.size()) + " pairs for " +
                      std::to_string(gridCells.size()) + " cells; its pairs stay where they are");
    for (size_t k = 0; k < pairs.size(); ++k)
        for (const Level::Element& half : {pairs[k].firstElement, pairs[k].secondElement}) {
            GridCell* g = half.index >= 0 && half.index < int(gridCells.size())
                              ? gridCells[size_t(half.index)].get()
                              : nullptr;
            // A half with a bad index is skipped, but its partner is still set up.
            if (!g) {
                log().warning("Pair " + std::to_string(k) + " names cell " +
                              std::to_string(half.index) + ", which the grid does not have");
                continue;
            }
            if (auto* b = g->button()) b->interactable = true;
            if (auto* image = g->bluredImage()) image->setEnabled(true);
            if (auto* image = g->content()) {
                image->setEnabled(true);
                // The card opens with its onClickSprite showing; ResetCellsSequence changes it to
                // normalSprite as it covers the card.
                image->sprite = pairs[k].onClickSprite;
            }
            if (auto* image = g->image()) image->sprite = pairs[k].backgroundSprite;
            // Both halves get the pair's place in the list, which ResetCellsSequence uses to find
            // the sprite again.
            g->pairID = int(k);
        }
}

void GameManager1::SetupButtons() {
    const int number = LevelNumber();
    // In a mission of 10 levels, level 1 dims the back button, level 10 the next button, and the
    // levels between leave both on.
    if (number == 1) {
        setLook(backButtonImage.get(), 0.5f, false);
        setLook(nextButtonImage.get(), 1, true);
    } else {
        setLook(backButtonImage.get(), 1, true);
        const bool last = number == LevelCount();
        setLook(nextButtonImage.get(), last ? 0.5f : 1, !last);
    }
}

engine::Sequence GameManager1::StartTimerAfter(float seconds) {
    co_await engine::Wait(seconds);
    // Checked again because the timer may have gone during the wait.
    if (timer) timer->StartTimer();
}

// Replays the same board: cards and pairs stay where they are, with no new shuffle. The delays are
// zero and the clock starts at once.
void GameManager1::RefreshGrid() {
    if (!timer || !currentLevel) return;
    // A delayed start still pending from CreateNewLevel would otherwise start the clock a second
    // time.
    stopSequence("StartTimerAfter");
    stopSequence("ResetCellsSequence");
    timer->Stop();
    ResetGridCells(0, 0, gridCells);
    previousGridCell = nullptr;
    timer->timeInSeconds = currentLevel->timeLimit;
    timer->StartTimer();
}

void GameManager1::NextLevel() {
    const int n = LevelsTable::selectedLevelID;
    if (n > 0 && n < LevelCount()) {
        DataManager::MissionData* progress = selectedProgress();
        DataManager::LevelData* next = progress ? progress->FindLevelDataById(n + 1) : nullptr;
        // A level without a progress record counts as open; only a record marked locked refuses
        // the move.
        if (!next || !next->isLocked) {
            // Entry n is level n + 1, because the list starts at 0. It must be set before
            // CreateNewLevel, which takes its level from it.
            TableLevel::selectedLevel = LevelsTable::tableLevels[size_t(n)];
            CreateNewLevel();
            LevelsTable::selectedLevelID = n + 1;
            return;
        }
    }
    PlayLevelLockedSFX();
}

void GameManager1::PreviousLevel() {
    const int n = LevelsTable::selectedLevelID;
    if (n > 1 && n <= LevelCount()) {
        LevelsTable::selectedLevelID = n - 1;
        // From level 3 this takes entry 1, which is level 2. Going back asks for no lock check.
        TableLevel::selectedLevel = LevelsTable::tableLevels[size_t(n - 2)];
        CreateNewLevel();
        return;
    }
    PlayLevelLockedSFX();
}

// Returns false, with nothing changed, while a playable card is still unused. Otherwise it
// finishes the level: the clock, the stars, the save and the win dialog.
bool GameManager1::CheckLevelComplete() {
    for (const auto& g : gridCells)
        if (g && g->button() && g->button()->interactable && !g->alreadyUsed) return false;
    // Stopped before it is read, so the stars go by the moment of the last match.
    if (timer) timer->Stop();
    const int t = timer ? timer->GetTimeInSeconds() : 0;
    const StarsNumber stars = currentLevel ? StarsFor(*currentLevel, t) : StarsNumber::ONE;
    const int number = LevelNumber();

    DataManager::MissionData* progress = selectedProgress();
    DataManager::LevelData* record = progress ? progress->FindLevelDataById(number) : nullptr;
    if (record) {
        // The newest result replaces the earlier stars, even when it is lower.
        record->starsNumber = stars;
        // Finishing level 4 of 10 opens level 5; the last level opens nothing further.
        if (int(progress->levelsData.size()) >= number + 1)
            if (auto* next = progress->FindLevelDataById(number + 1)) next->isLocked = false;
        DataManager::instance->SaveMissionsToFile(&DataManager::instance->filterdMissionsData);
    } else {
        // The child still sees the stars earned; only their keeping failed.
        log().error("No progress kept for level " + std::to_string(number) +
                    " of this mission: its stars are not saved");
    }
    BlackArea::Show();
    if (winDialog) winDialog->Show(stars);
    log().info("You completed level " + std::to_string(number));
    return true;
}

void GameManager1::OnTimeOut() {
    log().info("Time is out");
    BlackArea::Show();
    if (timeOutDialog) timeOutDialog->Show();
}

// The effects source lends only its volume; the clip is played through UIExtension. Without that
// source or a clip there is no sound.
void GameManager1::PlaySFX(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (clip && effectsAudioSource)
        UIExtension::PlayOneShotClipAt(engine(), clip, {0, 0, 0}, effectsAudioSource->volume());
}

void GameManager1::PlayCorrectSFX() {
    PlaySFX(correctSFX);
}
void GameManager1::PlayWrongSFX() {
    PlaySFX(worngSFX);
}
void GameManager1::PlayCompletedSFX() {
    PlaySFX(completedSFX);
}
void GameManager1::PlayLevelLockedSFX() {
    PlaySFX(levelLockedSFX);
}
void GameManager1::PlayCardTurnSFX() {
    PlaySFX(cardTurnSFX);
}

// The name given here is what stopSequence uses to cancel a covering still under way.
void GameManager1::ResetGridCells(float initialDelay, float delayBetweenCells,
                                  std::vector<engine::Handle<GridCell>> cells) {
    startSequence(ResetCellsSequence(initialDelay, delayBetweenCells, std::move(cells)),
                  "ResetCellsSequence");
}

// The list is taken by value because the sequence outlives this call, and gridCells may be
// refilled while it waits.
engine::Sequence GameManager1::ResetCellsSequence(float initialDelay, float delayBetweenCells,
                                                  std::vector<engine::Handle<GridCell>> cells) {
    // Clicks stay off until the last card is done. A sequence stopped midway leaves them off, so
    // whoever stops it must start a new one, as CreateNewLevel and RefreshGrid do.
    enableClick = false;
    co_await engine::Wait(initialDelay);
    for (const auto& cell : cells) {
        // A card that has gone is passed over, but its delay is still waited.
        if (GridCell* g = cell.get()) {
            if (auto* content = g->content(); content && currentLevel && g->pairID >= 0 &&
                                              g->pairID < int(currentLevel->pairs.size()))
                content->sprite = currentLevel->pairs[size_t(g->pairID)].normalSprite;
            if (auto* cover = g->blured()) cover->setBool("isRunning", false);
            g->alreadyUsed = false;
        }
        co_await engine::Wait(delayBetweenCells);
    }
    enableClick = true;
}

// Makes these methods callable by name. The table is built once, on the first call, and a name
// must match the text that callers use.
const engine::MethodTable& GameManager1::methods() const {
    static const auto table = engine::MethodTable::of<GameManager1>({
        {"OnTimeOut", &GameManager1::OnTimeOut},
        {"RefreshGrid", &GameManager1::RefreshGrid},
        {"NextLevel", &GameManager1::NextLevel},
        {"PreviousLevel", &GameManager1::PreviousLevel},
        {"CreateNewLevel", &GameManager1::CreateNewLevel},
    });
    return table;
}

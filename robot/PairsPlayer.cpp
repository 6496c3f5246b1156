/*
 * Plays the card board by itself from one long-running sequence. start() launches Play(), which
 * waits for the "Game" scene and runs PlayLevel() once per board. PlayLevel() copies the cells of
 * GameManager1 into cards_, Look() and Open() fill in the pictures through Remember(), and
 * KnownPair(), Partner() and Unseen() pick the next tap from that memory. The scene listener
 * raises sceneLoads_, and a sequence that has been suspended compares it with the count it started
 * from to learn that its board is gone. awake() has to come before any tap, as it makes finger_.
 */
#include "robot/PairsPlayer.h"

#include "pairs/DataManager.h"
#include "pairs/GameManager1.h"
#include "pairs/GridCell.h"
#include "pairs/Mission.h"
#include "pairs/TableLevel.h"
#include "pairs/WinDialog.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using engine::Object;
using engine::Sequence;

namespace {
// Seconds on top of the level's own clock before the robot gives a level up.
constexpr float kSpareSeconds = 15;
// Open() looks at no clock, so this is what bounds it: with reactionSeconds at 0.35 a card that
// stays down costs five waits, 1.75 s, plus the frames of six taps.
constexpr int kTapTries = 6;

// Each missing link (no data manager, no mission record, no level record) gives 0, so a 0 in the
// log can mean "never recorded" as well as "no stars".
int storedStars(int mission, int level) {
    DataManager* data = DataManager::instance.get();
    auto* record =
        data ? DataManager::FindMissionDataById(mission, &data->filterdMissionsData) : nullptr;
    auto* l = record ? record->FindLevelDataById(level) : nullptr;
    return l ? int(l->starsNumber) : 0;
}
}  // namespace

// The object is kept because the running Play() sequence and the count of scene loads live on this
// component and must outlast the boards it plays.
PairsPlayer& PairsPlayer::addTo(engine::Engine& e) {
    Object& o = e.scene().createObject("PairsPlayer");
    e.scene().keepAcrossLoads(o);
    return o.addComponent<PairsPlayer>();
}

void PairsPlayer::awake() {
    finger_.emplace(engine());
    // The callback holds this, so onDestroy() must remove it before the component is gone.
    listener_ = scenes().onSceneLoaded([this](const std::string&) { ++sceneLoads_; });
}

void PairsPlayer::start() {
    startSequence(Play(), "Play");
}

void PairsPlayer::onDestroy() {
    if (listener_) scenes().removeSceneLoaded(listener_);
    // 0 stands for "not registered", so a second call removes nothing.
    listener_ = 0;
}

// Made outside any co_await (see AutoPlayer::WaitFor: GCC 12 and capturing lambdas).
engine::UntilWait PairsPlayer::WaitFor(std::function<bool()> pred, float seconds) const {
    // The deadline is set when the wait is made, not when it is awaited. It ends in the same way
    // on success and on timeout, so a caller that needs to know which must test the condition
    // again.
    const double until = time().time + seconds;
    return engine::Until(
        [this, pred = std::move(pred), until] { return pred() || time().time >= until; });
}

bool PairsPlayer::Shown(const char* path) const {
    Object* o = scene().find(path);
    return o && o->activeInHierarchy();
}

std::string PairsPlayer::Where() const {
    const int mission = Mission::selectedMission ? Mission::selectedMission->ID : 0;
    const int level = TableLevel::selectedLevel ? TableLevel::selectedLevel->ID : 0;
    return "mission=" + std::to_string(mission) + " level=" + std::to_string(level);
}

// A card shows its picture when it is not the back of a card.
bool PairsPlayer::FaceUp(const GridCell& cell) const {
    const auto& level = GameManager1::currentLevel;
    // A cell without content, or with its image switched off, counts as not face up, so waits for
    // cards to turn down do not hang on it.
    engine::Image* content = cell.content();
    if (!content || !content->enabled() || !level) return false;
    for (const Level::Pair& pair : level->pairs)
        if (content->sprite == pair.normalSprite) return false;
    return true;
}

// Only cards now face up are written, so a card that has turned back keeps the picture last seen
// on it. FaceUp() being true also means content() is not null.
void PairsPlayer::Remember() {
    for (Card& c : cards_)
        if (c.cell && FaceUp(*c.cell)) c.picture = c.cell->content()->sprite;
}

// The lowest index with a partner wins: with pictures A, B, none, B the result is (1, 3), since
// card 0 has no partner yet.
std::optional<std::pair<size_t, size_t>> PairsPlayer::KnownPair() const {
    for (size_t a = 0; a < cards_.size(); ++a)
        if (auto b = Partner(a)) return std::make_pair(a, *b);
    return std::nullopt;
}

std::optional<size_t> PairsPlayer::Partner(size_t of) const {
    const Card& a = cards_[of];
    // Two cards match when they hold the same Sprite object. Without the test for null, two cards
    // not seen yet would pass for a pair.
    if (a.matched || !a.picture) return std::nullopt;
    for (size_t b = 0; b < cards_.size(); ++b)
        if (b != of && !cards_[b].matched && cards_[b].picture == a.picture) return b;
    return std::nullopt;
}

// An empty besides equals no index, so then no card is skipped. PlayLevel() passes its first card
// here, which may still have no picture if its taps did not turn it.
std::optional<size_t> PairsPlayer::Unseen(std::optional<size_t> besides) const {
    for (size_t i = 0; i < cards_.size(); ++i)
        if (!cards_[i].matched && !cards_[i].picture && i != besides) return i;
    return std::nullopt;
}

Sequence PairsPlayer::Play() {
    // No load count is ever -1, so a board that is already open when the robot starts is played
    // too.
    int handled = -1;
    while (true) {
        co_await engine::NextFrame();
        // Each load is handled once. When the inner loop gives a board up, this idles until the
        // next scene load instead of trying the same one again.
        if (handled == sceneLoads_ || scenes().activeSceneName() != "Game") continue;
        handled = sceneLoads_;
        const int load = sceneLoads_;
        // One level after the other, for as long as the board stays.
        while (load == sceneLoads_) {
            co_await WaitFor(
                [this, load] {
                    return load != sceneLoads_ ||
                           (!GameManager1::gridCells.empty() && GameManager1::gridCells[0] &&
                            !Shown("WinDialog/Content"));
                },
                10);
            // The wait may have run out its 10 s with no cells, and PlayLevel() reads gridCells[0]
            // at once.
            if (load != sceneLoads_ || GameManager1::gridCells.empty()) break;
            if (Shown("WinDialog/Content")) {
                // The last level is won and there is no menu to go on to: rest.
                log().info("autoplay: pairs mission done " + Where());
                co_await engine::Until([this, load] { return load != sceneLoads_; });
                break;
            }
            co_await PlayLevel();
        }
    }
}

Sequence PairsPlayer::Look(float seconds) {
    const double until = time().time + seconds;
    while (time().time < until) {
        Remember();
        co_await engine::NextFrame();
    }
}

// The card is held by reference across frames, so cards_ must not grow or be cleared until this
// ends; PlayLevel() fills it before the first call.
Sequence PairsPlayer::Open(Card& card) {
    opened_ = false;
    for (int attempt = 0; attempt < kTapTries && card.cell && !opened_; ++attempt) {
        if (attempt > 0) co_await engine::Wait(reactionSeconds);
        // The cell may have been destroyed during the wait, so the handle is tested again before
        // it is followed.
        if (!card.cell) break;
        co_await finger_->tap(card.cell->object().transform().position());
        opened_ = card.cell && FaceUp(*card.cell);
    }
    Remember();
}

Sequence PairsPlayer::TapObject(const char* path) {
    if (Object* o = scene().find(path)) co_await finger_->tap(o->transform().position());
}

Sequence PairsPlayer::PlayLevel() {
    const int load = sceneLoads_;
    // The first cell serves as the board's identity: a new level dealt in the same scene changes
    // it while sceneLoads_ stays the same.
    const engine::Handle<GridCell> first = GameManager1::gridCells[0];
    const std::string where = Where();
    const int limit = GameManager1::currentLevel ? GameManager1::currentLevel->timeLimit : 60;
    // A level with a 60 s limit, which is also the value used without a current level, is left
    // after 75 s.
    const double giveUpAt = time().time + limit + kSpareSeconds;
    const int mission = Mission::selectedMission ? Mission::selectedMission->ID : 0;
    const int level = TableLevel::selectedLevel ? TableLevel::selectedLevel->ID : 0;
    log().info(std::string(kBeginLine) + " " + where +
               " stars=" + std::to_string(storedStars(mission, level)));

    cards_.clear();
    // Cells that show nothing are left out, so an index into cards_ need not be the same index in
    // gridCells.
    for (const auto& cell : GameManager1::gridCells)
        if (cell && cell->content() && cell->content()->enabled())
            cards_.emplace_back().cell = cell;
    // The pictures show for a moment: look at all of them, then wait for the
    // last card to turn face down.
    auto allDown = [this] {
        for (const Card& c : cards_)
            if (c.cell && FaceUp(*c.cell)) return false;
        return true;
    };
    while (!allDown() && time().time < giveUpAt && load == sceneLoads_) co_await Look(0.1f);
    co_await engine::Wait(reactionSeconds);

    // Any co_await below can outlive the board, so this is asked again after each card is opened,
    // before its result is used.
    auto over = [this, load, first, giveUpAt] {
        return load != sceneLoads_ || GameManager1::gridCells.empty() ||
               GameManager1::gridCells[0] != first || Shown("WinDialog/Content") ||
               Shown("TimeOutDialog/Content") || time().time >= giveUpAt;
    };
    while (!over()) {
        std::optional<size_t> a, b;
        if (auto known = KnownPair()) {
            a = known->first;
            b = known->second;
        } else {
            a = Unseen();
        }
        if (!a) break;  // nothing left it could do
        co_await Open(cards_[*a]);
        if (over()) break;
        // The card just opened may match one seen earlier. Only when it does not is a second
        // unseen card tried.
        if (!b) b = Partner(*a);
        if (!b) b = Unseen(*a);
        if (!b) break;
        co_await engine::Wait(reactionSeconds);
        co_await Open(cards_[*b]);
        if (over()) break;
        // The null test keeps two cards that both failed to open from counting as a match.
        if (cards_[*a].picture && cards_[*a].picture == cards_[*b].picture) {
            cards_[*a].matched = cards_[*b].matched = true;
        } else {
            // A wrong pair: look at both, then wait for them to turn back.
            co_await Look(lookSeconds);
            const engine::Handle<GridCell> ca = cards_[*a].cell, cb = cards_[*b].cell;
            // Built outside the co_await: its captures have destructors (see WaitFor).
            auto turnedBack =
                WaitFor([this, ca, cb] { return !(ca && FaceUp(*ca)) && !(cb && FaceUp(*cb)); }, 3);
            co_await turnedBack;
        }
        co_await engine::Wait(reactionSeconds);
    }

    // After a scene load the dialogs looked up below would no longer be this level's.
    if (load != sceneLoads_) co_return;
    co_await WaitFor(
        [this] { return Shown("WinDialog/Content") || Shown("TimeOutDialog/Content"); }, 3);
    if (Shown("WinDialog/Content")) {
        const WinDialog* dialog = scene().findObjectOfType<WinDialog>();
        ++levelsDone;
        log().info(std::string(kDoneLine) + " " + where +
                   " stars=" + std::to_string(dialog ? int(dialog->stars()) : 0));
        co_await engine::Wait(2.5);  // the stars come one by one
        if (!playOn) {
            // Returning at once would send Play() into its wait for the dialog to close, and after
            // 10 s it would report the mission as done.
            co_await engine::Until([this, load] { return load != sceneLoads_; });
            co_return;
        }
        co_await TapObject("WinDialog/Content/WinDialogNextButton");
    } else {
        log().warning("autoplay: pairs level given up " + where);
        if (Shown("TimeOutDialog/Content")) co_await TapObject("TimeOutDialog/Content/RetryButton");
    }
    // Whatever the tap did (the next level, a scene change, nothing), give it a moment.
    auto moved = WaitFor(
        [this, load, first] {
            return load != sceneLoads_ || GameManager1::gridCells.empty() ||
                   GameManager1::gridCells[0] != first;
        },
        3);
    // If nothing has moved after 3 s, Play() decides: it plays the same board again, or rests if
    // the win dialog is still open.
    co_await moved;
}

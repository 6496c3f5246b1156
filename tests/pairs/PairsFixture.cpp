/*
 * Drives the pairs game for the tests through a harness that owns the engine. Missions are built
 * in a small scene and merged with the save data, then `play` stores the chosen mission and level
 * and loads the board, which must happen in that order. Input goes through the main camera to
 * screen points, as a finger would. What is read back comes from the live scene, the static state
 * of the board and the captured log, so those helpers need the matching scene to be open.
 */
#include "PairsFixture.h"

#include <algorithm>
#include <fstream>

#include "content/scenes/Scenes.h"
#include "content/scenes/pairs/PairsKit.h"
#include "pairs/LevelsManager.h"
#include "pairs/LevelsTable.h"
#include "pairs/Mission.h"
#include "pairs/Timer.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/StandardSubsystems.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace engine;

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Static because the constructor calls it to build `h`, before the fixture's members exist.
engine::testing::HarnessOptions PairsFixture::options(bool drawn) {
    engine::testing::HarnessOptions o;
    if (drawn) {  // half the pixels of the game's frame: cheaper to draw, the same picture
        o.width = 960;
        o.height = 540;
    }
    // `drawn` is copied in, since the harness calls this after options() has returned.
    o.setup = [drawn](Engine& e) {
        addStandardSubsystems(e, {.renderer = drawn});
        content::registerScenes(e);
    };
    return o;
}

const std::string& PairsFixture::scene() {
    return e().scenes().activeSceneName();
}

Level PairsFixture::level(int rows, int columns, int timeLimit, int pairs) {
    static const char* pictures[] = {
        "vehicle_fire_truck", "vehicle_van",        "vehicle_taxi",       "vehicle_boat",
        "vehicle_plane",      "vehicle_helicopter", "vehicle_police_car", "vehicle_monster_truck",
        "vehicle_sports_car", "vehicle_dump_truck"};
    Level l{.numberOfColumns = columns, .numberOfRows = rows, .timeLimit = timeLimit, .pairs = {}};
    // A 2 x 3 grid gets 3 pairs; with an odd number of cells the division leaves one cell without
    // a pair.
    if (pairs < 0) pairs = rows * columns / 2;
    const auto base = content::pairs::cardBase(e());
    const auto back = Sprite::load(e(), "art/pairs/card_back");
    // Pair k takes cells 2k and 2k + 1, so pair 1 lies on cells 2 and 3. After ten pairs the
    // pictures start over.
    for (int k = 0; k < pairs; ++k)
        l.pairs.push_back(
            {.backgroundSprite = base,
             .normalSprite = back,
             .onClickSprite = Sprite::load(e(), std::string("art/pairs/cards/") + pictures[k % 10]),
             .firstElement = {2 * k},
             .secondElement = {2 * k + 1}});
    return l;
}

void PairsFixture::missions(const std::vector<std::vector<Level>>& levels,
                            DataManager::SerilizationMethod form) {
    h.build(
        [&](Engine& en) {
            content::pairs::ensureDataManager(en).serilizationMethod = form;
            for (size_t i = 0; i < levels.size(); ++i) {
                Object& m = en.scene().createObject("Mission-" + std::to_string(i + 1));
                m.setTag("Mission");
                m.addComponent<LevelsManager>().levels = levels[i];
                m.addComponent<Mission>();
            }
        },
        "TestMissions");
    // Comes last: the tagged missions must exist and the save form must be set before the data is
    // merged.
    data().InitGameData();
}

void PairsFixture::play(int mission, int number) {
    Mission* m = h.component<Mission>("Mission-" + std::to_string(mission));
    ASSERT_NE(m, nullptr);
    Mission::Select(*m);
    LevelsTable::selectedLevelID = number;
    // Mission and level are chosen before this, because the board starts from them while it loads.
    ASSERT_TRUE(h.load("Game"));
    h.step();
}

void PairsFixture::playLevels(const std::vector<Level>& levels, int number) {
    missions({levels});
    play(1, number);
}

GridCell& PairsFixture::card(int index) {
    return *GameManager1::gridCells.at(size_t(index));
}

bool PairsFixture::faceUp(int index) {
    GridCell& c = card(index);
    const auto& pairs = GameManager1::currentLevel->pairs;
    // A card taken off the board has its content disabled and counts as neither face up nor face
    // down.
    return c.content()->enabled() && c.content()->sprite != pairs.at(size_t(c.pairID)).normalSprite;
}

int PairsFixture::faceDownCount() {
    int n = 0;
    for (size_t i = 0; i < GameManager1::gridCells.size(); ++i)
        n += card(int(i)).content()->enabled() && !faceUp(int(i));
    return n;
}

void PairsFixture::tapCard(int index) {
    Camera* cam = Camera::main(e());
    ASSERT_NE(cam, nullptr);
    h.tap(cam->worldToScreen(card(index).object().transform().position()).xy());
}

void PairsFixture::tap(const std::string& path) {
    Object* o = h.find(path);
    ASSERT_NE(o, nullptr) << path;
    // The tap lands on a screen point, so whatever covers the object there receives it instead.
    h.tap(Camera::main(e())->worldToScreen(o->transform().position()).xy());
}

bool PairsFixture::shown(const std::string& path) {
    Object* o = h.find(path);
    return o && o->activeInHierarchy();
}

int PairsFixture::clock() {
    const std::string& text = h.component<Text>("Time")->text;
    // In "Time : 42" the last space is at index 6, so the number is read from index 7.
    return std::stoi(text.substr(text.rfind(' ') + 1));
}

void PairsFixture::runUntilClock(int seconds) {
    // Waits for an exact reading. The clock counts down, so a time already passed is not met and
    // the wait runs to its limit.
    ASSERT_TRUE(h.runUntil([&] { return clock() == seconds; }, 200))
        << "the clock reads " << clock();
}

void PairsFixture::waitForPlay() {
    ASSERT_TRUE(h.runUntil([] { return GameManager1::enableClick.get(); }, 10));
}

std::vector<std::string> PairsFixture::sounds() {
    std::vector<std::string> out;
    // The holder's own music and effects sources sit on an object with another name and are left
    // out.
    for (AudioSource* s : e().scene().findObjectsOfType<AudioSource>())
        if (s->object().name() == "one shot audio" && s->isPlaying() && s->clip())
            out.push_back(s->clip()->name());
    return out;
}

int PairsFixture::played(const std::string& clip) {
    const auto now = sounds();
    return int(std::count(now.begin(), now.end(), clip));
}

int PairsFixture::logCount(const std::string& fragment) {
    // Counts matching lines since capture began; a line holding the fragment twice counts once.
    const auto& lines = h.log().captured();
    return int(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

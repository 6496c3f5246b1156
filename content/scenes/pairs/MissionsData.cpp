/*
 * Turns a fixed table of missions into scene objects, each with a LevelsManager that holds its
 * levels and a Mission with its number and title. A level's card pairs are not stored in the table
 * but worked out from its rows and columns and the mission's picture list.
 */
#include "content/scenes/pairs/MissionsData.h"

#include <string>
#include <vector>

#include "content/scenes/SceneKit.h"
#include "content/scenes/pairs/PairsKit.h"
#include "pairs/LevelsManager.h"
#include "pairs/Mission.h"
#include "platform/Scene.h"

using namespace engine;

namespace content::pairs {

namespace {
// Rows times columns must be even, or one cell would be left without a partner. The times fall
// from left to right: with 40, 20 and 10 the clock starts at 40 seconds.
struct LevelPlan {
    int rows, columns;
    int timeLimit, threeStars, twoStars;  // seconds
};
struct MissionPlan {
    const char* title;
    // Needs at least as many entries as the largest level has pairs, since the list is indexed
    // without a check. A 4 by 5 level has 10 pairs and uses all ten pictures.
    std::vector<const char*> pictures;  // the most different ones first: small levels use those
    std::vector<LevelPlan> levels;
};

// Every level leaves a small child about ten seconds a pair and more: half
// the clock left still earns three stars, a quarter two.
const std::vector<MissionPlan> kMissions = {
    {"Vroom Cars",
     {"pairs/cards/vehicle_fire_truck", "pairs/cards/vehicle_van", "pairs/cards/vehicle_taxi",
      "pairs/cards/vehicle_boat", "pairs/cards/vehicle_plane", "pairs/cards/vehicle_helicopter",
      "pairs/cards/vehicle_police_car", "pairs/cards/vehicle_monster_truck",
      "pairs/cards/vehicle_sports_car", "pairs/cards/vehicle_dump_truck"},
     {{2, 2, 40, 20, 10},
      {2, 3, 50, 25, 12},
      {2, 4, 60, 30, 15},
      {3, 4, 80, 40, 20},
      {4, 4, 100, 50, 25},
      {4, 5, 120, 60, 30}}},
    {"Wash Tools",
     {"ui/icons/sponge", "ui/icons/water_hose", "ui/icons/tire_pump", "ui/icons/gas_pump",
      "ui/icons/leaf_blower", "ui/icons/shears", "ui/icons/wheel_brush", "ui/icons/rotating_brush",
      "ui/icons/wax_cloth", "ui/icons/water_gun"},
     {{2, 2, 40, 20, 10},
      {2, 3, 50, 25, 12},
      {3, 4, 80, 40, 20},
      {4, 4, 100, 50, 25},
      {4, 5, 120, 60, 30}}},
    {"Soap Bubbles",
     {"pairs/cards/bubble_heart", "pairs/cards/bubble_star", "pairs/cards/bubble_car",
      "pairs/cards/bubble_drop", "pairs/cards/bubble_coin", "pairs/cards/bubble_note",
      "pairs/cards/bubble_leaf", "pairs/cards/bubble_sponge", "pairs/cards/bubble_wheel",
      "pairs/cards/bubble_sparkle"},
     {{2, 2, 40, 20, 10}, {2, 4, 60, 30, 15}, {3, 4, 80, 40, 20}, {4, 5, 120, 60, 30}}},
};
}  // namespace

// Adds the missions under parent and returns how many there are. With a make function the caller
// decides what object carries a mission, for example one that can be seen and tapped; without one
// a plain object is created. Names and IDs count from 1, but the index given to make counts from
// 0, so "Mission-1" gets index 0.
int addMissions(Engine& e, Object& parent, const MakeMission& make) {
    const auto base = cardBase(e);
    const auto back = sprite(e, "pairs/card_back");
    int id = 0;
    for (const MissionPlan& plan : kMissions) {
        const std::string name = "Mission-" + std::to_string(++id);
        Object& o = make ? make(parent, {name, id - 1, plan.title, plan.pictures.front()})
                         : e.scene().createObject(name, &parent);
        o.setTag("Mission");
        auto& levels = o.addComponent<LevelsManager>();
        levels.spacing = {28, 28};
        levels.randomShuffleOnBuild = true;
        for (const LevelPlan& l : plan.levels) {
            Level level{.numberOfColumns = l.columns,
                        .numberOfRows = l.rows,
                        .timeLimit = l.timeLimit,
                        .threeStarsTimePeriod = l.threeStars,
                        .twoStarsTimePeriod = l.twoStars,
                        .pairs = {}};
            // A 3 by 4 level gets 6 pairs. Pair k takes elements 2k and 2k + 1, so pair 0 has 0
            // and 1 and pair 5 has 10 and 11: every cell is used exactly once. Partners are
            // neighbours in this numbering, so mixing them is left to randomShuffleOnBuild.
            const int pairs = l.rows * l.columns / 2;
            for (int k = 0; k < pairs; ++k)
                level.pairs.push_back({.backgroundSprite = base,
                                       .normalSprite = back,
                                       .onClickSprite = sprite(e, plan.pictures[size_t(k)]),
                                       .firstElement = {2 * k},
                                       .secondElement = {2 * k + 1}});
            levels.levels.push_back(std::move(level));
        }
        auto& mission = o.addComponent<Mission>();
        mission.ID = id;  // known before any mission wakes, as the progress is built then
        mission.missionTitle = plan.title;
    }
    return id;
}

}  // namespace content::pairs

// The tool set the stager draws for each wash: which actions leave, which
// buttons go and which dirt is put away, over many seeds.
#include <set>

#include "StagingFixture.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SceneLoader.h"
#include "platform/ui/RectTransform.h"

namespace {
// Checks the draw of removed wash actions in two ways: as a list, by reseeding and calling
// SetGameTools on a car already loaded, and on screen, by loading a car and comparing its buttons
// and dirt with that list. Both read RemovedToolsList as text, where an action counts as removed
// when its code occurs in it. The parameter of ToolSet is a car index, and cars without wheels
// follow stricter rules. The remaining tests cover variety over seeds, repeated loads of one car,
// and the boat.
bool has(const std::string& list, int action) {
    return list.find(washActions::code(action)) != std::string::npos;
}
// Counts the actions from..to, both ends included, whose code is absent from the list. With 01, 06
// and 07 removed, kept(list, 1, 7) is 4.
int kept(const std::string& list, int from, int to) {
    int n = 0;
    for (int i = from; i <= to; ++i) n += has(list, i) ? 0 : 1;
    return n;
}
}  // namespace

class ToolSet : public StagingFixture, public ::testing::WithParamInterface<int> {
protected:
    // The car's own child (inactive ones too).
    engine::Object* part(const std::string& path) { return mv->newVehicle->find(path); }

    // Compares each piece's own active flag with the list, so a switched-off parent does not
    // matter. A failed ASSERT leaves only this helper, which is why the caller looks at HasFailure
    // afterwards.
    void expectDirtMatches(const std::string& list, int car) {
        struct Piece {
            int action;
            const char* path;
        };
        // Action 8 has two rows because wax and sparkles must both go when it is removed.
        const Piece pieces[] = {{1, "Leaves"},      {2, "Branches"}, {3, "Mask/Dirt"},
                                {4, "Mask/Stains"}, {6, "Bubbles"},  {8, "Mask/Wax"},
                                {8, "Sparkles"}};
        for (const Piece& p : pieces) {
            engine::Object* o = part(p.path);
            ASSERT_NE(o, nullptr) << p.path;
            EXPECT_EQ(o->activeSelf(), !has(list, p.action)) << p.path << " with " << list;
        }
        // Checked in one direction only: a kept action 11 says nothing here about whether the tank
        // shows.
        if (has(list, 11)) {
            EXPECT_FALSE(part("Mask/FuelTank")->activeSelf()) << list;
        }
        // With a count of 0 the loop is skipped, so cars without wheels need no wheel objects.
        const int wheels = mv->VehicleWheelsCount[car];
        for (int w = 1; w <= wheels; ++w) {
            const std::string wheel = "Wheel" + std::to_string(w) + "/AnimationHolder/";
            engine::Object* mud = part(wheel + "Mask/Wheel/WheelDirt0" + std::to_string(w));
            ASSERT_NE(mud, nullptr) << wheel;
            EXPECT_EQ(mud->activeSelf(), !has(list, 5)) << wheel << " with " << list;
            engine::Object* flat = part(wheel + "FlatTire");
            ASSERT_NE(flat, nullptr);
            EXPECT_EQ(flat->activeSelf(), !has(list, 10)) << wheel << " with " << list;
            if (has(list, 10)) {
                auto* tyre = part(wheel + "Mask/Wheel")->getComponent<engine::RectTransform>();
                EXPECT_EQ(tyre->anchoredPosition(), (engine::Vec2{0, 0})) << "the tyre shows full";
            }
        }
    }
};

TEST_P(ToolSet, FourFirstBayAndTwoSecondBayActionsStayOverManySeeds) {
    const int car = GetParam();
    const bool noWheels = car == 15 || car == 20 || car == 21;
    loadCar(car);
    std::set<std::string> lists;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        h().engine().random().seed(seed);
        // The same car is drawn for again without a reload. The exact counts below hold only if
        // each call starts the list afresh.
        mv->SetGameTools();
        const std::string list = g->RemovedToolsList;
        lists.insert(list);
        EXPECT_FALSE(has(list, 3)) << list;
        // Three of the first seven leave. As 03 stays and 06 goes with 07, that is either the pair
        // plus one of 01 02 04 05, or three of those four.
        EXPECT_EQ(kept(list, 1, 7), 4) << list;
        EXPECT_EQ(kept(list, 8, 11), 2) << list;
        EXPECT_EQ(has(list, 6), has(list, 7)) << "the bubbles and the brush go together: " << list;
        EXPECT_NE(has(list, 8), has(list, 10)) << "wax and polish, or tyres and fuel: " << list;
        if (noWheels) {
            // The wheel action must be removed first, not merely be somewhere in the list. That
            // leaves four sets for the first bay: 05 with the pair, or with two of 01 02 04.
            EXPECT_EQ(list.substr(0, 2), "05");
            EXPECT_TRUE(has(list, 10) && has(list, 11)) << list;
        }
        if (HasFailure()) break;
    }
    // Cars with wheels: 4 ways to keep a single first-bay action out of 01 02 04 05
    // alone, with the pair or in threes, times 2 for the second bay.
    EXPECT_GE(lists.size(), noWheels ? 4u : 8u) << "the draw changes with the seed";
}

TEST_P(ToolSet, DestroyedButtonsAndHiddenDirtMatchTheRemovedList) {
    const int car = GetParam();
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        // Each seed needs a fresh load, since buttons destroyed for one draw would be missing for
        // the next. The first argument is one above the car's index.
        load(car + 1, seed);
        h().step();  // destroyed buttons are gone at the end of the frame
        const std::string list = g->RemovedToolsList;
        for (int action = 1; action <= 11; ++action)
            EXPECT_EQ(bool(mv->buttons[action - 1]), !has(list, action))
                << washActions::buttonName(action) << " with " << list;
        EXPECT_EQ(MoveVehicle::wheelsCount, mv->VehicleWheelsCount[car]);
        expectDirtMatches(list, car);
        if (HasFailure()) break;
    }
}

// 15, 20 and 21 take the branch without wheels, 0 and 8 the one with them.
INSTANTIATE_TEST_SUITE_P(Cars, ToolSet, ::testing::Values(0, 8, 15, 20, 21),
                         [](const auto& info) { return "Car" + std::to_string(info.param); });

TEST_F(StagingFixture, EveryOptionalActionIsLeftOutInSomeWash) {
    std::set<int> removedSomewhere;
    std::set<std::string> secondBay;
    load(1);
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        h().engine().random().seed(seed);
        mv->SetGameTools();
        const std::string list = g->RemovedToolsList;
        for (int action = 1; action <= 11; ++action)
            if (has(list, action)) removedSomewhere.insert(action);
        // The label names the pair that stays, so removing action 8 records tyres and fuel.
        secondBay.insert(has(list, 8) ? "tyres and fuel" : "wax and polish");
    }
    // 3 is absent because that action may not be removed under any seed.
    EXPECT_EQ(removedSomewhere, (std::set<int>{1, 2, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(secondBay.size(), 2u);
}

TEST_F(StagingFixture, EveryLoadDrawsAnewForTheSameCar) {
    load(1, 7);
    std::set<std::string> lists{g->RemovedToolsList};
    for (int i = 0; i < 4; ++i) {
        h().engine().scenes().loadScene("Gameplay");
        h().step(2);
        // Read through Gameplay::Instance, because g was obtained before the scene was loaded
        // again.
        lists.insert(Gameplay::Instance->RemovedToolsList);
    }
    // Five lists are collected and some may coincide; a single differing one is enough.
    EXPECT_GT(lists.size(), 1u);
}

TEST_F(StagingFixture, TheBoatKeepsTheDirtOfWhatItStillNeeds) {
    loadCar(15, 3);
    const std::string list = g->RemovedToolsList;
    EXPECT_EQ(MoveVehicle::wheelsCount, 0);
    EXPECT_EQ(list.substr(0, 2), "05");
    // Stricter than has(): the two codes must stand side by side in this order.
    EXPECT_NE(list.find("10,11,"), std::string::npos) << list;
    EXPECT_TRUE(has(list, 8) == false) << "the boat is always waxed and polished: " << list;
    EXPECT_EQ(mv->newVehicle->find("Wheel1"), nullptr);
}

#pragma once
// A wash scene driven headless: the real "Gameplay" scene with every
// subsystem but drawing, and the shared statics reset for each test.
#include <gtest/gtest.h>

#include "content/scenes/Scenes.h"
#include "platform/StandardSubsystems.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/testing/Harness.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/SoundManager.h"
#include "wash/Gameplay.h"

class WashFixture : public ::testing::Test {
protected:
    static engine::testing::HarnessOptions options() {
        engine::testing::HarnessOptions o;
        o.setup = [](engine::Engine& e) {
            engine::addStandardSubsystems(e, {.renderer = false});
            content::registerScenes(e);
        };
        return o;
    }
    engine::testing::Harness h{options()};
    Gameplay* g = nullptr;

    void SetUp() override {
        ASSERT_TRUE(h.load("Gameplay"));
        h.step();
        g = Gameplay::Instance.get();
        ASSERT_NE(g, nullptr);
    }
    // The stager draws the tool set at random: reload the wash until it keeps
    // every action a test needs.
    void keepActions(std::initializer_list<const char*> codes) {
        for (uint32_t seed = 1; seed < 200; ++seed) {
            h.engine().random().seed(seed);
            ASSERT_TRUE(h.load("Gameplay"));
            h.step();
            g = Gameplay::Instance.get();
            bool all = true;
            for (const char* c : codes) all = all && g->RemovedToolsList.find(c) == std::string::npos;
            if (all) return;
        }
        FAIL() << "no seed keeps the actions";
    }
    // Through the arrival, to the first bay with its row shown.
    void arrive() { h.runFor(4.0); }

    engine::Object* obj(const std::string& path) { return h.find(path); }
    bool active(const std::string& path) {
        engine::Object* o = h.find(path);
        return o && o->activeInHierarchy();
    }
    bool blocked() {
        return h.find("BlockAll")->getComponent<engine::CanvasGroup>()->blocksRaycasts;
    }
    bool starLit(const std::string& button, int n) {
        engine::Object* star = h.find(button + "/HolderStars/Star" + std::to_string(n));
        return star && star->getComponent<engine::Animator>()->getBool("starAchieved");
    }
    engine::AudioSource* slot(const char* name) { return SoundManager::Instance()->slot(name); }
    // Taps a UI object at its world position, as a finger would.
    void tapObject(const std::string& path);
};

#pragma once
// The ad service driven headless: real scenes or a small test scene with
// the service of the run, our house network playing real clips, taps where
// a child taps, and the network's thread waited for before each check.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/AdsManager.h"
#include "ads/FileAnalytics.h"
#include "ads/HouseAdNetwork.h"
#include "ads/HouseAdPlayer.h"
#include "platform/Prefs.h"
#include "platform/testing/Harness.h"

class AdsFixture : public ::testing::Test {
protected:
    // before: runs on every new engine before anything loads (services to
    // fake); draw: with the renderer, at frameTime seconds a frame.
    explicit AdsFixture(std::function<void(engine::Engine&)> before = {}, bool draw = false,
                        float frameTime = 1.f / 60.f);

    engine::testing::Harness h;

    engine::Engine& e() { return h.engine(); }
    engine::Prefs& prefs() { return h.engine().prefs(); }
    // The service object of the run (also one that does nothing, which records no instance).
    AdsManager& service();
    ads::HouseAdNetwork& network();
    ads::FileAnalytics& analytics();
    ads::HouseAdPlayer& player();

    // A scene of nothing but a camera and the ad service; tweak sets the
    // service's fields before it wakes.
    void buildServiceScene(const std::function<void(AdsManager&)>& tweak = {},
                           const std::function<void(engine::Engine&)>& more = {});
    // Lets the network and analytics threads answer, then steps the frame
    // that acts on the answers.
    void settle(int frames = 1);
    // Taps an object where it shows (on a screen or a world canvas).
    void tap(const std::string& path);
    bool active(const std::string& path);
    // Plays the clip on the screen to its end and taps its close button.
    void watchToTheEnd();
    int countRequests(const std::string& prefix);
    bool logged(const std::string& line);
    bool analyticsHas(const std::string& event);
};

/*
 * Runs the ad service in a test engine and gives the tests their lookups, waits, taps and log
 * checks. The lookups ask the present engine at each call, so they hold good after a restart, but
 * they need a scene with the ad service built first. Most checks lean on settle(), which lets the
 * worker threads finish and then steps the frame that uses their answers.
 */
#include "AdsFixture.h"

#include <algorithm>

#include "content/scenes/AdsService.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/Scenes.h"
#include "platform/Scene.h"
#include "platform/StandardSubsystems.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace {
engine::testing::HarnessOptions options(std::function<void(engine::Engine&)> before, bool draw,
                                        float frameTime) {
    engine::testing::HarnessOptions o;
    o.frameTime = frameTime;
    o.setup = [before = std::move(before), draw](engine::Engine& e) {
        engine::addStandardSubsystems(e, {.renderer = draw});
        content::registerScenes(e);
        // Runs last in the set-up, so that what a test fakes here is not written over by the
        // standard subsystems.
        if (before) before(e);
    };
    return o;
}
}  // namespace

AdsFixture::AdsFixture(std::function<void(engine::Engine&)> before, bool draw, float frameTime)
    : h(options(std::move(before), draw, frameTime)) {}

ads::HouseAdNetwork& AdsFixture::network() {
    auto* n = dynamic_cast<ads::HouseAdNetwork*>(ads::AdNetwork::of(e()));
    EXPECT_NE(n, nullptr) << "no house network: build a scene with the ad service first";
    return *n;
}

ads::FileAnalytics& AdsFixture::analytics() {
    auto* a = dynamic_cast<ads::FileAnalytics*>(ads::Analytics::of(e()));
    EXPECT_NE(a, nullptr) << "no analytics: build a scene with the ad service first";
    return *a;
}

AdsManager& AdsFixture::service() {
    AdsManager* m = e().scene().findObjectOfType<AdsManager>(true);
    EXPECT_NE(m, nullptr) << "no ad service: build a scene with it first";
    return *m;
}

ads::HouseAdPlayer& AdsFixture::player() {
    return *e().scene().findObjectOfType<ads::HouseAdPlayer>(true);
}

void AdsFixture::buildServiceScene(const std::function<void(AdsManager&)>& tweak,
                                   const std::function<void(engine::Engine&)>& more) {
    h.build([tweak, more](engine::Engine& en) {
        content::addCamera(en, engine::Color::white());
        AdsManager& m = content::ensureAdsManager(en);
        if (tweak) tweak(m);
        if (more) more(en);
    });
}

void AdsFixture::settle(int frames) {
    // The waits come before the step, so the frame finds the answers already in. A chain needs one
    // round for each link: an answer acted on in one frame may send a new request, which only the
    // next round waits for.
    for (int i = 0; i < frames; ++i) {
        network().waitIdle();
        analytics().waitIdle();
        h.step();
    }
}

void AdsFixture::tap(const std::string& path) {
    engine::Object* o = h.find(path);
    // A failed ASSERT leaves only this helper; the calling test goes on with the failure recorded.
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->activeInHierarchy()) << path;
    engine::Vec2 at = o->transform().position().xy();
    auto* canvas = o->getComponent<engine::Canvas>();
    // The nearest canvas decides, the object's own before that of a parent.
    for (engine::Object* p = o; !canvas && p; p = p->parent())
        canvas = p->getComponent<engine::Canvas>();
    // A screen canvas is laid out in pixels already; a world one is seen through the camera.
    if (!canvas || canvas->effectiveMode() == engine::CanvasMode::World) {
        engine::Camera* cam = engine::Camera::main(e());
        ASSERT_NE(cam, nullptr);
        at = cam->worldToScreen(o->transform().position()).xy();
    }
    h.tap(at);
}

bool AdsFixture::active(const std::string& path) {
    engine::Object* o = h.find(path);
    return o && o->activeInHierarchy();
}

void AdsFixture::watchToTheEnd() {
    ASSERT_TRUE(player().isPlaying());
    // The limit is a second longer than the clip: a clip of 0.2 seconds gets 1.2 to finish.
    h.runUntil([&] { return player().hasPlayed(); }, player().clipLength + 1);
    h.step();  // the close button is laid out
    tap("HouseAd/Screen/btnClose");
    settle(2);  // earned and closed, then the reload they start
}

int AdsFixture::countRequests(const std::string& prefix) {
    // Counts over the whole list the network has kept, not since the last call, and by the start
    // of the line: "load interstitial" matches whatever unit follows.
    auto r = network().requests();
    return int(std::count_if(r.begin(), r.end(),
                             [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
}

bool AdsFixture::logged(const std::string& line) {
    for (const auto& l : h.log().captured())
        if (l.text == line) return true;
    return false;
}

bool AdsFixture::analyticsHas(const std::string& event) {
    // The tab closes the name, so "First_Open" does not match an event that merely begins with it.
    for (const auto& l : analytics().lines())
        if (l.rfind(event + "\t", 0) == 0) return true;
    return false;
}

// Frame cost of the picture: 300 turning, tinted sprites and 50 texts at
// 1920x1080, headless on the offscreen OpenGL path and, when a display is
// there (Xvfb), in a window. Prints the median frame time. Then the memory a
// headless run takes on while it draws every frame of a robot's wash for a
// minute of game time (a driver that queues frames grows here), and the cost
// of a frame that is not drawn. Then the wash's own frame mid-play (mud, foam
// and wax on the car) against the sprites' frame of the same run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "content/scenes/Scenes.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/StandardSubsystems.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "robot/AutoPlayer.h"
#include "wash/SelectCar.h"

using namespace engine;

namespace {

class Turner : public Behaviour<Turner> {
public:
    float speed = 90;
    void update() override { transform().rotate({0, 0, speed * time().deltaTime}); }
};

void buildScene(Engine& e) {
    Object& camObj = e.scene().createObject("Main Camera");
    camObj.setTag("MainCamera");
    camObj.transform().setLocalPosition({0, 0, -10});
    camObj.addComponent<Camera>();
    auto star = Sprite::load(e, "art/demo/star");
    auto bubble = Sprite::load(e, "art/demo/bubble");
    for (int i = 0; i < 300; ++i) {
        Object& o = e.scene().createObject("S" + std::to_string(i));
        o.transform().setLocalPosition(
            {-8.5f + float(i % 20) * 0.9f, -4.5f + float(i / 20) * 0.65f, 0});
        o.transform().setLocalScale({0.5f, 0.5f, 1});
        auto& sr = o.addComponent<SpriteRenderer>(i % 3 ? star : bubble);
        sr.color = Color{0.5f + 0.5f * float(i % 2), 0.6f + 0.1f * float(i % 4), 1.f, 0.9f};
        sr.sortingOrder = i % 5;
        o.addComponent<Turner>().speed = float(30 + i % 90);
    }
    Object& canvasObj = e.scene().createObject("Canvas");
    canvasObj.addComponent<Canvas>();
    canvasObj.addComponent<CanvasScaler>();
    for (int i = 0; i < 50; ++i) {
        Object& t = e.scene().createObject("T" + std::to_string(i), &canvasObj);
        auto& rt = t.addComponent<RectTransform>();
        rt.setSizeDelta({360, 60});
        rt.setAnchoredPosition({-800.f + float(i % 5) * 400, -450.f + float(i / 5) * 100});
        auto& text = t.addComponent<Text>("Score " + std::to_string(i * 37));
        text.fontSize = 40;
    }
}

double medianFrameMs(bool headless) {
    EngineConfig config;
    config.headless = headless;
    Engine e(config);
    e.log().setEchoToStderr(false);
    auto& r = e.addSubsystem(std::make_unique<Renderer>(
        e, RendererConfig{.headless = headless, .vsync = false, .title = "render bench"}));
    if (!r.ok()) return -1;
    e.scenes().registerScene("Bench", buildScene);
    e.scenes().loadSceneNow("Bench");
    for (int i = 0; i < 20; ++i) {
        e.step(1.f / 60);
        r.finish();
    }
    std::vector<double> ms;
    for (int i = 0; i < 200; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        e.step(1.f / 60);
        r.finish();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    std::fprintf(stderr, "render bench (%s, %s): %d draw calls\n", headless ? "headless" : "window",
                 r.backendName().c_str(), r.lastDrawCalls());
    return ms[ms.size() / 2];
}

// Resident memory of this process in MB.
double residentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The robot's wash of car 1 with seed 9 draws every kind of dirt (hose, gun,
// sponge, brush, wax, polisher); from this game second on the hose washes
// the mud off in the first bay, its front picture and the floor over the car.
constexpr uint32_t kWashSeed = 9;
constexpr float kWashMidPlay = 5;

struct WashRun {
    bool ok = false;
    double growthMb = 0;  // from the end of the first game second to the end of the run
    double frameMs = 0;   // mean wall time of a frame
};

// The wash of car 1 played by the robot, headless at 1920x1080, every frame
// drawn or none.
WashRun washRun(bool drawn, double seconds) {
    EngineConfig config;
    config.seed = 3;
    config.headless = true;
    Engine e(config);
    e.log().setEchoToStderr(false);
    Renderer* r = addStandardSubsystems(e, {.renderer = true, .everyFrame = drawn});
    if (!r || !r->ok()) return {};
    content::registerScenes(e);
    SelectCar::ActiveItemNo = 2;
    AutoPlayer::addTo(e);
    e.scenes().loadSceneNow("Gameplay");
    constexpr float kFrame = 1.f / 60;
    while (e.time().time < 1) e.step(kFrame);
    const double settled = residentMb();
    const auto t0 = std::chrono::steady_clock::now();
    int frames = 0;
    for (; e.time().time < seconds; ++frames) e.step(kFrame);
    WashRun run;
    run.ok = true;
    run.frameMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
        std::max(1, frames);
    run.growthMb = residentMb() - settled;
    e.shutdown();
    return run;
}

// Median wall time of a drawn frame of the robot's wash of car 1 at
// 1920x1080, from the given game second on (played undrawn up to there).
double washFrameMs(float from) {
    EngineConfig config;
    config.seed = kWashSeed;
    config.headless = true;
    Engine e(config);
    e.log().setEchoToStderr(false);
    Renderer* r = addStandardSubsystems(e, {.renderer = true, .everyFrame = false});
    if (!r || !r->ok()) return -1;
    content::registerScenes(e);
    SelectCar::ActiveItemNo = 2;
    AutoPlayer::addTo(e);
    e.scenes().loadSceneNow("Gameplay");
    constexpr float kFrame = 1.f / 60;
    while (e.time().time < from) e.step(kFrame);
    std::vector<double> ms;
    for (int i = 0; i < 120; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        r->drawNextFrame();
        e.step(kFrame);
        r->finish();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::fprintf(stderr, "render bench (wash): %d draw calls, %d frames drawn\n",
                 r->lastDrawCalls(), int(r->framesDrawn()));
    e.shutdown();
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

// With "frames" as the argument only the sprites' and the wash's frames are
// measured (for comparing builds).
int main(int argc, char** argv) {
    double headless = medianFrameMs(true);
    if (headless < 0) {
        std::fprintf(stderr, "render bench: no headless video\n");
        return 1;
    }
    std::printf("BENCH render.frame_300_sprites_1080p %.2f ms\n", headless);
    const double wash = washFrameMs(kWashMidPlay);
    if (wash > 0) {
        std::printf("BENCH render.wash_frame_1080p %.2f ms\n", wash);
        std::printf("BENCH render.wash_frame_ratio %.2f x\n", wash / headless);
    }
    if (argc > 1 && std::string(argv[1]) == "frames") return wash > 0 ? 0 : 1;
    if (const char* d = std::getenv("DISPLAY"); d && *d) {
        double windowed = medianFrameMs(false);
        if (windowed >= 0) std::printf("BENCH render.frame_300_sprites_xvfb %.2f ms\n", windowed);
    }
    const WashRun drawn = washRun(true, 60);
    if (!drawn.ok) return 1;
    std::printf("BENCH render.headless_wash_60s_memory_growth %.1f MB\n", drawn.growthMb);
    std::printf("BENCH render.headless_wash_frame_drawn %.2f ms\n", drawn.frameMs);
    const WashRun dry = washRun(false, 20);
    std::printf("BENCH render.headless_wash_frame_not_drawn %.2f ms\n", dry.frameMs);
    return 0;
}

// Frame cost of the picture: 300 turning, tinted sprites and 50 texts at
// 1920x1080, headless on the offscreen OpenGL path and, when a display is
// there (Xvfb), in a window. Prints the median frame time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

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

}  // namespace

int main() {
    double headless = medianFrameMs(true);
    if (headless < 0) {
        std::fprintf(stderr, "render bench: no headless video\n");
        return 1;
    }
    std::printf("BENCH render.frame_300_sprites_1080p %.2f ms\n", headless);
    if (const char* d = std::getenv("DISPLAY"); d && *d) {
        double windowed = medianFrameMs(false);
        if (windowed >= 0) std::printf("BENCH render.frame_300_sprites_xvfb %.2f ms\n", windowed);
    }
    return 0;
}

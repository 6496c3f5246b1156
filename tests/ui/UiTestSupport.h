#pragma once
// Small builders for UI tests: a harness with an event system (and, when
// pictures are needed, a headless renderer), canvases, images and buttons.
#include <string>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace uitest {

using namespace engine;

inline engine::testing::HarnessOptions options(bool draw = false, int w = 1920, int h = 1080) {
    engine::testing::HarnessOptions o;
    o.width = w;
    o.height = h;
    o.setup = [draw](Engine& e) {
        e.addSubsystem(std::make_unique<EventSystem>(e));
        if (draw) e.addSubsystem(std::make_unique<Renderer>(e, RendererConfig{.headless = true}));
    };
    return o;
}

inline Object& camera(Engine& e, float size = 5) {
    Object& o = e.scene().createObject("Main Camera");
    o.setTag("MainCamera");
    o.transform().setLocalPosition({0, 0, -10});
    o.addComponent<Camera>().orthographicSize = size;
    return o;
}

inline Canvas& canvas(Engine& e, const std::string& name = "Canvas", int order = 0) {
    Object& o = e.scene().createObject(name);
    Canvas& c = o.addComponent<Canvas>();
    c.sortingOrder = order;
    return c;
}

// A rectangle centred at pos (canvas units from the parent's centre) of the given size.
inline Object& rect(Engine& e, const std::string& name, Object& parent, Vec2 pos, Vec2 size) {
    Object& o = e.scene().createObject(name, &parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
    return o;
}

inline Image& image(Engine& e, const std::string& name, Object& parent, Vec2 pos, Vec2 size,
                    Color c = Color::white()) {
    Image& img = rect(e, name, parent, pos, size).addComponent<Image>();
    img.color = c;
    return img;
}

// A screen point at canvas units from the centre of a 1920x1080 frame with no scaler.
inline Vec2 screen(Vec2 fromCentre, Vec2 frame = {1920, 1080}) {
    return {frame.x * 0.5f + fromCentre.x, frame.y * 0.5f + fromCentre.y};
}

}  // namespace uitest

/*
 * Keeps a log of the pointer callbacks an object receives, as short names in the order they came.
 * Each handler goes through one helper that adds the name and refreshes the press position and
 * world position; drags also store where the pointer was and how far it moved.
 */
#pragma once
// A component that writes down every pointer event it gets.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/render/Camera.h"
#include "platform/ui/PointerEvent.h"

namespace uitest {

class PointerRecorder : public engine::Behaviour<PointerRecorder> {
public:
    std::vector<std::string> events;
    std::vector<engine::Vec2> dragPositions;
    std::vector<engine::Vec2> dragDeltas;
    // Keeps its earlier value when an event arrives while there is no main camera.
    engine::Vec3 lastWorld;
    engine::Vec2 pressPosition;

    bool handlesPointer() const override { return true; }
    void onPointerDown(engine::PointerEvent& e) override { note("down", e); }
    void onPointerUp(engine::PointerEvent& e) override { note("up", e); }
    void onPointerEnter(engine::PointerEvent& e) override { note("enter", e); }
    void onPointerExit(engine::PointerEvent& e) override { note("exit", e); }
    void onPointerClick(engine::PointerEvent& e) override { note("click", e); }
    void onBeginDrag(engine::PointerEvent& e) override { note("begin", e); }
    void onDrag(engine::PointerEvent& e) override {
        note("drag", e);
        // One entry per "drag" in events, so the n-th drag has its position and delta at the same
        // index.
        dragPositions.push_back(e.position);
        dragDeltas.push_back(e.delta);
    }
    void onEndDrag(engine::PointerEvent& e) override { note("end", e); }

    int count(const std::string& what) const {
        int n = 0;
        for (auto& s : events) n += s == what;
        return n;
    }

private:
    void note(const char* what, engine::PointerEvent& e) {
        events.emplace_back(what);
        pressPosition = e.pressPosition;
        if (auto* cam = engine::Camera::main(engine())) lastWorld = e.worldPosition(*cam);
    }
};

}  // namespace uitest

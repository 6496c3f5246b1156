#pragma once
// The engine's subsystems in the order their hooks must run: physics steps,
// pointer events before the components' updates, animation and sound after
// them, the picture last. The app and the tests share this one set-up.

namespace engine {

class Engine;
class Renderer;

struct StandardSubsystemOptions {
    bool renderer = true;  // tests of behaviour skip drawing
    bool headless = true;
    bool fullscreen = false;
    bool everyFrame = true;    // off: the renderer draws only the frames asked for
    bool windowLater = false;  // the renderer's window waits for Renderer::openWindow()
};

// Returns the renderer when one was added.
Renderer* addStandardSubsystems(Engine& engine, const StandardSubsystemOptions& options);

}  // namespace engine

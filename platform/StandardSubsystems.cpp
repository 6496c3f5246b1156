/*
 * Builds the set of subsystems and hands each to the engine, in the order their hooks will run.
 * The renderer comes last and is optional.
 */
#include "platform/StandardSubsystems.h"

#include "platform/Engine.h"
#include "platform/LocalNotifications.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EventSystem.h"

namespace engine {

Renderer* addStandardSubsystems(Engine& engine, const StandardSubsystemOptions& options) {
    engine.addSubsystem(std::make_unique<Physics>(engine));
    engine.addSubsystem(std::make_unique<EventSystem>(engine));
    engine.addSubsystem(std::make_unique<Animation>(engine));
    // Sound is decoded in the background only when not headless.
    engine.addSubsystem(std::make_unique<AudioSystem>(
        engine, AudioSettings{.backgroundDecode = !options.headless}));
    engine.addSubsystem(std::make_unique<LocalNotifications>(engine));
    // The other subsystems are already added at this point, so null means only that there is no
    // renderer.
    if (!options.renderer) return nullptr;
    // Ownership goes to the engine; the caller gets a plain pointer.
    return &engine.addSubsystem(
        std::make_unique<Renderer>(engine, RendererConfig{.headless = options.headless,
                                                          .fullscreen = options.fullscreen,
                                                          .everyFrame = options.everyFrame,
                                                          .openWindowLater = options.windowLater}));
}

}  // namespace engine

#pragma once
namespace engine {
class Engine;
}
namespace content {
// "Intro": the first scene. It holds the run-long holders (links, ad marker, log switch), the
// privacy notice and its loading bar, which opens "Splash".
void buildIntroScene(engine::Engine& e);
}  // namespace content

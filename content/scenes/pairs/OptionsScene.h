#pragma once
// "Options": the music and the effects volume, each a big slider beside its
// picture, and the button that clears the stars (after a yes in its dialog).
namespace engine {
class Engine;
}

namespace content::pairs {

void buildOptionsScene(engine::Engine& e);

}  // namespace content::pairs

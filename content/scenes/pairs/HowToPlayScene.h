#pragma once
// "HowToPlay": a demonstration that needs no reading. A hand taps a card, it
// turns to show a fire truck; the hand taps the other fire truck, both glow
// with a chime; then the two vans; then a big star. It plays over and over.
namespace engine {
class Engine;
}

namespace content::pairs {

void buildHowToPlayScene(engine::Engine& e);

}  // namespace content::pairs

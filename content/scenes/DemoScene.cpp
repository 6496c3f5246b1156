#include "content/scenes/DemoScene.h"

#include "platform/Engine.h"

namespace content {

namespace {
// Turns its object slowly and counts the frames it has seen.
class Spinner : public engine::Behaviour<Spinner> {
public:
    float degreesPerSecond = 45;
    void update() override {
        transform().rotate({0, 0, degreesPerSecond * time().deltaTime});
    }
};
}  // namespace

void buildDemoScene(engine::Engine& engine) {
    auto& wheel = engine.createObject("Wheel");
    wheel.addComponent<Spinner>();
}

}  // namespace content

#pragma once
namespace engine {
class Engine;
}
namespace content {
// "Balloons": balloons rise over the hills and are popped for score and
// coins until the little plane reaches its flag.
void buildBalloonsScene(engine::Engine& e);
}  // namespace content

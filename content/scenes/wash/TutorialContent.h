#pragma once
// The help pointer as scene content: the hand, its animations, and the marks
// where the hand starts each tool's drag demonstration in the wash.
#include <memory>

namespace engine {
class AnimatorController;
class Engine;
class Object;
}  // namespace engine

namespace content::wash {

// Triggers "Hide", "moveStart" (point and bob), "move" (press down, as a
// finger on the glass) and "moveEnd" (lift and vanish). The clips key the
// child "Hand" only: the Tutorial moves and turns its own object.
std::shared_ptr<engine::AnimatorController> tutorialHandController();

// The scene object "Tutorial": the hand picture with its fingertip on the
// object's position, the animator and the Tutorial component. For the car
// selection and the wash.
engine::Object& addTutorialPointer(engine::Engine& e);

// "TutPosStart_" + state for every tool state of the wash, each where the
// hand finds that tool when it is shown.
void addTutorialStartMarks(engine::Engine& e);

// Both of the above: what the wash scene needs.
void buildTutorial(engine::Engine& e);

}  // namespace content::wash

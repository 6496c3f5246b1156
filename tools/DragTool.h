#pragma once
// What every finger-dragged tool of the wash shares: the sponge, the wheel
// brush, the wax cloth, the polisher, the tyre pump, the leaf blower, the
// shears and the gas pump. The hose and the water gun are pressed, not
// dragged, and do not use it.
//
// A tool derives from DragTool through Behaviour and names its row of the
// limits table:
//
//   class Sponge : public engine::Behaviour<Sponge, DragTool> {
//   public:
//       Sponge() : Behaviour(dragLimits::Sponge) {}
//       void onBeginDrag(engine::PointerEvent& e) override {
//           if (!bEnableDrag) return;
//           bDrag = true;
//           pauseTutorial();
//           takeDiffPos(e);
//           setAnimBool("clean", true);
//           playSlot("Sponge");
//       }
//       void onDrag(engine::PointerEvent& e) override { followDirect(e); }
//       void onEndDrag(engine::PointerEvent& e) override {
//           endMove(e);
//           setAnimBool("clean", false);
//           stopSlot("Sponge");
//           bDrag = false;
//           resumeTutorialCountdown();
//       }
//   };
//
// The handlers stay in each tool because every tool orders its steps its own
// way (and the pumps divert a drag begin while they are locked on); the
// arithmetic, the limits and the tutorial calls live here only.
//
// Smoothed tools (shears, gas pump) call followSmoothed() from their update()
// every frame and do nothing on drag moves.
//
// The tool's object needs a world hit target under the finger (a BoxHitArea,
// CircleHitArea or a collider) so that the event system hands it the drag.
// Put the hit target on the object that carries the tool's picture (or the
// picture on the tool's object): a hit takes its sorting from the drawable
// on the object hit, and without one it sorts behind the car's UI images.
// The handlers on the tool's object still get the drag from a child's hit.
// Depths: the drag begin reads the pointer at depth 0 (the camera's plane);
// following reads it at depth 100 (kFollowDepth), so a followed tool's world
// z becomes camera z + 100. Nothing sorts or hits by that z.
#include <array>
#include <optional>

#include "platform/Component.h"

namespace engine {
class Animator;
class Camera;
struct PointerEvent;
}  // namespace engine

enum class DragFollowing {
    Direct,    // placed on the finger (plus the drag offset) at every drag move
    Smoothed,  // eases toward the finger every frame, k = frame time * 5
};

// One row of the limits table, world units, y up. Every comparison is strict,
// and a trigger and its value may differ: a tool pushed above the top trigger
// jumps back down to the top value.
struct DragLimits {
    const char* tool;  // the class name, for messages and test names
    DragFollowing following;
    float topTrigger, topValue;        // y > topTrigger: y := topValue
    float bottomTrigger, bottomValue;  // y < bottomTrigger: y := bottomValue
    float endTopValue;                 // at the drag end: y > endTopValue: y := endTopValue
    // Horizontal limits (only the gas pump has them), applied after y.
    bool limitsX = false;
    float rightTrigger = 0, rightValue = 0;  // x > rightTrigger: x := rightValue
    float leftTrigger = 0, leftValue = 0;    // x < leftTrigger: x := leftValue
    // Degrees about the view axis from the limited world position, or none.
    float (*tilt)(float x, float y) = nullptr;

    // The limits while following: top, then bottom, then x.
    engine::Vec3 limitFollow(engine::Vec3 p) const;
    // The limits at the drag end: end top, then bottom, then x.
    engine::Vec3 limitEnd(engine::Vec3 p) const;
    // The tool's rotation about the view axis at a (limited) position.
    std::optional<float> tiltAt(engine::Vec3 p) const;
};

// The table, one row per drag tool.
namespace dragLimits {
float spongeTilt(float x, float y);  // 5 x + 15 (y - 2)
float clothTilt(float x, float y);   // 5 x + 15 y

inline const DragLimits Sponge{.tool = "Sponge",
                               .following = DragFollowing::Direct,
                               .topTrigger = 5.2f,
                               .topValue = 3.2f,
                               .bottomTrigger = -7,
                               .bottomValue = -2,
                               .endTopValue = 3.2f,
                               .tilt = &spongeTilt};
inline const DragLimits WheelBrush{.tool = "WheelBrush",
                                   .following = DragFollowing::Direct,
                                   .topTrigger = 3,
                                   .topValue = 3,
                                   .bottomTrigger = -7,
                                   .bottomValue = -2,
                                   .endTopValue = 3};
inline const DragLimits CleaningCloth{.tool = "CleaningCloth",
                                      .following = DragFollowing::Direct,
                                      .topTrigger = 5.2f,
                                      .topValue = 3.2f,
                                      .bottomTrigger = -7,
                                      .bottomValue = -2,
                                      .endTopValue = 3.2f,
                                      .tilt = &clothTilt};
inline const DragLimits Polisher{.tool = "Polisher",
                                 .following = DragFollowing::Direct,
                                 .topTrigger = 4.5f,
                                 .topValue = 2.5f,
                                 .bottomTrigger = -7,
                                 .bottomValue = -2,
                                 .endTopValue = 2.5f};
inline const DragLimits TirePump{.tool = "TirePump",
                                 .following = DragFollowing::Direct,
                                 .topTrigger = 5.5f,
                                 .topValue = 2.5f,
                                 .bottomTrigger = -7,
                                 .bottomValue = -2,
                                 .endTopValue = 2.5f};
inline const DragLimits LeafBlower{.tool = "LeafBlower",
                                   .following = DragFollowing::Direct,
                                   .topTrigger = 5.5f,
                                   .topValue = 3.5f,
                                   .bottomTrigger = -7,
                                   .bottomValue = -3,
                                   .endTopValue = 3.5f};
// Followed minus their own offPos (the tool passes it to followSmoothed).
inline const DragLimits Shears{.tool = "Shears",
                               .following = DragFollowing::Smoothed,
                               .topTrigger = 3,
                               .topValue = 3,
                               .bottomTrigger = -9,
                               .bottomValue = -3,
                               .endTopValue = 3};
// Followed with no offset; also held between x -4.5 and 4.5.
inline const DragLimits GasPump{.tool = "GasPump",
                                .following = DragFollowing::Smoothed,
                                .topTrigger = 5.2f,
                                .topValue = 5.2f,
                                .bottomTrigger = -7,
                                .bottomValue = -1,
                                .endTopValue = 5.2f,
                                .limitsX = true,
                                .rightTrigger = 4.5f,
                                .rightValue = 4.5f,
                                .leftTrigger = -4.5f,
                                .leftValue = -4.5f};

// Every row, in the order above (for table-driven tests).
const std::array<const DragLimits*, 8>& all();
}  // namespace dragLimits

class DragTool : public engine::Component {
public:
    // The fields every drag tool has (a tool that lacks one leaves it alone).
    bool bEnableDrag = true;                // accepts drags; only the pumps and shears clear it
    bool bDrag = false;                     // a drag of this tool is in progress
    engine::Handle<engine::Animator> anim;  // the tool's own animator; none for some tools
    float x = 0, y = 0;                     // the pointer's last screen position, pixels
    engine::Vec3 diffPos{};                 // tool position minus the finger's world point; z 0

    static constexpr float kFollowDepth = 100;  // camera distance of the followed finger
    static constexpr float kSmoothRate = 5;     // k = frame time * kSmoothRate, clamped to 0..1

    const DragLimits& limits() const { return *limits_; }
    bool handlesPointer() const override { return true; }

protected:
    explicit DragTool(const DragLimits& limits) : limits_(&limits) {}
    DragTool(const DragTool&) = default;

    // diffPos := position - the pointer's world point at depth 0, with z 0.
    void takeDiffPos(const engine::PointerEvent& e);
    // Direct following, only while bEnableDrag and bDrag: stores x, y, puts
    // the tool at the finger's world point at depth 100 + diffPos, applies the
    // follow limits, then the tilt if the row has one. True if it moved.
    bool followDirect(const engine::PointerEvent& e);
    // Smoothed following (call every frame), only while bEnableDrag and bDrag:
    // stores x, y from the primary pointer; target := its world point at depth
    // 100 - offset; moves toward it by k; applies the follow limits.
    bool followSmoothed(engine::Vec3 offset = {});
    // The drag end move, only while bEnableDrag and bDrag: direct tools are
    // placed on the finger once more (no tilt); every tool then gets the end
    // limits. True if it applied.
    bool endMove(const engine::PointerEvent& e);
    // Puts the end limits on the current position (no move): what the
    // smoothed tools do at a drag end; endMove calls it for them.
    void applyEndLimits();

    // The help pointer stays hidden while the player works.
    static void pauseTutorial();
    // Tutorial.bPause := false and the idle countdown starts again from full.
    static void resumeTutorialCountdown();

    // The animator's bool if there is an animator.
    void setAnimBool(const char* name, bool value);
    // Sound slots of the sound service by name ("Sponge", "WheelBrush", ...).
    static void playSlot(const char* slot);
    static void stopSlot(const char* slot);

    // The main camera's world point of a screen point at a camera distance.
    engine::Vec3 screenToWorld(engine::Vec2 screen, float depth) const;
    // Where the tool works on screen: its origin, which the scene puts on
    // the part that cleans (the bristles, the cloth, the pad), wherever on
    // the tool the finger holds it.
    engine::Vec2 workingPointOnScreen() const;

private:
    void placeOnFinger(engine::Vec2 screen);
    const DragLimits* limits_;
};

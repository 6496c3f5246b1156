#pragma once
// A snapping list on the content of a scroll view: when a drag ends it
// centres the nearest element, the centred element is drawn larger, and two
// arrow buttons move one element per press. The content carries a grid
// layout whose children are the elements; its parent carries the scroll view.
#include <vector>

#include "platform/Component.h"
#include "platform/ui/Listeners.h"

namespace engine {
class GridLayout;
class RectTransform;
class ScrollView;
}  // namespace engine

class ScrollRectSnapController : public engine::Behaviour<ScrollRectSnapController> {
public:
    std::vector<float> snapPositions;  // content positions at which element k is centred
    float cellSizeX = 0, cellSizeY = 0;
    float spacing = 0;
    engine::Vec3 newLerpPosition;
    float lerpingSpeed = 0.2f;  // share of the remaining distance moved per frame
    float focusedElementScale = 1, unfocusedElementsScale = 0.7f;
    std::vector<engine::Handle<engine::Object>> listOfCharacters;
    bool horizontalList = true;
    engine::Handle<engine::Object> backwardButton, forwardButton;
    int currentCharacter = 0;
    // Reports the centred element (0-based) whenever it changes, and once at the start.
    engine::Listeners<int> onPageChanged;

    void awake() override;
    void update() override;
    // Centres an element at once, without the glide (clamped to the list).
    void ShowElement(int element);
    void BackwardButtonPressed();
    void ForwardButtonPressed();
    engine::Sequence ButtonPressed();
    const engine::MethodTable& methods() const override;

    bool isLerping() const { return lerping; }
    bool isButtonPressServed() const { return buttonPressed; }

private:
    // Snap index of the content's position, or -1 between the snap ranges.
    int matchingSnap() const;
    int elementOf(int snapIndex) const;
    void SetCurrentCharacter();
    void SetLerpPositionToClosestSnapPoint();
    float contentAxis() const;
    void scaleAround();
    void updateArrows();
    void setScale(int element, float s);
    void pressTo(int element);

    float currentCharCheckTemp = 0;  // half the pitch
    bool lerping = false;
    bool holdingRect = false;
    bool buttonPressed = false;
    int reportedPage_ = -1;
    engine::Handle<engine::ScrollView> scroll_;
    engine::Handle<engine::RectTransform> content_;
};

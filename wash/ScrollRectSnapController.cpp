/*
 * Makes a scroll view come to rest on one element, shown at its focused scale while its neighbours
 * shrink with distance. awake lays the children out in a single row or column and works out one
 * content position per element. Each update then finds the element that matches the content's
 * position, eases the content onto it once a swipe has slowed, and reports a change of page. The
 * arrow buttons and ShowElement set the same target and current element.
 */
#include "wash/ScrollRectSnapController.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

using engine::Vec2;
using engine::Vec3;

void ScrollRectSnapController::awake() {
    buttonPressed = lerping = false;
    currentCharacter = 0;
    content_ = getComponent<engine::RectTransform>();
    auto* grid = getComponent<engine::GridLayout>();
    engine::Object* parent = object().parent();
    if (parent) scroll_ = parent->getComponent<engine::ScrollView>();
    if (!content_ || !grid || !parent || !scroll_) {
        log().error("ScrollRectSnapController needs a grid layout on " + object().name() +
                    " and a scroll view on its parent");
        // update does nothing while the scroll view or the snap positions are missing, so an
        // incomplete setup leaves the list without snapping.
        return;
    }

    if (grid->cellSize == Vec2{0, 0}) {
        grid->cellSize = {cellSizeX, cellSizeY};
    } else {
        cellSizeX = grid->cellSize.x;
        cellSizeY = grid->cellSize.y;
    }
    // The view shows one element; a scroll view with a viewport of its own
    // keeps its wider rectangle, which takes the swipes.
    engine::RectTransform* view = scroll_->viewport.get();
    if (!view) view = parent->getComponent<engine::RectTransform>();
    if (view) view->setSize({cellSizeX, cellSizeY});

    scroll_->horizontal = horizontalList;
    scroll_->vertical = !horizontalList;
    const int along = horizontalList ? 0 : 1;
    if (grid->spacing == Vec2{0, 0}) {
        grid->spacing = horizontalList ? Vec2{spacing, 0} : Vec2{0, spacing};
    } else if ((horizontalList ? grid->spacing.x : grid->spacing.y) != 0) {
        spacing = horizontalList ? grid->spacing.x : grid->spacing.y;
    }
    grid->startAxis = horizontalList ? engine::GridAxis::Vertical : engine::GridAxis::Horizontal;
    grid->constraint = horizontalList ? engine::GridConstraint::FixedRowCount
                                      : engine::GridConstraint::FixedColumnCount;
    grid->constraintCount = 1;

    const float cell = along == 0 ? cellSizeX : cellSizeY;
    currentCharCheckTemp = (cell + spacing) * 0.5f;
    snapPositions.clear();
    listOfCharacters.clear();
    for (auto& child : object().children()) listOfCharacters.emplace_back(child.get());
    const int n = int(listOfCharacters.size());

    const float length = spacing * float(n - 1) + cell * float(n);
    Vec2 anchored = content_->anchoredPosition();
    if (horizontalList) {
        content_->setSize({length, cellSizeY});
        anchored.x = length - 2 * spacing;
    } else {
        content_->setSize({cellSizeX, length});
        anchored.y = -(length - 2 * spacing);
    }
    content_->setAnchoredPosition(anchored);
    // Snap positions fall from first to last and are symmetric about zero: three cells of 200 with
    // spacing 20 give a length of 640 and positions 220, 0 and -220.
    float p = length * 0.5f - cell * 0.5f;
    for (int k = 0; k < n; ++k) {
        snapPositions.push_back(p);
        p -= cell + spacing;
    }
    for (int k = 0; k < n; ++k) setScale(k, k == 0 ? focusedElementScale : unfocusedElementsScale);
}

float ScrollRectSnapController::contentAxis() const {
    const Vec3 p = transform().localPosition();
    return horizontalList ? p.x : p.y;
}

// Each window reaches half a pitch to both sides and 1 unit more below, so neighbours overlap and
// leave no gap; the lower index wins. With snaps 220 and 0 and a half pitch of 110, position 110
// gives index 0 and 109 gives index 1. Past the ends the result is -1 and callers keep the current
// page.
int ScrollRectSnapController::matchingSnap() const {
    const float position = contentAxis();
    for (int i = 0; i < int(snapPositions.size()); ++i) {
        const float at = snapPositions[i];
        if (at - currentCharCheckTemp - 1 < position && position <= at + currentCharCheckTemp)
            return i;
    }
    return -1;
}

// A vertical list runs the other way: of three elements, the snap with the highest y, index 0,
// belongs to element 2.
int ScrollRectSnapController::elementOf(int snapIndex) const {
    return horizontalList ? snapIndex : int(snapPositions.size()) - 1 - snapIndex;
}

void ScrollRectSnapController::SetCurrentCharacter() {
    if (int i = matchingSnap(); i >= 0) currentCharacter = elementOf(i);
}

void ScrollRectSnapController::SetLerpPositionToClosestSnapPoint() {
    const int i = matchingSnap();
    if (i < 0) return;
    newLerpPosition = horizontalList ? Vec3{snapPositions[i], 0, 0} : Vec3{0, snapPositions[i], 0};
    lerping = true;
    currentCharacter = elementOf(i);
}

void ScrollRectSnapController::setScale(int element, float s) {
    if (element < 0 || element >= int(listOfCharacters.size())) return;
    if (engine::Object* o = listOfCharacters[element].get())
        o->transform().setLocalScale({s, s, 1});
}

// Scale falls in a straight line from the focused value at the element's resting place to the
// unfocused one a pitch away: with 1 and 0.8, half a pitch off gives 0.9.
void ScrollRectSnapController::scaleAround() {
    const int n = int(snapPositions.size());
    if (currentCharacter < 0 || currentCharacter >= n) return;
    const float F = focusedElementScale, U = unfocusedElementsScale;
    const float pitch = 2 * currentCharCheckTemp;
    // The vertical case adds because the positions are symmetric: element k rests at
    // snapPositions[n - 1 - k], which equals -snapPositions[k].
    const float d = horizontalList ? snapPositions[currentCharacter] - contentAxis()
                                   : snapPositions[currentCharacter] + contentAxis();
    auto s = [&](float e) { return std::max(U, std::abs(std::abs(e) * (F - U) / pitch - F)); };
    setScale(currentCharacter, s(d));
    if (currentCharacter > 0) setScale(currentCharacter - 1, s(d + pitch));
    if (currentCharacter < n - 1) setScale(currentCharacter + 1, s(d - pitch));
}

namespace {
void setButtonState(engine::Object* o, bool active) {
    if (!o) return;
    if (auto* image = o->getComponent<engine::Image>())
        image->color = active ? engine::Color{1, 1, 1, 1} : engine::Color{1, 1, 1, 0.3f};
    if (auto* button = o->getComponent<engine::Button>()) button->interactable = active;
}
}  // namespace

// With snaps from 220 to -220 and spacing 20, a horizontal list's forward arrow works while x is
// above -210 and its backward one while x is below 210. A list of one has both off at rest.
void ScrollRectSnapController::updateArrows() {
    const int n = int(snapPositions.size());
    if (n == 0) return;
    const float x = contentAxis();
    const float first = snapPositions[0], last = snapPositions[n - 1];
    if (horizontalList) {
        setButtonState(forwardButton.get(), x > last + spacing * 0.5f);
        setButtonState(backwardButton.get(), x < first - spacing * 0.5f);
    } else {
        setButtonState(backwardButton.get(), x > last + spacing * 0.5f);
        setButtonState(forwardButton.get(), x < first - spacing * 0.5f);
    }
}

void ScrollRectSnapController::update() {
    if (!scroll_ || snapPositions.empty()) return;
    // Taken before the input is read, so the frame of release still counts as held and snapping is
    // first considered on the next one.
    const bool wasLerping = lerping, wasHolding = holdingRect;
    const engine::Input& input = engine().input();

    if ((input.pointerDown() || input.pointerHeld()) && !buttonPressed) {
        holdingRect = true;
        SetCurrentCharacter();
        // Making the present place the target ends a running ease in this same frame.
        newLerpPosition = transform().localPosition();
    }
    if (input.pointerUp()) holdingRect = false;

    const float speed = horizontalList ? scroll_->velocity.x : scroll_->velocity.y;
    if (!wasLerping && !wasHolding && std::abs(speed) < 100) {
        SetLerpPositionToClosestSnapPoint();
    } else {
        SetCurrentCharacter();
    }

    scaleAround();

    if (lerping) {
        const Vec3 at = transform().localPosition();
        // The share is per frame: at 0.2, a distance of 220 shrinks by 44 first and falls under 1
        // after 25 frames, when the content is put exactly on target.
        const float share = std::clamp(lerpingSpeed, 0.f, 1.f);
        transform().setLocalPosition(at + (newLerpPosition - at) * share);
        if ((newLerpPosition - transform().localPosition()).length() < 1) {
            transform().setLocalPosition(newLerpPosition);
            scroll_->velocity = {};
            lerping = false;
            // scaleAround reaches only the current element and its two neighbours, so others
            // passed in a quick swipe are reset here.
            for (int k = 0; k < int(listOfCharacters.size()); ++k)
                if (k != currentCharacter) setScale(k, unfocusedElementsScale);
        }
    }

    updateArrows();

    if (currentCharacter != reportedPage_) {
        reportedPage_ = currentCharacter;
        onPageChanged.invoke(currentCharacter);
    }
}

// The element must be a valid index, which both arrow handlers check. Until ButtonPressed clears
// it, buttonPressed shuts out further arrow presses and keeps new touches from cancelling the
// move.
void ScrollRectSnapController::pressTo(int element) {
    currentCharacter = element;
    buttonPressed = true;
    const Vec3 at = transform().localPosition();
    const int n = int(snapPositions.size());
    newLerpPosition = horizontalList ? Vec3{snapPositions[element], at.y, 0}
                                     : Vec3{at.x, snapPositions[n - 1 - element], 0};
    lerping = true;
    startSequence(ButtonPressed(), "ButtonPressed");
}

// Jumps without easing. The page event is not raised here; update raises it when it sees the
// change.
void ScrollRectSnapController::ShowElement(int element) {
    const int n = int(snapPositions.size());
    if (n == 0) return;
    currentCharacter = std::clamp(element, 0, n - 1);
    Vec3 at = transform().localPosition();
    (horizontalList ? at.x : at.y) =
        snapPositions[horizontalList ? currentCharacter : n - 1 - currentCharacter];
    transform().setLocalPosition(at);
    newLerpPosition = at;
    lerping = false;
    for (int k = 0; k < n; ++k)
        setScale(k, k == currentCharacter ? focusedElementScale : unfocusedElementsScale);
}

void ScrollRectSnapController::BackwardButtonPressed() {
    if (currentCharacter > 0 && !buttonPressed) pressTo(currentCharacter - 1);
}

void ScrollRectSnapController::ForwardButtonPressed() {
    if (currentCharacter < int(snapPositions.size()) - 1 && !buttonPressed)
        pressTo(currentCharacter + 1);
}

engine::Sequence ScrollRectSnapController::ButtonPressed() {
    co_await engine::Wait(0.4);
    buttonPressed = false;
}

const engine::MethodTable& ScrollRectSnapController::methods() const {
    static const auto table = engine::MethodTable::of<ScrollRectSnapController>({
        {"BackwardButtonPressed", &ScrollRectSnapController::BackwardButtonPressed},
        {"ForwardButtonPressed", &ScrollRectSnapController::ForwardButtonPressed},
        {"ButtonPressed", &ScrollRectSnapController::ButtonPressed},
    });
    return table;
}

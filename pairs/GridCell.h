#pragma once
// One card of the board: where it lies in the grid, which pair it shows, and
// whether that pair has been found. Its parts are a button, the base image,
// the "Blured" cover with its animator and the "Content" picture.
#include "platform/Component.h"

namespace engine {
class Animator;
class Button;
class Image;
}  // namespace engine

class GridCell : public engine::Behaviour<GridCell> {
public:
    int index = 0;             // position in reading order from 0
    int pairID = -1;           // index of its pair in the level's pairs; -1 for a blank cell
    bool alreadyUsed = false;  // matched

    // A tap on the card goes to the scene's UIEvents.
    void start() override;

    engine::Button* button() const;
    engine::Image* image() const;  // the base picture
    engine::Image* content() const;
    engine::Image* bluredImage() const;
    engine::Animator* blured() const;
};

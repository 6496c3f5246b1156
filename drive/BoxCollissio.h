#pragma once
// A crate on the drive's track that cracks and bursts when hit.
#include "drive/BreakableBox.h"

class BoxCollissio : public engine::Behaviour<BoxCollissio, BreakableBox> {};

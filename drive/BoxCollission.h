#pragma once
// A crate on the drive's track that cracks and bursts when hit, and makes
// the phone buzz when it bursts (unless "Vibration" says not to).
#include "drive/BreakableBox.h"

class BoxCollission : public engine::Behaviour<BoxCollission, BreakableBox> {
protected:
    void onBurst() override;
};

#pragma once
// An effect that takes itself away 5 s after it starts.
#include "platform/Component.h"

class DestoyeObj : public engine::Behaviour<DestoyeObj> {
public:
    void start() override;
};

#pragma once
// A holder that lives for the whole run: it keeps its object across scene loads.
#include "platform/Component.h"

class GlobalVariables : public engine::Behaviour<GlobalVariables> {
public:
    void awake() override { scene().keepAcrossLoads(object()); }
};

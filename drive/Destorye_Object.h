#pragma once
// Destroys its object a set time after it starts (a one-off effect cleans itself up).
#include "platform/Object.h"

class Destorye_Object : public engine::Behaviour<Destorye_Object> {
public:
    float DestoryeTime = 0;  // seconds

    void start() override;
    void CheckObjectDestoyr();
    const engine::MethodTable& methods() const override;
};

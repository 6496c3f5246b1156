#pragma once
// Places the chosen car in the bay, draws the tool set, drives the car in,
// changes bays and drives it out.
#include "platform/Engine.h"

class MoveVehicle : public engine::Behaviour<MoveVehicle> {
public:
    // Shared with the wash controller.
    inline static int wheelsCount = 2;
    inline static bool bMoveDown = false;
    inline static bool bTestDrive = false;
    inline static float MoveDownTime = 3;
    static void ResetStatics() {
        wheelsCount = 2;
        bMoveDown = false;
        bTestDrive = false;
        MoveDownTime = 3;
    }
};

#pragma once
// The car-selection screen: a carousel of cars, the coin display, and the
// crediting of the last wash's stars.
#include "platform/Engine.h"

class SelectCar : public engine::Behaviour<SelectCar> {
public:
    inline static engine::Handle<SelectCar> instance;
    inline static int ActiveItemNo = 0;    // chosen car, 1-based
    inline static int CollectedStars = 0;  // stars of the last finished wash
    inline static int TotalStars = 0;      // stars gathered in this run
    static void ResetStatics() {
        instance = nullptr;
        ActiveItemNo = 0;
        CollectedStars = 0;
        TotalStars = 0;
    }
};

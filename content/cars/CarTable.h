#pragma once
// The facts of each of the game's 22 cars, one row per car, index 0..21 (the
// car selection's car number minus one). Everything that treats one car
// unlike another reads it here: the wash's stager, the car models, the bay,
// the car selection, the water hose, and the hill drive's car templates.
// Plain data with no engine types, so any game folder may include it.
#include <array>
#include <cassert>
#include <optional>

namespace content::cars {

inline constexpr int kCarCount = 22;

enum class Kind { Car, Boat, Plane, Helicopter };

// How the stager fits the car holder to the car (its SetScale).
struct HolderFit {
    float scale;   // local scale of the holder, all three axes
    float childY;  // local y of the holder's first child (the car), canvas units
};

struct Car {
    const char* art;  // its art folder content/art/cars/<art>, and its assets' prefix
    Kind kind;        // the boat, the plane and the helicopter have no wheels to wash
    int wheelCount;   // wheels the wheel brush and the tyre pump work on: 0, 2 or 3
    bool large;       // the hose's large water sheet (1500 wide instead of 600)
    float scale;      // the model's local scale in the bay (the stager's VehicleScale)
    std::optional<HolderFit> holder;  // none: the holder keeps the scale the scene gave it
    float bayWidth;                   // how wide the bay draws the car, world units

    // The plane and the helicopter take off where the others drive.
    constexpr bool flies() const { return kind == Kind::Plane || kind == Kind::Helicopter; }
    constexpr bool hasWheels() const { return wheelCount > 0; }
};

// clang-format off
inline constexpr std::array<Car, kCarCount> kCars = {{
    // art     kind         wheels large  scale  holder: scale, childY  bayWidth
    {"car0",  Kind::Car,        2, false, 1.00f, HolderFit{1.70f, -10}, 7.6f},
    {"car1",  Kind::Car,        2, false, 1.20f, HolderFit{1.50f,   0}, 8.4f},
    {"car2",  Kind::Car,        2, false, 0.85f, HolderFit{2.20f,   5}, 8.6f},
    {"car3",  Kind::Car,        2, false, 1.10f, HolderFit{1.60f,   0}, 8.4f},
    {"car4",  Kind::Car,        2, false, 1.20f, HolderFit{0.95f,  20}, 8.0f},
    {"car5",  Kind::Car,        2, false, 1.35f, HolderFit{1.40f,  10}, 8.2f},
    {"car6",  Kind::Car,        2, false, 1.20f, HolderFit{1.80f,  10}, 8.2f},
    {"car7",  Kind::Car,        2, false, 1.40f, HolderFit{1.50f,  20}, 9.4f},
    {"car8",  Kind::Car,        3, false, 1.10f, HolderFit{1.60f,  50}, 9.6f},
    {"car9",  Kind::Car,        2, false, 1.10f, HolderFit{1.05f,  10}, 9.0f},
    {"car10", Kind::Car,        3, true,  1.00f, HolderFit{1.10f,  20}, 6.9f},
    {"car11", Kind::Car,        3, true,  1.10f, HolderFit{1.15f,   8}, 9.2f},
    {"car12", Kind::Car,        2, true,  1.15f, HolderFit{0.90f,  40}, 8.6f},
    {"car13", Kind::Car,        2, true,  1.00f, HolderFit{0.95f,  10}, 9.2f},
    {"car14", Kind::Car,        2, true,  1.20f, HolderFit{0.70f,   0}, 6.8f},
    {"car15", Kind::Boat,       0, true,  0.88f, HolderFit{1.00f, -20}, 9.0f},
    {"car16", Kind::Car,        2, true,  0.95f, HolderFit{1.10f,   0}, 9.2f},
    {"car17", Kind::Car,        2, true,  1.55f, HolderFit{0.60f,   0}, 10.0f},
    {"car18", Kind::Car,        2, true,  1.20f, HolderFit{0.80f, -10}, 8.4f},
    {"car19", Kind::Car,        3, true,  1.10f, std::nullopt,          9.8f},
    {"car20", Kind::Plane,      0, true,  1.10f, std::nullopt,          9.6f},
    {"car21", Kind::Helicopter, 0, true,  0.95f, std::nullopt,          9.0f},
}};
// clang-format on

// The car at index 0..21.
inline const Car& car(int index) {
    assert(index >= 0 && index < kCarCount && "car index out of 0..21");
    return kCars[size_t(index)];
}

// The car at an index that may be out of range (a car number not chosen yet): null then.
inline const Car* findCar(int index) {
    return index >= 0 && index < kCarCount ? &kCars[size_t(index)] : nullptr;
}

// One fact of every car, by index: column(&Car::wheelCount).
template <class T>
constexpr std::array<T, kCarCount> column(T Car::*field) {
    std::array<T, kCarCount> out{};
    for (int i = 0; i < kCarCount; ++i) out[size_t(i)] = kCars[size_t(i)].*field;
    return out;
}

}  // namespace content::cars

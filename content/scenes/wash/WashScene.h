#pragma once
// The parts of the "Gameplay" scene, each built by its own file: the bay with
// the car and the drive-out (Bay.cpp), the first tools (ToolsI.cpp) and the
// second tools (ToolsII.cpp). GameplayScene.cpp puts them together.
#include <array>

#include "platform/Engine.h"

class Gameplay;

namespace content::wash {

struct WashSceneParts {
    engine::Engine& e;
    Gameplay& gameplay;
    engine::Object& canvas;  // the world canvas of the buttons (sorting layer "UI")
    engine::Object& tools;   // "Tools"
    engine::Object& tools2;  // "Tools2"
    int car;                 // index of the car to wash (the chosen car number - 1)
    // The tool buttons, element i = the button of action i + 1 ("btnCleanLeaves" .. "btnFuel").
    std::array<engine::Object*, 11> buttons{};
};

// Sorting orders on the "Default" layer, back to front.
inline constexpr int kOrderBayBack = -100;
inline constexpr int kOrderCar = 0;
inline constexpr int kOrderBayFront = 10;
inline constexpr int kOrderTools = 20;

// Bays, lift, door, "VehicleHolder/CAR" with the vehicle stager and its car
// models, the test-drive background and scenery, gas pedal and speed meter.
// Sets the controller's btnGasPedal, SpeedMeter and TestDriveBG.
void buildBay(WashSceneParts& parts);
// "Tools/Sponge", "Tools/WheelBrush", the hose on "Tools2/WaterHose", the gun on
// "Tools2/Compressor", and "RotatingBrush2".
void buildToolsI(WashSceneParts& parts);
// "Tools/LeafBlower", "Tools/Shears", "Tools/CleaningCloth", "Tools/Polisher",
// "Tools/TirePump", "GasPump" and "FuelTank".
void buildToolsII(WashSceneParts& parts);

}  // namespace content::wash

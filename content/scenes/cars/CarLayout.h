#pragma once
// Where the parts of one car go, read from content/art/cars/carK/layout.json.
// The file is read from the source tree at scene build time (next to the
// fonts the app already reads from there), so an artist's new layout shows
// without a rebuild. Coordinates in the file are body.svg pixels, origin top
// left, y down; the accessors below give model units: origin at the body's
// centre, y up (canvas units = art pixels).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace content::cars {

struct CarLayout {
    engine::Vec2 size{800, 360};       // body.svg size in pixels
    std::vector<engine::Vec3> wheels;  // x, y, radius (pixels)
    engine::Vec2 fuelTank{};
    std::array<engine::Vec2, 5> dirt{};
    std::array<engine::Vec2, 5> stains{};
    std::array<engine::Vec2, 5> wax{};
    std::array<engine::Vec2, 5> leaves{};
    std::array<engine::Vec3, 5> branches{};  // x, y, angle (degrees counter-clockwise)
    engine::Rect bubbleArea{};               // x, y (top left), w, h in pixels
    std::optional<engine::Vec2> exhaust;
    std::optional<engine::Vec3> propeller;  // plane: hub x, y and blade length
    std::optional<engine::Vec3> rotor;      // helicopter: mast top x, y and half span

    // A file pixel point in model units.
    engine::Vec2 toModel(engine::Vec2 pixel) const {
        return {pixel.x - size.x * 0.5f, size.y * 0.5f - pixel.y};
    }
    engine::Vec2 toModel(engine::Vec3 pixel) const {
        return toModel(engine::Vec2{pixel.x, pixel.y});
    }

    // Every point of the layout (wheel centres, tank, patches, heaps,
    // branches, the bubble area's corners, exhaust, propeller, rotor) in pixels.
    std::vector<engine::Vec2> allPoints() const;

    // Reads a layout.json; on failure returns nothing and says why in error.
    static std::optional<CarLayout> read(const std::string& path, std::string* error = nullptr);
    // A plain layout for a car without art: an 800 x 360 body, wheels on its ground line.
    static CarLayout fallback(int wheelCount);

    // content/art/cars in the source tree (beside the fonts' folder), unless
    // a test has pointed it elsewhere (an empty string puts it back).
    static std::string artDir();
    static void overrideArtDir(std::string dir);
    // The art folder of car index in the source tree (content/art/cars/carK).
    static std::string folder(int index);
};

}  // namespace content::cars

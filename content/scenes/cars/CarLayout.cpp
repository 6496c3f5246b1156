/*
 * Loads and checks a car's layout file, supplies a built-in layout when there is none to use, and
 * works out where the art folders lie. Parsing is all or nothing: the small readers throw on a
 * malformed entry, and read() turns that into an empty result with a message. Values stay in file
 * pixels throughout, and toModel() converts them later.
 */
#include "content/scenes/cars/CarLayout.h"

#include "content/cars/CarTable.h"
#include "platform/Object.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace content::cars {

using engine::Vec2;
using engine::Vec3;
using nlohmann::json;

namespace {

// Entries past the second are ignored; a value that is not a number makes get() throw, which
// read() catches as well.
Vec2 point(const json& j) {
    if (!j.is_array() || j.size() < 2) throw std::runtime_error("expected [x, y]");
    return {j.at(0).get<float>(), j.at(1).get<float>()};
}

Vec3 triple(const json& j) {
    if (!j.is_array() || j.size() < 3) throw std::runtime_error("expected [x, y, z]");
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
}

// Exactly five entries are required because the model builder loops over five of each kind; a
// missing key throws from at().
template <class T, class F>
std::array<T, 5> five(const json& j, const char* key, F read) {
    const json& list = j.at(key);
    if (!list.is_array() || list.size() != 5)
        throw std::runtime_error(std::string(key) + " needs 5 entries");
    std::array<T, 5> out{};
    for (size_t i = 0; i < 5; ++i) out[i] = read(list[i]);
    return out;
}

}  // namespace

// Radii, angles and blade lengths are dropped, and the bubble area is given by two opposite
// corners. The points are not converted to model units.
std::vector<Vec2> CarLayout::allPoints() const {
    std::vector<Vec2> out;
    for (Vec3 w : wheels) out.push_back({w.x, w.y});
    out.push_back(fuelTank);
    for (const auto* list : {&dirt, &stains, &wax, &leaves})
        out.insert(out.end(), list->begin(), list->end());
    for (Vec3 b : branches) out.push_back({b.x, b.y});
    out.push_back({bubbleArea.x, bubbleArea.y});
    out.push_back({bubbleArea.x + bubbleArea.w, bubbleArea.y + bubbleArea.h});
    if (exhaust) out.push_back(*exhaust);
    if (propeller) out.push_back({propeller->x, propeller->y});
    if (rotor) out.push_back({rotor->x, rotor->y});
    return out;
}

std::optional<CarLayout> CarLayout::read(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return std::nullopt;
    }
    // Syntax errors, missing keys, wrong types and the checks below all throw types derived from
    // std::exception, so the one handler covers them and no half-filled layout gets out.
    try {
        const json j = json::parse(in);
        CarLayout l;
        l.size = point(j.at("size"));
        if (l.size.x <= 0 || l.size.y <= 0) throw std::runtime_error("size must be positive");
        // Any number of wheels is accepted here; findArt() compares the count with the car table.
        for (const json& w : j.at("wheels")) l.wheels.push_back(triple(w));
        l.fuelTank = point(j.at("fuelTank"));
        l.dirt = five<Vec2>(j, "dirt", point);
        l.stains = five<Vec2>(j, "stains", point);
        l.wax = five<Vec2>(j, "wax", point);
        l.leaves = five<Vec2>(j, "leaves", point);
        l.branches = five<Vec3>(j, "branches", triple);
        const json& area = j.at("bubbleArea");
        if (!area.is_array() || area.size() != 4)
            throw std::runtime_error("bubbleArea: [x, y, w, h]");
        l.bubbleArea = {area[0].get<float>(), area[1].get<float>(), area[2].get<float>(),
                        area[3].get<float>()};
        // These three may be absent and then stay empty, but one that is present and malformed
        // fails the whole file.
        if (j.contains("exhaust")) l.exhaust = point(j.at("exhaust"));
        if (j.contains("propeller")) l.propeller = triple(j.at("propeller"));
        if (j.contains("rotor")) l.rotor = triple(j.at("rotor"));
        return l;
    } catch (const std::exception& ex) {
        if (error) *error = path + ": " + ex.what();
        return std::nullopt;
    }
}

CarLayout CarLayout::fallback(int wheelCount) {
    CarLayout l;
    l.size = {800, 360};
    // The ground line is 16 pixels above the body's lower edge: 360 - 16 = 344, so wheels of
    // radius 62 have their centres at y = 282.
    const float ground = l.size.y - 16, r = 62;
    if (wheelCount >= 2) l.wheels = {{180, ground - r, r}, {630, ground - r, r}};
    // The third wheel goes between the other two, keeping the list ordered from rear to front,
    // which fitWheels() relies on when it adds an axle. Counts below 2 leave the list empty.
    if (wheelCount >= 3) l.wheels.insert(l.wheels.begin() + 1, {310, ground - r, r});
    l.fuelTank = {130, 190};
    l.dirt = {{{210, 220}, {340, 240}, {480, 230}, {610, 215}, {420, 160}}};
    l.stains = {{{260, 180}, {390, 205}, {530, 185}, {680, 230}, {160, 240}}};
    l.wax = {{{230, 195}, {360, 165}, {500, 215}, {630, 180}, {300, 245}}};
    l.leaves = {{{300, 86}, {420, 80}, {540, 84}, {700, 156}, {110, 150}}};
    l.branches = {{{40, 220, 15}, {765, 225, -20}, {250, 100, 10}, {560, 92, -10}, {400, 268, 0}}};
    l.bubbleArea = {140, 130, 540, 140};
    l.exhaust = Vec2{28, 282};
    return l;
}

namespace {
// A function-local static is built on first use, so it does not depend on the order in which
// globals are initialised.
std::string& artDirOverride() {
    static std::string dir;
    return dir;
}
}  // namespace

void CarLayout::overrideArtDir(std::string dir) {
    artDirOverride() = std::move(dir);
}

std::string CarLayout::artDir() {
    if (!artDirOverride().empty()) return artDirOverride();
    // The fonts are read from <source>/content/fonts; the car art sits beside them.
    std::filesystem::path fonts(CARWASH_FONT_DIR);
    // For "src/content/fonts/" the first parent_path() only strips the slash; the next one then
    // reaches "src/content", giving "src/content/art/cars".
    if (!fonts.has_filename()) fonts = fonts.parent_path();  // a trailing slash
    return (fonts.parent_path() / "art" / "cars").string();
}

// The index is passed on unchecked; buildCarModel() tests the range before it gets here.
std::string CarLayout::folder(int index) {
    return (std::filesystem::path(artDir()) / car(index).art).string();
}

}  // namespace content::cars

#pragma once
// The eleven actions of a wash. Every list of the wash names an action by its
// code, its number padded to two digits ("01" .. "11"); each action has the
// button that chooses it, belongs to the first bay or the second, and tells
// the help pointer what to show once it is chosen. Plain data: the tools and
// the help pointer include it without knowing the wash controller.
#include <array>
#include <cassert>
#include <string>

// Numbered as the codes are, in the order of the controller's star fields.
enum class WashAction {
    CleanLeaves = 1,
    CutBranches,
    CleanDirt,
    CleanStains,
    WheelBrush,
    Bubbles,
    RotatingBrush,
    WaxCar,
    PolishCar,
    InflateTires,
    Fuel,
};

struct WashActionRow {
    WashAction action;
    const char* code;           // "01" .. "11"
    const char* button;         // the tool button's object name
    int bay;                    // 1: the first bay ("01" .. "07"), 2: the second ("08" .. "11")
    const char* tutorialState;  // the help pointer's state while the action's tool is chosen
};

namespace washActions {

inline constexpr int kCount = 11;
// The controller's nextTool when the help points at "Next" instead of a tool button.
inline constexpr int kNext = 12;

inline constexpr std::array<WashActionRow, kCount> kTable = {{
    {WashAction::CleanLeaves, "01", "btnCleanLeaves", 1, "clean_leaves"},
    {WashAction::CutBranches, "02", "btnCutBranches", 1, "cut_branches"},
    {WashAction::CleanDirt, "03", "btnCleanDirt", 1, "clean_dirt"},
    {WashAction::CleanStains, "04", "btnCleanStains", 1, "clean_stains"},
    {WashAction::WheelBrush, "05", "btnWheelBrush", 1, "wheel_brush"},
    {WashAction::Bubbles, "06", "btnBubbles", 1, "bubbles"},
    {WashAction::RotatingBrush, "07", "btnRotatingBrush", 1, "rotating_brush"},
    {WashAction::WaxCar, "08", "btnWaxCar", 2, "wax_car"},
    {WashAction::PolishCar, "09", "btnPolishCar", 2, "polisher"},
    {WashAction::InflateTires, "10", "btnInflateTires", 2, "inflate_tires"},
    {WashAction::Fuel, "11", "btnFuel", 2, "fuel"},
}};

constexpr int number(WashAction action) {
    return int(action);
}

// The row of an action.
constexpr const WashActionRow& row(WashAction action) {
    return kTable[size_t(number(action) - 1)];
}
// The row of action number 1 .. 11.
inline const WashActionRow& row(int action) {
    assert(action >= 1 && action <= kCount && "an action number is 1 .. 11");
    return kTable[size_t(action - 1)];
}

// Any number padded to two digits: "01" .. "11" for the actions (the search
// for the next open action looks at "12" too, which no list holds).
inline std::string code(int action) {
    return (action < 10 ? "0" : "") + std::to_string(action);
}
inline std::string code(WashAction action) {
    return row(action).code;
}

// The button of action number 1 .. 11; "" for any other number.
inline const char* buttonName(int action) {
    return action >= 1 && action <= kCount ? row(action).button : "";
}

}  // namespace washActions

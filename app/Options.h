#pragma once
// The command line of the game.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::string dataDir;  // empty: the user's data folder
    std::string scene;    // empty: the game's first scene
    unsigned seed = 0;
    bool seedGiven = false;
    long long frames = -1;  // < 0: no limit
    double seconds = -1;    // game seconds, < 0: no limit
    double fixedDt = 1.0 / 60.0;
    std::string logFile;
    bool printPrefs = false;
    bool help = false;
    std::string screenshot;
    int width = 1920;
    int height = 1080;
    bool fullscreen = false;
    int car = -1;  // a car for the wash, skipping the selection
    bool autoplay = false;
    long long monkey = -1;  // random events to play, < 0: none
};

// Parses argv; on a bad flag returns nothing and sets error to one clear line.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
const char* usageText();

}  // namespace app

#pragma once
// Runs the game for a parsed command line; returns the process exit code.
#include "app/Options.h"

namespace app {

int run(const Options& options);
std::string defaultDataDir();

}  // namespace app

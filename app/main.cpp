/*
 * Hands the command line to parseOptions, then exits with 2 on a bad one, 0 after the help, or
 * app::run's own code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(app::usageText(), stdout);
        return 0;
    }
    return app::run(*options);
}

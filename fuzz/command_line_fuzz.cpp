// The command line's parser on any words (split at NUL bytes): a run it
// accepts has values a run can end with.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::string word;
    for (size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            args.push_back(std::move(word));
            word.clear();
        } else {
            word += char(data[i]);
        }
    }
    std::string error;
    auto o = app::parseOptions(args, error);
    if (!o) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();  // one line
        return 0;
    }
    if (!(o->fixedDt > 0 && float(o->fixedDt) > 0) || !std::isfinite(o->seconds)) std::abort();
    if (o->width < 64 || o->height < 64 || o->width > 7680 || o->height > 7680) std::abort();
    return 0;
}

// The stored dates (the reward calendar's last day, a pending reminder's due
// time) on any text: what reads is a real date that writes back as it read.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto when =
        engine::DateTime::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!when) return 0;
    if (when->month < 1 || when->month > 12 || when->day < 1 || when->day > 31) std::abort();
    if (engine::DateTime::parse(when->toText()) != when) std::abort();
    if (engine::DateTime::fromDayNumber(when->dayNumber()) != when->date()) std::abort();
    return 0;
}

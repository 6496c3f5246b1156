/*
 * Converts dates between calendar fields, day numbers and a fixed text form, leaving the calendar
 * rules to std::chrono. parse and toText share one layout, so a change to either must be made in
 * both.
 */
#include "platform/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
std::chrono::year_month_day civil(const DateTime& t) {
    return {std::chrono::year{t.year}, std::chrono::month{unsigned(t.month)},
            std::chrono::day{unsigned(t.day)}};
}
}  // namespace

DateTime DateTime::localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

DateTime DateTime::fromDayNumber(long long days) {
    const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{days}}};
    // The time fields keep their defaults of 0, which makes it midnight.
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    // Exactly the form toText writes: anything else is not a date we stored.
    constexpr std::string_view kForm = "00/00/0000 00:00:00";
    if (text.size() != kForm.size()) return std::nullopt;
    for (size_t i = 0; i < kForm.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A '0' in the form accepts any digit; other characters must match exactly.
        if (kForm[i] == '0' ? !digit : text[i] != kForm[i]) return std::nullopt;
    }
    auto number = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    // Year first, as the struct orders it: "05/14/2025" has its year at offset 6.
    const DateTime t{number(6, 4),  number(0, 2),  number(3, 2),
                     number(11, 2), number(14, 2), number(17, 2)};
    // ok() refuses dates such as 02/30; the time needs its own limits.
    if (!civil(t).ok() || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    return t;
}

std::string DateTime::toText() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour, minute,
                  second);
    return buf;
}

long long DateTime::dayNumber() const {
    // The date must be a real one. 1970-01-02 gives 1.
    return std::chrono::sys_days{civil(*this)}.time_since_epoch().count();
}

}  // namespace engine

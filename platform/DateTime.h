#pragma once
// A local calendar date and time of day, as the game stores it in its
// preferences ("05/14/2025 13:45:09": month/day/year, then 24-hour time),
// and whole-day arithmetic on the date. Only calendars use it; game time
// comes from the engine's clock.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    // The local date and time now, from the system clock.
    static DateTime localNow();
    // Midnight of the day that lies `days` after 1970-01-01.
    static DateTime fromDayNumber(long long days);
    // The stored text form back, or none when it is not one (or names no real date or time).
    static std::optional<DateTime> parse(std::string_view text);

    std::string toText() const;
    // Days since 1970-01-01 of the calendar date; the time of day is ignored.
    long long dayNumber() const;
    // The same day at 00:00.
    DateTime date() const { return {year, month, day}; }
    bool operator==(const DateTime&) const = default;
};

}  // namespace engine

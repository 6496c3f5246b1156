// The stored form of a local date-time: written and read back exactly,
// anything else refused, and whole days counted across months and years.
#include "platform/DateTime.h"

#include <gtest/gtest.h>

using engine::DateTime;

TEST(DateTime, TextRoundTripsAndOnlyItsOwnFormIsRead) {
    const DateTime t{2024, 2, 29, 23, 5, 9};
    EXPECT_EQ(t.toText(), "02/29/2024 23:05:09");
    EXPECT_EQ(DateTime::parse(t.toText()), t);
    for (const char* bad :
         {"", "garbage", "13/01/2024 10:00:00", "02/30/2024 10:00:00", "02/29/2023 10:00:00",
          "01/01/2024 24:00:00", "1/1/2024 10:00:00", "01/01/2024 10:00:00 PM",
          "01-01-2024 10:00:00", "01/01/2024T10:00:00", "0a/01/2024 10:00:00"})
        EXPECT_FALSE(DateTime::parse(bad).has_value()) << bad;
}

TEST(DateTime, DayNumbersCountWholeDays) {
    EXPECT_EQ((DateTime{1970, 1, 1}.dayNumber()), 0);
    EXPECT_EQ((DateTime{2024, 3, 1, 0, 0, 1}.dayNumber() - DateTime{2024, 2, 28, 23}.dayNumber()),
              2);
    EXPECT_EQ((DateTime{2025, 1, 1}.dayNumber() - DateTime{2024, 12, 31, 12}.dayNumber()), 1);
    const DateTime day = DateTime::fromDayNumber(DateTime{2024, 12, 31}.dayNumber() + 1);
    EXPECT_EQ(day, (DateTime{2025, 1, 1}));
    EXPECT_EQ((DateTime{2025, 1, 1, 8, 30}.date()), (DateTime{2025, 1, 1}));
}

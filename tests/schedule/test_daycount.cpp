#include "schedule/daycount.h"

#include "common/testutil.h"

#include <gtest/gtest.h>

namespace {

using testutil::at;

struct Case
{
    const char *name;
    DateTime now, target;
    qint64 withToday;
};

const Case kCases[] = {
    // The school's count is one more than whole days where the target's time
    // of day is already past today, and turns over at midnight.
    {"TargetAtMidnight", at(2026, 10, 1, 15, 0), at(2027, 6, 7), 249},
    {"TargetMorningSeenAfternoon", at(2026, 10, 1, 15, 0), at(2027, 6, 7, 9, 0), 249},
    {"TargetMorningSeenEarly", at(2026, 10, 1, 7, 0), at(2027, 6, 7, 9, 0), 249},
    {"JustBeforeMidnight", at(2027, 6, 5, 23, 59, 59), at(2027, 6, 7, 9, 0), 2},
    {"JustAfterMidnight", at(2027, 6, 6, 0, 0, 0), at(2027, 6, 7, 9, 0), 1},
    {"TargetTodayAhead", at(2027, 6, 7, 8, 0), at(2027, 6, 7, 9, 0), 0},
    {"TargetTodayPassed", at(2027, 6, 7, 10, 0), at(2027, 6, 7, 9, 0), 0},
    {"TargetYesterday", at(2027, 6, 8, 8, 0), at(2027, 6, 7, 9, 0), 1},
    {"TargetLongAgo", at(2027, 6, 7, 8, 0), at(2026, 6, 7, 9, 0), 365},
};

// Names the case in ctest's list instead of its bytes.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

class DayCount : public ::testing::TestWithParam<Case>
{
};

TEST_P(DayCount, CountsCalendarDays)
{
    EXPECT_EQ(dayCountWithToday(GetParam().now, GetParam().target), GetParam().withToday);
}

INSTANTIATE_TEST_SUITE_P(Schedule, DayCount, ::testing::ValuesIn(kCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DayCount, OneMoreThanTheDifferenceWhereTheSchoolSaysSo)
{
    const DateTime now = at(2026, 10, 1, 15, 0), target = at(2027, 6, 7);
    // Whole days of the difference, as the day-only format shows them.
    EXPECT_EQ(static_cast<qint64>(target - now), 248);
    EXPECT_EQ(dayCountWithToday(now, target), 249);
}

} // namespace

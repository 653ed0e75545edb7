/*
 * Tests the day-number date-time: a double whose integer part counts days from 1899-12-30 and
 * whose fraction is the time of day, where a negative value keeps its fraction as a positive time.
 * The tests cover encoding and decoding, millisecond rounding, clamping, rejecting bad fields,
 * week days and joining one value's date with another's time. They also cover conversion between
 * UTC milliseconds and local wall-clock values under a chosen TZ, including daylight-saving gaps
 * and repeats. Zone tests go through the LocalTimeZone fixture, which sets TZ per case and
 * restores it.
 */
#include "platform/datetime.h"

#include <gtest/gtest.h>

#include "common/testutil.h"

#include <QDateTime>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace {

// Time fields default to zero, so civil(y, m, d) is midnight.
CivilDateTime civil(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return CivilDateTime {y, mo, d, h, mi, s, ms};
}

// A fixed-width text form, so that comparisons through it print every field readably when they
// fail.
std::string show(const CivilDateTime &c)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", c.year, c.month, c.day,
        c.hour, c.minute, c.second, c.msec);
    return buf;
}

// The Gregorian rule: 1900 is a common year, while 2000 and 4 are leap years.
bool isLeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Walks the calendar by hand, independently of the day-number arithmetic.
void nextDay(CivilDateTime &c)
{
    // A calendar step written independently of the day-number arithmetic, so both cannot share the
    // same mistake.
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int length = c.month == 2 && isLeapYear(c.year) ? 29 : lengths[c.month - 1];
    if (++c.day > length) {
        c.day = 1;
        if (++c.month > 12) {
            c.month = 1;
            ++c.year;
        }
    }
}

// Walks all 3,652,059 days from 0001-01-01 to 9999-12-31 and checks encoding, decoding and week
// day against a running counter. It stops after five failures to keep the output short. The final
// check shows the walk ended exactly at the last valid day.
TEST(DateTimeCalendar, EveryDayFromYear1To9999ConvertsBothWays)
{
    CivilDateTime c = civil(1, 1, 1);
    double expectedDay = kMinDateTimeDay;
    int expectedWeekDay = 1; // 0001-01-01 was a Monday
    int failures = 0;
    while (c.year <= 9999 && failures < 5) {
        const std::optional<DateTime> v = encodeDateTime(c);
        // A missing value, a wrong day number, a lossy round trip or a wrong week day each count
        // as one failure.
        if (!v || *v != expectedDay || decodeDateTime(*v) != c || weekDay(*v) != expectedWeekDay) {
            ADD_FAILURE() << show(c) << " encoded " << (v ? *v : NAN) << " expected "
                          << expectedDay;
            ++failures;
        }
        nextDay(c);
        expectedDay += 1;
        expectedWeekDay = (expectedWeekDay + 1) % 7;
    }
    EXPECT_EQ(expectedDay, kMaxDateTimeDay + 1);
}

struct KnownValue
{
    CivilDateTime civil;
    double value;
};

class DateTimeKnownValues : public testing::TestWithParam<KnownValue>
{
};

TEST_P(DateTimeKnownValues, EncodeAndDecode)
{
    const KnownValue &k = GetParam();
    const std::optional<DateTime> v = encodeDateTime(k.civil);
    ASSERT_TRUE(v.has_value());
    EXPECT_NEAR(*v, k.value, 1e-9);
    EXPECT_EQ(show(decodeDateTime(k.value)), show(k.civil));
}

// Example of the time fraction: 2010-05-01 09:30 is day 40299 plus 9.5/24 ≈ 0.395833. Before the
// origin, 1899-12-29 06:00 is -1.25: the integer part -1 names the day and 0.25 is the time, not
// -1 + 0.25.
INSTANTIATE_TEST_SUITE_P(Table, DateTimeKnownValues,
    testing::Values(KnownValue {civil(1899, 12, 30), 0.0}, KnownValue {civil(1899, 12, 31), 1.0},
        KnownValue {civil(1900, 1, 1), 2.0}, KnownValue {civil(1970, 1, 1), 25569.0},
        KnownValue {civil(2000, 1, 1), 36526.0}, KnownValue {civil(1, 1, 1), -693593.0},
        KnownValue {civil(9999, 12, 31), 2958465.0},
        KnownValue {civil(2010, 5, 1, 9, 30), 40299.0 + 9.5 / 24},
        KnownValue {civil(1899, 12, 30, 12), 0.5},
        // Before the origin the fraction's absolute value is the time.
        KnownValue {civil(1899, 12, 29, 6), -1.25}, KnownValue {civil(1899, 12, 29, 18), -1.75},
        KnownValue {civil(1800, 1, 1, 0, 0, 1), -36522.0 - 1.0 / 86400},
        KnownValue {civil(9999, 12, 31, 23, 59, 59, 999), 2958465.0 + 86399.999 / 86400}));

TEST(DateTimeDecode, NegativeValueBetweenMinusOneAndZeroIsTheOriginDay)
{
    // The integer part (0) names the day even though the value is negative.
    EXPECT_EQ(show(decodeDateTime(-0.5)), show(civil(1899, 12, 30, 12)));
    // -0.25 likewise gives 06:00 on the origin day.
    EXPECT_EQ(show(decodeDateTime(-0.25)), show(civil(1899, 12, 30, 6)));
}

struct RoundingCase
{
    double value;
    CivilDateTime expected;
};

class DateTimeRounding : public testing::TestWithParam<RoundingCase>
{
};

TEST_P(DateTimeRounding, DecodesToTheNearestMillisecond)
{
    EXPECT_EQ(show(decodeDateTime(GetParam().value)), show(GetParam().expected));
}

// Worked cases: 59.9994 s is 59999.4 ms and rounds down to 59.999. 59.9999996 s rounds up into the
// next minute. 0.0099996 s is 9.9996 ms and gives 10 ms. -1.9999999999 is 1899-12-29 a hair before
// midnight, so it rounds to 1899-12-30.
INSTANTIATE_TEST_SUITE_P(Table, DateTimeRounding,
    testing::Values(
        // 0.1 s steps summed in floating point land just below the second.
        RoundingCase {40299.0 + 10 * (0.1 / 86400), civil(2010, 5, 1, 0, 0, 1)},
        RoundingCase {40299.0 + 0.9999999999, civil(2010, 5, 2)},
        RoundingCase {40299.0 + (59.9999996 / 86400), civil(2010, 5, 1, 0, 1)},
        RoundingCase {40299.0 + (59.9994 / 86400), civil(2010, 5, 1, 0, 0, 59, 999)},
        // Rounding up over midnight before the origin goes to the next calendar day.
        RoundingCase {-1.9999999999, civil(1899, 12, 30)},
        RoundingCase {-0.9999999999, civil(1899, 12, 31)},
        RoundingCase {0.0099996 / 86400, civil(1899, 12, 30, 0, 0, 0, 10)}));

// The first loop covers every second of a leap day, with the millisecond field varied as sec %
// 1000. The second loop covers every millisecond at years 1, 1899 (a negative value) and 9999,
// where the large magnitude leaves the least precision.
TEST(DateTimeDecode, EveryMillisecondOfASecondAndEverySecondOfADayRoundTrip)
{
    int failures = 0;
    for (int sec = 0; sec < 86400 && failures < 5; ++sec) {
        const CivilDateTime c = civil(2024, 2, 29, sec / 3600, sec / 60 % 60, sec % 60, sec % 1000);
        // The dereference is sound because every field built here is in range.
        if (decodeDateTime(*encodeDateTime(c)) != c) {
            ADD_FAILURE() << show(c);
            ++failures;
        }
    }
    for (int ms = 0; ms < 1000; ++ms) {
        for (const int year : {1, 1899, 9999}) {
            const CivilDateTime c = civil(year, 6, 15, 23, 59, 59, ms);
            EXPECT_EQ(show(decodeDateTime(*encodeDateTime(c))), show(c));
        }
    }
}

// A day holds 864,000 tenths. Each must decode to exactly tenth × 100 ms, so no float error may
// show as 59.999. ASSERT stops at the first miss rather than flooding the output.
TEST(DateTimeDecode, TenthsOfASecondNeverShowAsFiftyNinePointNine)
{
    // Values built from tenths of a second, as a clock reading carries them,
    // whose float error falls either side of the exact millisecond.
    const DateTime day = *encodeDateTime(2024, 1, 1);
    for (int tenth = 0; tenth < 864000; ++tenth) {
        const CivilDateTime c = decodeDateTime(day + tenth * (0.1 / 86400));
        const int ms = ((c.hour * 60 + c.minute) * 60 + c.second) * 1000 + c.msec;
        ASSERT_EQ(ms, tenth * 100) << show(c);
    }
}

// NaN gives the origin, and anything beyond the range gives the first or last millisecond. max +
// 0.9999999999 clamps rather than rounding into year 10000. min - 0.5 is noon on 0001-01-01,
// because the negative fraction is read as the time.
TEST(DateTimeDecode, OutOfRangeValuesAreClamped)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(show(decodeDateTime(std::nan(""))), show(civil(1899, 12, 30)));
    EXPECT_EQ(show(decodeDateTime(1e300)), show(civil(9999, 12, 31, 23, 59, 59, 999)));
    EXPECT_EQ(show(decodeDateTime(inf)), show(civil(9999, 12, 31, 23, 59, 59, 999)));
    EXPECT_EQ(show(decodeDateTime(-1e300)), show(civil(1, 1, 1)));
    EXPECT_EQ(show(decodeDateTime(-inf)), show(civil(1, 1, 1)));
    EXPECT_EQ(show(decodeDateTime(kMaxDateTimeDay + 0.9999999999)),
        show(civil(9999, 12, 31, 23, 59, 59, 999)));
    EXPECT_EQ(show(decodeDateTime(kMinDateTimeDay - 0.5)), show(civil(1, 1, 1, 12)));
}

struct InvalidCase
{
    const char *what;
    CivilDateTime civil;
};

class DateTimeEncodeRejects : public testing::TestWithParam<InvalidCase>
{
};

TEST_P(DateTimeEncodeRejects, FieldOutOfRange)
{
    // Every field is checked, including day against month length and leap year.
    EXPECT_FALSE(encodeDateTime(GetParam().civil).has_value()) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Table, DateTimeEncodeRejects,
    testing::Values(InvalidCase {"year 0", civil(0, 1, 1)},
        InvalidCase {"year 10000", civil(10000, 1, 1)}, InvalidCase {"month 0", civil(2024, 0, 1)},
        InvalidCase {"month 13", civil(2024, 13, 1)}, InvalidCase {"day 0", civil(2024, 1, 0)},
        InvalidCase {"31 April", civil(2024, 4, 31)},
        InvalidCase {"29 February, common year", civil(2023, 2, 29)},
        InvalidCase {"29 February 1900", civil(1900, 2, 29)},
        InvalidCase {"hour 24", civil(2024, 1, 1, 24)},
        InvalidCase {"minute 60", civil(2024, 1, 1, 0, 60)},
        InvalidCase {"second 60", civil(2024, 1, 1, 0, 0, 60)},
        InvalidCase {"msec 1000", civil(2024, 1, 1, 0, 0, 0, 1000)},
        InvalidCase {"negative hour", civil(2024, 1, 1, -1)}));

TEST(DateTimeEncode, LeapDaysThatExist)
{
    EXPECT_TRUE(encodeDateTime(2000, 2, 29).has_value());
    EXPECT_TRUE(encodeDateTime(2024, 2, 29).has_value());
    // Year 4 is divisible by 4 and not by 100, so its 29 February exists.
    EXPECT_TRUE(encodeDateTime(4, 2, 29).has_value());
}

struct WeekDayCase
{
    double value;
    int weekDay; // 0 = Sunday
};

class DateTimeWeekDay : public testing::TestWithParam<WeekDayCase>
{
};

TEST_P(DateTimeWeekDay, SundayFirst)
{
    // The week day follows the integer part only. 0.99 and -0.5 both fall on the Saturday
    // 1899-12-30, and -1.25 falls on Friday 1899-12-29.
    EXPECT_EQ(weekDay(GetParam().value), GetParam().weekDay) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Table, DateTimeWeekDay,
    testing::Values(WeekDayCase {0.0, 6}, // 1899-12-30 Saturday
        WeekDayCase {0.99, 6}, // still that Saturday
        WeekDayCase {-0.5, 6}, // 1899-12-30 12:00
        WeekDayCase {-1.25, 5}, // 1899-12-29 Friday
        WeekDayCase {1.0, 0}, // Sunday
        WeekDayCase {45358.9, 4}, // 2024-03-07 Thursday
        WeekDayCase {46003.0, 5}, // 2025-12-12 Friday
        WeekDayCase {-693593.0, 1}, // 0001-01-01 Monday
        WeekDayCase {2958465.5, 5})); // 9999-12-31 Friday

TEST(DateTimeCompose, DateOfOneTimeOfTheOther)
{
    // The result takes the date from the first value and the time from the second. The second
    // example checks the same before the origin, where the date value is negative.
    const DateTime date = *encodeDateTime(2024, 3, 7, 23, 1, 2, 3);
    const DateTime time = *encodeDateTime(1999, 1, 1, 9, 30, 15, 250);
    EXPECT_EQ(
        show(decodeDateTime(composeDateTime(date, time))), show(civil(2024, 3, 7, 9, 30, 15, 250)));
    const DateTime old = *encodeDateTime(1800, 1, 1);
    EXPECT_EQ(
        show(decodeDateTime(composeDateTime(old, time))), show(civil(1800, 1, 1, 9, 30, 15, 250)));
}

// Sets TZ for one test and puts the previous value back afterwards.
class LocalTimeZone : public testing::Test
{
protected:
    static void useZone(const char *zone) { testutil::ScopedTimeZone::use(zone); }

private:
    testutil::ScopedTimeZone m_zone;
};

struct OffsetCase
{
    const char *zone;
    CivilDateTime at;
    int offset;
};

// Lets gtest name the zone and time of a failing parameter instead of dumping raw bytes.
void PrintTo(const OffsetCase &c, std::ostream *os)
{
    *os << c.zone << " " << show(c.at);
}

class UtcOffsetAt : public LocalTimeZone, public testing::WithParamInterface<OffsetCase>
{
};

TEST_P(UtcOffsetAt, FollowsTheZonesDaylightSaving)
{
    const OffsetCase &c = GetParam();
    useZone(c.zone);
    // The local time is encoded first and then asked for its offset, so gaps and repeats are
    // decided by wall-clock time.
    EXPECT_EQ(utcOffsetAt(*encodeDateTime(c.at)), c.offset);
}

// Lord Howe's daylight saving is 30 minutes; the 20-second zone stands for a
// historic local mean time. Both as POSIX rules, so no zone database is needed.
constexpr const char *kLordHowe = "LHST-10:30LHDT-11,M10.1.0,M4.1.0";
// POSIX rule: standard time is UTC+20 s and daylight time UTC+30 min, switching on the second
// Sunday of March and the first Sunday of November at the default 02:00. The spring gap is
// therefore 29 min 40 s, and the autumn repeat is just as long.
constexpr const char *kTwentySeconds = "LMT-0:00:20DST-0:30,M3.2.0,M11.1.0";

INSTANTIATE_TEST_SUITE_P(Table, UtcOffsetAt,
    testing::Values(OffsetCase {"UTC", civil(2024, 7, 1, 12), 0},
        // Clocks go forward at 02:00 on the last Sunday of March ...
        OffsetCase {"Europe/Berlin", civil(2024, 3, 31, 1), 3600},
        OffsetCase {"Europe/Berlin", civil(2024, 3, 31, 4), 7200},
        // ... and back at 03:00 on the last Sunday of October.
        OffsetCase {"Europe/Berlin", civil(2024, 10, 27, 1), 7200},
        OffsetCase {"Europe/Berlin", civil(2024, 10, 27, 4), 3600},
        OffsetCase {"America/New_York", civil(2024, 3, 10, 1), -5 * 3600},
        OffsetCase {"America/New_York", civil(2024, 3, 10, 4), -4 * 3600},
        OffsetCase {"America/New_York", civil(2024, 11, 3, 4), -5 * 3600},
        // A skipped local time takes the offset from before the gap ...
        OffsetCase {"America/New_York", civil(2027, 3, 14, 2, 30), -5 * 3600},
        OffsetCase {"America/New_York", civil(2027, 3, 14, 2), -5 * 3600},
        OffsetCase {"America/New_York", civil(2027, 3, 14, 3), -4 * 3600},
        OffsetCase {"Europe/Berlin", civil(2027, 3, 28, 2), 3600},
        OffsetCase {"Europe/Berlin", civil(2027, 3, 28, 2, 59, 59, 999), 3600},
        OffsetCase {"Australia/Lord_Howe", civil(2026, 10, 4, 2, 15), 37800},
        OffsetCase {kLordHowe, civil(2026, 10, 4, 2, 29, 59), 37800},
        OffsetCase {kTwentySeconds, civil(2027, 3, 14, 2, 10), 20},
        // ... and a repeated one is its first pass.
        OffsetCase {"America/New_York", civil(2027, 11, 7, 1, 30), -4 * 3600},
        OffsetCase {"Europe/Berlin", civil(2027, 10, 31, 2, 30), 7200},
        OffsetCase {"Australia/Lord_Howe", civil(2027, 4, 4, 1, 45), 39600},
        OffsetCase {kTwentySeconds, civil(2027, 11, 7, 1, 45), 1800},
        OffsetCase {kTwentySeconds, civil(2027, 11, 7, 2, 10), 20}));

// The instant of a UTC date and time, in milliseconds.
UtcMs utc(const CivilDateTime &c)
{
    // Built through QDateTime in UTC, so instants before 1970 come out as negative milliseconds.
    return QDateTime(
        QDate(c.year, c.month, c.day), QTime(c.hour, c.minute, c.second, c.msec), Qt::UTC)
        .toMSecsSinceEpoch();
}

struct InstantCase
{
    const char *zone;
    CivilDateTime utc, local;
    int offset;
};

void PrintTo(const InstantCase &c, std::ostream *os)
{
    *os << c.zone << " " << show(c.utc) << " UTC";
}

class LocalAtInstant : public LocalTimeZone, public testing::WithParamInterface<InstantCase>
{
};

TEST_P(LocalAtInstant, GivesTheWallClockAndOffset)
{
    const InstantCase &c = GetParam();
    useZone(c.zone);
    // The case is checked four ways: the decoded wall clock, agreement with encoding that wall
    // clock directly, the offset, and localFromUtc giving the same value as localAt.
    const LocalInstant l = localAt(utc(c.utc));
    EXPECT_EQ(show(decodeDateTime(l.value)), show(c.local));
    EXPECT_EQ(l.value, *encodeDateTime(c.local)) << "the same value as the calendar gives";
    EXPECT_EQ(l.utcOffset, c.offset);
    EXPECT_EQ(localFromUtc(utc(c.utc)), l.value);
}

// Both passes of New York's repeated 1:30 on 2027-11-7, a second either side
// of its jumps, and instants before 1970 and near the calendar's ends.
INSTANTIATE_TEST_SUITE_P(Table, LocalAtInstant,
    testing::Values(InstantCase {"America/New_York", civil(2027, 11, 7, 5, 30),
                        civil(2027, 11, 7, 1, 30), -4 * 3600},
        InstantCase {
            "America/New_York", civil(2027, 11, 7, 6, 30), civil(2027, 11, 7, 1, 30), -5 * 3600},
        InstantCase {"America/New_York", civil(2027, 3, 14, 6, 59, 59, 999),
            civil(2027, 3, 14, 1, 59, 59, 999), -5 * 3600},
        InstantCase {"America/New_York", civil(2027, 3, 14, 7), civil(2027, 3, 14, 3), -4 * 3600},
        InstantCase {kTwentySeconds, civil(2027, 1, 1, 23, 59, 40), civil(2027, 1, 2), 20},
        InstantCase {"UTC", civil(1899, 12, 29, 6), civil(1899, 12, 29, 6), 0},
        InstantCase {"UTC", civil(1, 1, 1), civil(1, 1, 1), 0},
        InstantCase {
            "UTC", civil(9999, 12, 31, 23, 59, 59, 999), civil(9999, 12, 31, 23, 59, 59, 999), 0}));

// Local to UTC and back returns the same wall clock, except inside a gap, where the time moves
// forward by the gap's length. New York 02:30 becomes 03:30. Lord Howe 02:10 becomes 02:40. In the
// 20-second zone, 02:00:01 becomes 02:29:41. A repeated 01:30 comes back unchanged, as its first
// pass.
TEST_F(LocalTimeZone, LocalTimesRoundTripExceptSkippedOnes)
{
    struct Case
    {
        const char *zone;
        CivilDateTime local, readAs;
    };
    const Case cases[] = {
        {"Europe/Berlin", civil(2024, 7, 1, 12, 0, 0, 5), civil(2024, 7, 1, 12, 0, 0, 5)},
        {"America/New_York", civil(2027, 3, 14, 1, 59, 59), civil(2027, 3, 14, 1, 59, 59)},
        {"America/New_York", civil(2027, 3, 14, 2, 30), civil(2027, 3, 14, 3, 30)},
        {"Europe/Berlin", civil(2027, 3, 28, 2, 59, 59), civil(2027, 3, 28, 3, 59, 59)},
        {"Australia/Lord_Howe", civil(2026, 10, 4, 2, 10), civil(2026, 10, 4, 2, 40)},
        {kTwentySeconds, civil(2027, 3, 14, 2, 0, 1), civil(2027, 3, 14, 2, 29, 41)},
        {"America/New_York", civil(2027, 11, 7, 1, 30), civil(2027, 11, 7, 1, 30)},
        {"UTC", civil(1, 1, 1), civil(1, 1, 1)},
        {"UTC", civil(1899, 12, 29, 6), civil(1899, 12, 29, 6)},
    };
    for (const Case &c : cases) {
        useZone(c.zone);
        EXPECT_EQ(show(decodeDateTime(localFromUtc(utcFromLocal(*encodeDateTime(c.local))))),
            show(c.readAs))
            << c.zone << " " << show(c.local);
    }
}

TEST(DateTimeNow, IsTheLocalTimeOfTheSystemClock)
{
    // nowLocal is bracketed between two system readings converted the same way, so a wrong zone or
    // clock falls outside the bracket.
    const DateTime before = localFromUtc(systemNow());
    const DateTime now = nowLocal();
    const DateTime after = localFromUtc(systemNow());
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

TEST(DateTimeNow, AnEmptySourceIsTheSystemClock)
{
    // A given source is called as it is, while an empty one falls back to the system clock,
    // checked by bracketing its reading.
    EXPECT_EQ(timeSourceOrSystem([] { return UtcMs(42); })(), 42);
    const UtcMs before = systemNow();
    const UtcMs now = timeSourceOrSystem({})();
    EXPECT_GE(now, before);
    EXPECT_LE(now, systemNow());
}

} // namespace

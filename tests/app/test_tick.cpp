// The pure rules of the once-a-second update: difference formats, weekday
// names, when the date is redrawn and how the next tick is timed.
#include "app/tick.h"

#include <gtest/gtest.h>

#include "common/testutil.h"

#include <optional>

namespace {

using testutil::at;

// A fixed "now" with a fraction, so float products land where a clock puts them.
const DateTime kNow = at(2024, 3, 7, 9, 5, 3, 0);

DateTime secondsFrom(DateTime base, double seconds)
{
    return base + seconds / 86400.0;
}

// The count with no change of the clocks between now and the target.
qint64 plainTotal(DateTime now, DateTime target)
{
    return diffTotalSeconds(now, target, 0, 0);
}

struct DiffCase
{
    double targetAhead; // seconds from now to the target; negative: target passed
    int format;
    std::optional<QString> text;
};

void PrintTo(const DiffCase &c, std::ostream *os)
{
    *os << "ahead " << c.targetAhead << " s, format " << c.format;
}

class DiffTextTest : public ::testing::TestWithParam<DiffCase>
{
};

TEST_P(DiffTextTest, ComposesTheFormat)
{
    const DiffCase &c = GetParam();
    const qint64 total = plainTotal(kNow, secondsFrom(kNow, c.targetAhead));
    EXPECT_EQ(diffText(c.format, total), c.text) << "total " << total;
}

const double kDayHourMinute = 86400 + 3600 + 60;

INSTANTIATE_TEST_SUITE_P(Formats, DiffTextTest,
    ::testing::Values(
        // under a minute ahead, rounded up to a whole minute
        DiffCase {59.5, 0, QStringLiteral("01分00秒")}, DiffCase {59.5, 6, QStringLiteral("1:0")},
        DiffCase {59.5, 8, QStringLiteral("0天")},
        // around the target
        DiffCase {0.4, 0, QStringLiteral("00分01秒")},
        DiffCase {-0.6, 0, QStringLiteral("00分00秒")},
        DiffCase {-1.6, 0, QStringLiteral("00分01秒")},
        // one hour and a half second past: the hour part shows, days do not
        DiffCase {-3600.5, 0, QStringLiteral("01时00分00秒")},
        DiffCase {-3600.5, 4, QStringLiteral("01:00:00")},
        DiffCase {-3600.5, 5, QStringLiteral("01:00")},
        DiffCase {-3600.5, 7, QStringLiteral("1:0")},
        // a day, an hour, a minute and 1.5 seconds ahead: 2 seconds
        DiffCase {kDayHourMinute + 1.5, 0, QStringLiteral("1天01时01分02秒")},
        DiffCase {kDayHourMinute + 1.5, 1, QStringLiteral("1天01时01分")},
        DiffCase {kDayHourMinute + 1.5, 2, QStringLiteral("1天1时1分2秒")},
        DiffCase {kDayHourMinute + 1.5, 3, QStringLiteral("1天1时1分")},
        DiffCase {kDayHourMinute + 1.5, 4, QStringLiteral("1:01:01:02")},
        DiffCase {kDayHourMinute + 1.5, 5, QStringLiteral("1:01:01")},
        DiffCase {kDayHourMinute + 1.5, 6, QStringLiteral("1:1:1:2")},
        DiffCase {kDayHourMinute + 1.5, 7, QStringLiteral("1:1:1")},
        DiffCase {kDayHourMinute + 1.5, 8, QStringLiteral("1天")},
        // days with zero hours keep the hour part
        DiffCase {400 * 86400.0 + 30.5, 1, QStringLiteral("400天00时00分")},
        DiffCase {400 * 86400.0 + 30.5, 6, QStringLiteral("400:0:0:31")},
        // an hour and a minute past, no days: formats without seconds
        DiffCase {-3661.5, 1, QStringLiteral("01时01分")},
        DiffCase {-3661.5, 3, QStringLiteral("1时1分")},
        DiffCase {-3661.5, 6, QStringLiteral("1:1:1")},
        // a minute and a second: hours drop except in 5 and 7
        DiffCase {-61.5, 1, QStringLiteral("01分")}, DiffCase {-61.5, 2, QStringLiteral("1分1秒")},
        DiffCase {-61.5, 3, QStringLiteral("1分")}, DiffCase {-61.5, 4, QStringLiteral("01:01")},
        DiffCase {-61.5, 5, QStringLiteral("00:01")}, DiffCase {-61.5, 7, QStringLiteral("0:1")},
        // exactly at the target
        DiffCase {0, 0, QStringLiteral("00分00秒")}, DiffCase {0, 5, QStringLiteral("00:00")},
        DiffCase {0, 8, QStringLiteral("0天")},
        // indexes outside 0..8 leave the text alone
        DiffCase {59.5, 9, std::nullopt}, DiffCase {59.5, -1, std::nullopt},
        DiffCase {59.5, 1000, std::nullopt}));

TEST(DiffTotal, RunsDownThroughZeroAndUpAgain)
{
    // Ticks one second apart, 0.3 s after each second of the target's clock.
    const DateTime target = kNow;
    QStringList shown;
    for (double t = -1.7; t < 3; t += 1.0)
        shown << *diffText(0, plainTotal(secondsFrom(target, t), target));
    EXPECT_EQ(shown, QStringList({"00分02秒", "00分01秒", "00分00秒", "00分01秒", "00分02秒"}));
}

TEST(DiffTotal, LargestDateRangeFitsInTheDayCount)
{
    // whole days apart, and the target ahead adds its one second
    const DateTime first = at(1, 1, 1), last = at(9999, 12, 31);
    const qint64 total = plainTotal(first, last);
    EXPECT_EQ(diffText(8, total), QStringLiteral("3652058天"));
    EXPECT_EQ(diffText(4, total), QStringLiteral("3652058:00:00:01"));
    EXPECT_EQ(diffText(4, plainTotal(last, first)), QStringLiteral("3652058:00:00:00"));
}

TEST(DiffTotal, SplitKeepsEachPartInItsRange)
{
    struct Case
    {
        qint64 total;
        DiffParts parts;
    };
    const Case cases[] = {
        {0, {0, 0, 0, 0}},
        {59, {0, 0, 0, 59}},
        {60, {0, 0, 1, 0}},
        {3599, {0, 0, 59, 59}},
        {86399, {0, 23, 59, 59}},
        {86400, {1, 0, 0, 0}},
        {90061, {1, 1, 1, 1}},
        {8640000000LL, {100000, 0, 0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(splitDiffSeconds(c.total), c.parts) << c.total;
}

// Real elapsed time across a change of the clocks.
class DaylightSavingTest : public ::testing::Test
{
protected:
    testutil::ScopedTimeZone m_zone {testutil::kCentralEurope};
};

TEST_F(DaylightSavingTest, TimeZoneIsInForce)
{
    EXPECT_EQ(utcOffsetAt(at(2024, 1, 15, 12)), 3600);
    EXPECT_EQ(utcOffsetAt(at(2024, 7, 15, 12)), 7200);
}

TEST_F(DaylightSavingTest, CountsRealSeconds)
{
    struct Case
    {
        const char *what;
        DateTime now, target;
        int format;
        QString text;
    };
    const Case cases[] = {
        {"spring forward ahead: 3 local hours are 2 real ones", at(2024, 3, 31, 1, 0, 0, 400),
            at(2024, 3, 31, 4), 0, QStringLiteral("02时00分00秒")},
        {"fall back ahead: 6 local hours are 7 real ones", at(2024, 10, 27, 0, 0, 0, 500),
            at(2024, 10, 27, 6), 0, QStringLiteral("07时00分00秒")},
        {"spring forward behind, counting up", at(2024, 4, 1, 0, 0, 0, 500), at(2024, 3, 30), 0,
            QStringLiteral("1天23时00分00秒")},
        {"no change in between: the plain rule", at(2024, 7, 1, 12, 0, 0, 500), at(2024, 7, 2, 12),
            0, QStringLiteral("1天00时00分00秒")},
        {"winter, no change: the plain rule", at(2024, 1, 10, 12, 0, 59, 600), at(2024, 1, 10, 12),
            4, QStringLiteral("00:59")},
    };
    for (const Case &c : cases) {
        const qint64 total
            = diffTotalSeconds(c.now, c.target, utcOffsetAt(c.now), utcOffsetAt(c.target));
        EXPECT_EQ(diffText(c.format, total), c.text) << c.what;
    }
}

TEST(DiffTotal, EqualOffsetsGiveThePlainRuleExactly)
{
    const double aheads[] = {59.5, 0.4, -0.6, -1.6, -3600.5, 0.0, 1e-7, -1e-7, 123456.789};
    for (double ahead : aheads) {
        const DateTime target = secondsFrom(kNow, ahead);
        for (int offset : {-36000, 0, 3600, 20700})
            EXPECT_EQ(diffTotalSeconds(kNow, target, offset, offset), plainTotal(kNow, target))
                << ahead << " s, offset " << offset;
    }
}

TEST(WeekdayName, TablesAndStylesOutOfRange)
{
    const char *expected[3][7] = {
        {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"},
        {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
        {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
    };
    for (int style = 0; style < 3; ++style)
        for (int day = 0; day < 7; ++day)
            EXPECT_EQ(weekdayName(style, day), QString::fromUtf8(expected[style][day]))
                << style << "/" << day;
    for (int style : {-1, 3, 100})
        EXPECT_EQ(weekdayName(style, 3), std::nullopt) << style;
    // 6 March 2024 was a Wednesday
    EXPECT_EQ(weekdayName(2, weekDay(at(2024, 3, 6, 15))), QStringLiteral("Wed"));
}

TEST(DateRedraw, PendingMidnightAndMissedMidnight)
{
    const QDate today(2024, 3, 7), yesterday(2024, 3, 6);
    struct Case
    {
        const char *what;
        bool pending;
        DateTime now;
        QDate last;
        bool due;
    };
    const Case cases[] = {
        {"pending", true, at(2024, 3, 7, 12), today, true},
        {"ordinary tick", false, at(2024, 3, 7, 12), today, false},
        {"just before midnight", false, at(2024, 3, 7, 23, 59, 59, 900), today, false},
        {"midnight, date already redrawn", false, at(2024, 3, 7, 0, 0, 0, 0), today, true},
        {"second 1 after midnight", false, at(2024, 3, 7, 0, 0, 1, 999), today, true},
        {"second 2 after midnight", false, at(2024, 3, 7, 0, 0, 2, 0), today, false},
        {"asleep over midnight", false, at(2024, 3, 7, 7, 30), yesterday, true},
        {"first tick after midnight came late", false, at(2024, 3, 7, 0, 0, 3), yesterday, true},
        {"clock set back a day", false, at(2024, 3, 6, 12), today, true},
        {"never redrawn", false, at(2024, 3, 7, 12), QDate(), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dateRedrawDue(c.pending, decodeDateTime(c.now), c.last), c.due) << c.what;
}

TEST(TickTiming, LandsJustAfterTheNextSecond)
{
    struct Case
    {
        int msec, untilNext;
    };
    // Before 1970 the instant is negative; the second still turns over on the boundary.
    for (const UtcMs second : {UtcMs(1709802303000), UtcMs(-86399000)}) {
        for (const Case c : {Case {0, 1000}, Case {1, 999}, Case {250, 750}, Case {999, 1}}) {
            const UtcMs now = second + c.msec;
            EXPECT_EQ(msUntilNextSecond(now), c.untilNext) << now;
            EXPECT_EQ(wholeSecond(now), second) << now;
            // wherever the tick fell, the next one lands in the following second
            const UtcMs next = now + nextTickDelay(now);
            EXPECT_EQ(next - (next % 1000 + 1000) % 1000, second + 1000) << now;
        }
    }
}

} // namespace

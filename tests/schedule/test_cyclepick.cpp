/*
 * Checks the pickers that choose one line from a list by calendar day or by fixed period, and the
 * index that rotates through a repeating occurrence. An empty list, an invalid date or a zero
 * period gives no answer.
 */
#include "schedule/cyclepick.h"
#include "scheduletest.h"

namespace {

const QStringList kLines {
    QStringLiteral("天道酬勤"), QStringLiteral("厚积薄发"), QStringLiteral("志存高远")};

TEST(LineOfDay, ChangesEachDayAndComesRound)
{
    // Fixed values: a board anywhere, built anywhere, must agree on them.
    EXPECT_EQ(lineOfDay(kLines, QDate(2000, 1, 1)), kLines[0]);
    // The index is the whole days since 1 January 2000, taken modulo the list length, so this
    // date's pick is tied to that count.
    EXPECT_EQ(lineOfDay(kLines, QDate(2027, 6, 7)),
        kLines[(QDate(2000, 1, 1).daysTo(QDate(2027, 6, 7))) % 3]);
    for (QDate d(2026, 12, 30); d < QDate(2027, 1, 5); d = d.addDays(1)) {
        EXPECT_NE(lineOfDay(kLines, d), lineOfDay(kLines, d.addDays(1)));
        EXPECT_EQ(lineOfDay(kLines, d), lineOfDay(kLines, d.addDays(3)));
    }
    // A count of -1 days wraps to the last index, 2, so days before the first one still land
    // inside the list.
    EXPECT_EQ(lineOfDay(kLines, QDate(1999, 12, 31)), kLines[2]); // before the first day
}

TEST(LineOfDay, NoLines)
{
    EXPECT_FALSE(lineOfDay({}, QDate(2027, 6, 7)));
    EXPECT_FALSE(lineOfDay(kLines, QDate()));
    EXPECT_FALSE(lineOfPeriod({}, 0, 10));
    // A zero period gives no line, just as an empty list does.
    EXPECT_FALSE(lineOfPeriod(kLines, 0, 0));
}

TEST(LineOfPeriod, TurnsAtEachPeriodFromTheInstant)
{
    const qint64 t = instantIn("UTC", "2027-06-07 09:00");
    constexpr qint64 kMinute = 60'000;
    // t plus 9 minutes 59.999 seconds stays in t's ten-minute period. t plus ten minutes is the
    // next period. Thirty minutes on, three periods later, the three lines have come round.
    EXPECT_EQ(lineOfPeriod(kLines, t, 10), lineOfPeriod(kLines, t + 9 * kMinute + 59'999, 10));
    EXPECT_NE(lineOfPeriod(kLines, t, 10), lineOfPeriod(kLines, t + 10 * kMinute, 10));
    EXPECT_EQ(lineOfPeriod(kLines, t, 10), lineOfPeriod(kLines, t + 30 * kMinute, 10));
}

TEST(Rotation, EachOccurrenceInTurn)
{
    // With a period of 5 and times in milliseconds, each 5000 ms step moves to the next of three
    // indices. At 15000 ms, three steps on, it wraps to 0. At -1 ms it falls in the step before
    // zero, which gives 2.
    EXPECT_EQ(rotationIndex(3, 0, 5), 0);
    EXPECT_EQ(rotationIndex(3, 4999, 5), 0);
    EXPECT_EQ(rotationIndex(3, 5000, 5), 1);
    EXPECT_EQ(rotationIndex(3, 15000, 5), 0);
    EXPECT_EQ(rotationIndex(3, -1, 5), 2);
    EXPECT_FALSE(rotationIndex(0, 5000, 5));
}

} // namespace

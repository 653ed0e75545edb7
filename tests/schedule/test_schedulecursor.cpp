/*
 * Checks that the cursor, which caches answers over an event list, returns exactly what the
 * uncached upcoming and counted functions return. It also checks that the cursor moves on when a
 * hold ends, and that new events or options replace its cached answers at once.
 */
#include "schedule/schedulecursor.h"
#include "scheduletest.h"

namespace {

constexpr const char *kZone = "Asia/Shanghai";

// The four events are a weekly test, a monthly one on each month's last day, a floating all-day
// one-off, and a yearly one.
QList<ScheduleEvent> schoolYear()
{
    QList<ScheduleEvent> events(4);
    events[0].name = QStringLiteral("周测");
    events[0].start = wallIn(kZone, "2027-01-06 14:00");
    events[0].repeat.frequency = RepeatFrequency::Weekly;
    events[1].name = QStringLiteral("月考");
    events[1].start = wallIn(kZone, "2027-01-31 08:00");
    events[1].repeat.frequency = RepeatFrequency::Monthly;
    events[1].repeat.byMonthDay = {-1};
    events[2].name = QStringLiteral("期中");
    events[2].start = QDateTime(QDate(2027, 2, 20), QTime(0, 0), Qt::LocalTime);
    events[2].allDay = true;
    events[3].name = QStringLiteral("高考");
    events[3].start = wallIn(kZone, "2027-06-07 09:00");
    events[3].repeat.frequency = RepeatFrequency::Yearly;
    return events;
}

// The cached answers are the uncached ones, tick after tick, across passes,
// holds and a clock set back.
TEST(ScheduleCursor, AnswersAsTheRuleDoes)
{
    for (const bool hold : {true, false}) {
        const ScheduleOptions options {QTimeZone(kZone), hold};
        ScheduleCursor cursor(schoolYear(), options);
        QList<qint64> instants;
        // Steps of 37 minutes over ten weeks fall on many different minutes of the hour and day.
        // They cross the weekly passes, two month ends and the all-day event.
        for (qint64 t = instantIn(kZone, "2027-01-01 00:00");
             t < instantIn(kZone, "2027-03-15 00:00"); t += qint64(37) * 60'000)
            instants.append(t);
        instants.append(instantIn(kZone, "2027-01-10 00:00")); // the clock set back
        instants.append(instantIn(kZone, "2027-06-07 12:00"));
        for (const qint64 t : instants) {
            const QList<Occurrence> expected = upcomingOccurrences(schoolYear(), t, options);
            ASSERT_EQ(cursor.upcoming(t), expected) << shownIn(kZone, t);
            // inEffect must equal what countedOccurrence picks from the uncached list at the same
            // instant.
            ASSERT_EQ(cursor.inEffect(t), countedOccurrence(expected, t)) << shownIn(kZone, t);
        }
    }
}

TEST(ScheduleCursor, MovesOnWhenTheHoldEnds)
{
    ScheduleCursor cursor(schoolYear(), {QTimeZone(kZone), true});
    // This is 23:59:59 on the day of the 14:00 pass, the last whole second its hold covers.
    const qint64 lastSecond = instantIn(kZone, "2027-01-06 23:59") + 59'000;
    ASSERT_TRUE(cursor.inEffect(lastSecond));
    EXPECT_EQ(cursor.inEffect(lastSecond)->start, instantIn(kZone, "2027-01-06 14:00"));
    // One second later it is midnight, and the cursor moves to the following week's pass.
    EXPECT_EQ(cursor.inEffect(lastSecond + 1000)->start, instantIn(kZone, "2027-01-13 14:00"));
}

TEST(ScheduleCursor, NewListOrOptionsTakeEffectAtOnce)
{
    const qint64 now = instantIn(kZone, "2027-01-06 15:00");
    ScheduleCursor cursor(schoolYear(), {QTimeZone(kZone), true});
    EXPECT_EQ(cursor.inEffect(now)->start, instantIn(kZone, "2027-01-06 14:00"));
    // With the hold turned off, the 14:00 pass no longer counts at 15:00, and the next week's pass
    // is returned straight away.
    cursor.setOptions({QTimeZone(kZone), false});
    EXPECT_EQ(cursor.inEffect(now)->start, instantIn(kZone, "2027-01-13 14:00"));
    cursor.setEvents({});
    EXPECT_FALSE(cursor.inEffect(now));
    EXPECT_TRUE(cursor.upcoming(now).isEmpty());
}

} // namespace

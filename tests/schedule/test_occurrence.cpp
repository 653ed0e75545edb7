/*
 * Exercises the functions that find which occurrence of a one-off or repeating event is in effect
 * at an instant, as seen on a board in a given time zone. A table of cases builds each event from
 * wall-clock strings in the board's zone, applies its repeat rule, exception dates and the hold
 * option, and compares the returned start and held-until instants. Further tests cover floating,
 * zoned and fixed-offset starts, and check that skipping ahead agrees with walking from the start.
 * The rest cover the ordered upcoming list, the event counted on a day of two exams, and the text
 * form of a repeat rule.
 */
#include "schedule/occurrence.h"
#include "scheduletest.h"

#include <QTimeZone>

namespace {

constexpr const char *kBerlin = "Europe/Berlin";
constexpr const char *kShanghai = "Asia/Shanghai";

struct Case
{
    const char *name;
    const char *zone; // the board's zone; times below are on its wall
    const char *start;
    Repeat repeat;
    const char *now;
    const char *expected; // nullptr: nothing in effect
    // With hold, a begun occurrence stays in effect until the end of its day in the board's zone.
    // Without it, the occurrence stops counting at its own start.
    bool hold = true;
    bool allDay = false;
    // Exception dates are wall times in the case's zone, skipped by the repeat.
    QList<const char *> exdates = {};
};

// Builds a repeat with only its frequency and interval set, leaving the other fields at the Repeat
// defaults. Each with* helper below takes a repeat by value, sets one more field and returns it,
// so rules are written as nested calls.
Repeat every(RepeatFrequency f, int interval = 1)
{
    Repeat r;
    r.frequency = f;
    r.interval = interval;
    return r;
}

Repeat withCount(Repeat r, int count)
{
    r.count = count;
    return r;
}

Repeat withUntil(Repeat r, const QDateTime &until)
{
    r.until = until;
    return r;
}

Repeat withDays(Repeat r, const QList<WeekdayNum> &days)
{
    r.byDay = days;
    return r;
}

Repeat withMonthDays(Repeat r, const QList<int> &days, const QList<int> &months = {})
{
    r.byMonthDay = days;
    r.byMonth = months;
    return r;
}

const auto D = RepeatFrequency::Daily;
const auto W = RepeatFrequency::Weekly;
const auto M = RepeatFrequency::Monthly;
const auto Y = RepeatFrequency::Yearly;

// Each row gives the board's zone, the event's start, its repeat, the instant now and the start
// expected in effect, or nullptr for none. Hold, all-day and exception dates follow, defaulting to
// held, timed and none. The ends are exclusive. With hold, a 09:00 start still counts at 23:59 but
// not at the next midnight. Without hold, it already stops counting at 09:00 itself.
const Case kCases[] = {
    {"OnceAhead", kShanghai, "2027-06-07 09:00", {}, "2027-01-01 00:00", "2027-06-07 09:00"},
    {"OncePassedHeldToday", kShanghai, "2027-06-07 09:00", {}, "2027-06-07 23:59",
        "2027-06-07 09:00"},
    {"OncePassedWithoutHold", kShanghai, "2027-06-07 09:00", {}, "2027-06-07 09:00", nullptr,
        false},
    {"OnceOverAtMidnight", kShanghai, "2027-06-07 09:00", {}, "2027-06-08 00:00", nullptr},
    // A monthly repeat from the 31st skips the months without one.
    {"MonthlyFrom31stSkipsFebruary", kShanghai, "2027-01-31 10:00", every(M), "2027-02-01 00:00",
        "2027-03-31 10:00"},
    {"MonthlyFrom31stSkipsApril", kShanghai, "2027-01-31 10:00", every(M), "2027-04-01 00:00",
        "2027-05-31 10:00"},
    {"MonthlyLastDay", kShanghai, "2027-01-31 10:00", withMonthDays(every(M), {-1}),
        "2027-02-01 00:00", "2027-02-28 10:00"},
    {"Yearly29FebruaryWaitsForLeapYear", kShanghai, "2024-02-29 09:00", every(Y),
        "2024-03-01 00:00", "2028-02-29 09:00"},
    {"YearlyByMonthAndDay", kShanghai, "2027-01-01 08:00", withMonthDays(every(Y), {1}, {1, 9}),
        "2027-01-02 00:00", "2027-09-01 08:00"},
    // 02:30 does not exist when Berlin springs forward: it is read with the
    // offset before the change, 03:30 summer time.
    {"SpringForwardGap", kBerlin, "2027-03-27 02:30", every(D), "2027-03-28 00:00",
        "2027-03-28 03:30"},
    {"DayAfterSpringForward", kBerlin, "2027-03-27 02:30", every(D), "2027-03-29 00:00",
        "2027-03-29 02:30"},
    // The hour Berlin falls back repeats 02:30: the first pass counts.
    {"FallBackFirstPass", kBerlin, "2027-10-30 02:30", every(D), "2027-10-31 00:00",
        "2027-10-31 02:30"},
    {"SpringForwardStart", kBerlin, "2027-03-28 02:30", every(W), "2027-03-01 00:00",
        "2027-03-28 03:30"},
    {"SpringForwardStartWeekLater", kBerlin, "2027-03-28 02:30", every(W), "2027-03-29 00:00",
        "2027-04-04 02:30"},
    // Shanghai keeps no summer time: the same night is an ordinary one.
    {"NoSummerTimeInShanghai", kShanghai, "2027-03-27 02:30", every(D), "2027-03-28 00:00",
        "2027-03-28 02:30"},
    {"WeeklyDaysNextInWeek", kShanghai, "2027-01-04 08:00",
        withDays(every(W), {{Qt::Monday}, {Qt::Wednesday}, {Qt::Friday}}), "2027-01-05 12:00",
        "2027-01-06 08:00"},
    {"WeeklyDaysHeldFriday", kShanghai, "2027-01-04 08:00",
        withDays(every(W), {{Qt::Monday}, {Qt::Wednesday}, {Qt::Friday}}), "2027-01-08 20:00",
        "2027-01-08 08:00"},
    {"WeeklyDaysNextWeek", kShanghai, "2027-01-04 08:00",
        withDays(every(W), {{Qt::Monday}, {Qt::Wednesday}, {Qt::Friday}}), "2027-01-09 00:00",
        "2027-01-11 08:00"},
    {"EverySecondWeek", kShanghai, "2027-01-06 16:00", every(W, 2), "2027-01-07 00:00",
        "2027-01-20 16:00"},
    {"SecondSundayOfMonth", kShanghai, "2027-01-10 09:00", withDays(every(M), {{Qt::Sunday, 2}}),
        "2027-01-11 00:00", "2027-02-14 09:00"},
    {"CountLastHeld", kShanghai, "2027-01-01 10:00", withCount(every(D), 3), "2027-01-03 11:00",
        "2027-01-03 10:00"},
    {"CountExhausted", kShanghai, "2027-01-01 10:00", withCount(every(D), 3), "2027-01-04 00:00",
        nullptr},
    // UNTIL is inclusive: 02:00 UTC is 10:00 in Shanghai.
    {"UntilInclusive", kShanghai, "2027-01-01 10:00",
        withUntil(every(D), QDateTime(QDate(2027, 1, 3), QTime(2, 0), Qt::UTC)), "2027-01-03 09:00",
        "2027-01-03 10:00"},
    {"UntilPassed", kShanghai, "2027-01-01 10:00",
        withUntil(every(D), QDateTime(QDate(2027, 1, 3), QTime(2, 0), Qt::UTC)), "2027-01-04 00:00",
        nullptr},
    {"ExdateSkipped", kShanghai, "2027-01-01 10:00", every(D), "2027-01-01 11:00",
        "2027-01-03 10:00", false, false, {"2027-01-02 10:00"}},
    {"AllDayHeldAllDay", kShanghai, "2027-06-07 00:00", every(Y), "2027-06-07 23:59",
        "2027-06-07 00:00", true, true},
    {"AllDayWithoutHold", kShanghai, "2027-06-07 00:00", every(Y), "2027-06-07 00:01",
        "2028-06-07 00:00", false, true},
    {"AllDayExdate", kShanghai, "2027-06-07 00:00", every(Y), "2027-06-08 00:00",
        "2029-06-07 00:00", true, true, {"2028-06-07 00:00"}},
};

// Names the case in ctest's list instead of its bytes.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

class OccurrenceTable : public ::testing::TestWithParam<Case>
{
};

TEST_P(OccurrenceTable, InEffect)
{
    const Case &c = GetParam();
    ScheduleEvent event;
    event.name = QStringLiteral("exam");
    // Starts and exception dates are read as wall times in the case's zone, so each row reads as
    // the board shows it.
    event.start = wallIn(c.zone, c.start);
    event.allDay = c.allDay;
    event.repeat = c.repeat;
    for (const char *ex : c.exdates)
        event.exdates.append(wallIn(c.zone, ex));
    const ScheduleOptions options {QTimeZone(c.zone), c.hold};

    const auto got = occurrenceInEffect({event}, 0, instantIn(c.zone, c.now), options);
    if (!c.expected) {
        // The message after EXPECT_FALSE is streamed only when the check fails, that is, only when
        // got holds an occurrence to print.
        EXPECT_FALSE(got) << shownIn(c.zone, got->start);
        return;
    }
    ASSERT_TRUE(got);
    // Comparing the shown wall times first gives a readable failure. The instant comparison that
    // follows is the exact check.
    EXPECT_EQ(shownIn(c.zone, got->start), shownIn(c.zone, instantIn(c.zone, c.expected)));
    EXPECT_EQ(got->start, instantIn(c.zone, c.expected));
    const QDate day = QDateTime::fromMSecsSinceEpoch(got->start, QTimeZone(c.zone)).date();
    // The day ends at the start of the next day in the board's zone. On a summer-time change day
    // this is not 24 hours after the day's start.
    const qint64 endOfDay = day.addDays(1).startOfDay(QTimeZone(c.zone)).toMSecsSinceEpoch();
    // With hold, the occurrence is held to that midnight. Without it, held-until is the start
    // itself.
    EXPECT_EQ(got->heldUntil, c.hold ? endOfDay : got->start);
}

INSTANTIATE_TEST_SUITE_P(Schedule, OccurrenceTable, ::testing::ValuesIn(kCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Occurrence, FloatingAndAllDayTimesFollowTheBoardsZone)
{
    ScheduleEvent event;
    // A LocalTime start carries no zone of its own, so it is read on the board's wall. The same
    // 09:00 is a different instant in Berlin and in Shanghai.
    event.start = QDateTime(QDate(2027, 6, 7), QTime(9, 0), Qt::LocalTime);
    // Now is months before 7 June in both zones, so the one-off event is upcoming in each.
    const qint64 before = instantIn(kBerlin, "2027-01-01 00:00");
    for (const char *zone : {kBerlin, kShanghai}) {
        const auto got = occurrenceInEffect({event}, 0, before, {QTimeZone(zone), true});
        ASSERT_TRUE(got);
        EXPECT_EQ(got->start, instantIn(zone, "2027-06-07 09:00")) << zone;
    }
}

TEST(Occurrence, ZonedStartKeepsItsOwnZone)
{
    // A 09:00 Berlin meeting seen on a board in Shanghai: 15:00 there in summer.
    ScheduleEvent event;
    // Berlin is UTC+2 in June and Shanghai is UTC+8, so 09:00 in Berlin is 07:00 UTC and 15:00 in
    // Shanghai.
    event.start = wallIn(kBerlin, "2027-06-07 09:00");
    const auto got = occurrenceInEffect(
        {event}, 0, instantIn(kShanghai, "2027-06-01 00:00"), {QTimeZone(kShanghai), true});
    ASSERT_TRUE(got);
    EXPECT_EQ(shownIn(kShanghai, got->start), "2027-06-07 15:00 CST");
    // The hold still ends at midnight on the board's own wall, not at Berlin's midnight.
    EXPECT_EQ(got->heldUntil, instantIn(kShanghai, "2027-06-08 00:00"));
}

// Without COUNT the walk skips ahead to now; with it, it walks from the start.
// Both must land on the same occurrence.
TEST(Occurrence, SkippingAheadAgreesWithWalkingFromTheStart)
{
    // These rules have intervals above one, by-day or by-month-day parts, and a last-Friday rule.
    // Starting on 29 February 2004, a leap day, they make month and year steps meet missing dates.
    const Repeat rules[] = {
        every(D, 3),
        withDays(every(W, 3), {{Qt::Tuesday}, {Qt::Thursday}}),
        withMonthDays(every(M, 5), {31}),
        every(Y, 4),
        withDays(every(M), {{Qt::Friday, -1}}),
    };
    // The instants lie decades after the start: one at the end of February, one mid-year, and one
    // in the last minute of a year.
    const char *nows[] = {"2027-02-28 23:00", "2031-07-15 12:00", "2040-12-31 23:59"};
    for (const Repeat &rule : rules) {
        ScheduleEvent free;
        free.start = wallIn(kBerlin, "2004-02-29 07:45");
        free.repeat = rule;
        ScheduleEvent counted = free;
        // This count cannot run out before 2040 for these rules, so the two events differ only in
        // which path the search takes.
        counted.repeat.count = 100000;
        for (const char *now : nows) {
            const ScheduleOptions options {QTimeZone(kBerlin), true};
            const auto a = occurrenceInEffect({free}, 0, instantIn(kBerlin, now), options);
            const auto b = occurrenceInEffect({counted}, 0, instantIn(kBerlin, now), options);
            // The failure message names the rule by its text form and the instant tried.
            ASSERT_TRUE(a && b) << rruleText(free).toStdString() << " at " << now;
            EXPECT_EQ(shownIn(kBerlin, a->start), shownIn(kBerlin, b->start))
                << rruleText(free).toStdString() << " at " << now;
        }
    }
}

TEST(Occurrence, ARuleThatNeverMatchesGivesNothing)
{
    ScheduleEvent event;
    event.start = wallIn(kShanghai, "2027-01-01 08:00");
    // A yearly rule on 30 February matches no date, so the search must end with no occurrence.
    event.repeat = withMonthDays(every(Y), {30}, {2});
    EXPECT_FALSE(occurrenceInEffect(
        {event}, 0, instantIn(kShanghai, "2027-01-02 00:00"), {QTimeZone(kShanghai), true}));
}

TEST(Occurrence, UpcomingListsEachEventOnceInOrder)
{
    QList<ScheduleEvent> events(3);
    events[0].name = QStringLiteral("期末");
    events[0].start = wallIn(kShanghai, "2027-07-01 08:00");
    events[1].name = QStringLiteral("周测");
    events[1].start = wallIn(kShanghai, "2027-01-06 14:00");
    events[1].repeat = every(W);
    events[2].name = QStringLiteral("月考");
    events[2].start = wallIn(kShanghai, "2026-12-20 08:00");
    const ScheduleOptions options {QTimeZone(kShanghai), true};

    // On 4 March 2027, the final exam is ahead and the weekly test repeats, but the December
    // one-off is past. The weekly test's 3 March pass was held only until this midnight.
    const QList<Occurrence> got
        = upcomingOccurrences(events, instantIn(kShanghai, "2027-03-04 00:00"), options);
    ASSERT_EQ(got.size(), 2); // the 月考 is over
    // The list is ordered by start, and event is the index into events. The weekly test's next
    // Wednesday, 10 March 14:00, comes before the final on 1 July.
    EXPECT_EQ(got[0].event, 1);
    EXPECT_EQ(got[0].start, instantIn(kShanghai, "2027-03-10 14:00"));
    EXPECT_EQ(got[1].event, 0);
}

TEST(Occurrence, RepeatAsRule)
{
    ScheduleEvent e;
    e.start = wallIn(kShanghai, "2027-01-04 08:00");
    // An event without a repeat gives empty rule text.
    EXPECT_EQ(rruleText(e), QString());
    e.repeat = withCount(withDays(every(W, 2), {{Qt::Monday}, {Qt::Sunday, -1}}), 5);
    // Fields come out as FREQ, INTERVAL, COUNT or UNTIL, then BYDAY, BYMONTHDAY and BYMONTH. -1SU
    // is the last Sunday.
    EXPECT_EQ(rruleText(e), "FREQ=WEEKLY;INTERVAL=2;COUNT=5;BYDAY=MO,-1SU");
    e.repeat = withUntil(withMonthDays(every(Y), {7}, {6}), wallIn(kShanghai, "2030-06-07 09:00"));
    // An interval of 1 is left out. UNTIL is written in UTC: 09:00 in Shanghai, UTC+8, is 01:00Z.
    EXPECT_EQ(rruleText(e), "FREQ=YEARLY;UNTIL=20300607T010000Z;BYMONTHDAY=7;BYMONTH=6");
    e.allDay = true;
    // For an all-day event, UNTIL is the date alone.
    EXPECT_EQ(rruleText(e), "FREQ=YEARLY;UNTIL=20300607;BYMONTHDAY=7;BYMONTH=6");
}

} // namespace

namespace {

// Exam days: two papers a day. The board counts down to the afternoon's paper
// once the morning's has begun, and holds the last begun one to midnight.
TEST(Occurrence, CountedOnADayOfTwoExams)
{
    QList<ScheduleEvent> events(3);
    events[0].name = QStringLiteral("语文");
    events[0].start = wallIn(kShanghai, "2027-06-07 09:00");
    events[1].name = QStringLiteral("数学");
    events[1].start = wallIn(kShanghai, "2027-06-07 15:00");
    events[2].name = QStringLiteral("英语");
    events[2].start = wallIn(kShanghai, "2027-06-08 09:00");
    const struct
    {
        const char *now;
        bool hold;
        int counted;
    } cases[] = {
        {"2027-06-07 08:00", true, 0},
        {"2027-06-07 10:00", true, 1},
        {"2027-06-07 16:00", true, 1},
        {"2027-06-08 00:00", true, 2},
        {"2027-06-08 12:00", true, 2},
        {"2027-06-09 00:00", true, -1},
        {"2027-06-07 10:00", false, 1},
        {"2027-06-07 16:00", false, 2},
    };
    // A counted value of -1 stands for no event. Without hold, the 16:00 row moves straight on to
    // the next morning's paper.
    for (const auto &c : cases) {
        const auto got = occurrenceCounted(
            events, instantIn(kShanghai, c.now), {QTimeZone(kShanghai), c.hold});
        EXPECT_EQ(got ? got->event : -1, c.counted) << c.now << (c.hold ? " held" : "");
    }
}

} // namespace

namespace {

TEST(Occurrence, FixedOffsetStartRepeatsOnItsOwnWall)
{
    ScheduleEvent event;
    // A fixed +08:00 start repeats at 08:00 on its own offset. Berlin's spring change on 28 March
    // does not move it.
    event.start = QDateTime(QDate(2027, 3, 27), QTime(8, 0), Qt::OffsetFromUTC, 8 * 3600);
    event.repeat.frequency = RepeatFrequency::Daily;
    const auto got = occurrenceInEffect(
        {event}, 0, instantIn(kBerlin, "2027-03-29 00:00"), {QTimeZone(kBerlin), false});
    ASSERT_TRUE(got);
    EXPECT_EQ(got->start, instantIn(kShanghai, "2027-03-29 08:00"));
}

} // namespace

// What the schedule puts on the board at an instant, and the day-only count
// with today, without a window.
#include "app/boardschedule.h"
#include "app/tick.h"

#include "schedule/daycount.h"

#include <gtest/gtest.h>

#include "common/testutil.h"

#include <QDateTime>
#include <QTimeZone>

#include <functional>
#include <optional>
#include <set>

namespace {

constexpr const char *kZone = "Asia/Shanghai";

// Parses text in exactly the form yyyy-MM-dd HH:mm:ss, seconds included, and turns that wall time
// in kZone into the UTC millisecond instant the schedule functions take.
UtcMs instantAt(const char *text)
{
    const QDateTime wall = QDateTime::fromString(QString::fromLatin1(text), "yyyy-MM-dd HH:mm:ss");
    return utcFromWall(wall.date(), wall.time(), QTimeZone(kZone));
}

// Builds an event with only its name and start set; the start carries kZone itself, so it names
// the same instant whatever zone the process runs in.
ScheduleEvent event(const char *name, const char *start)
{
    ScheduleEvent e;
    e.name = QString::fromUtf8(name);
    const QDateTime wall = QDateTime::fromString(QString::fromLatin1(start), "yyyy-MM-dd HH:mm:ss");
    e.start = QDateTime(wall.date(), wall.time(), QTimeZone(kZone));
    return e;
}

// A morning and an afternoon exam on one day, and one in June.
ScheduleSettings examDays()
{
    // The indices in the cases below refer to this list order, not to time order: 0 is the morning
    // exam, 1 the June one and 2 the afternoon one, so removeLast leaves only the first two.
    ScheduleSettings s;
    s.events = {event("期中", "2027-04-20 09:00:00"), event("高考", "2027-06-07 09:00:00"),
        event("期中下午", "2027-04-20 15:00:00")};
    return s;
}

BoardSchedule scheduleAt(const ScheduleSettings &s, UtcMs now)
{
    // Today is the local date of now in kZone, so 23:59:59 and 00:00:00 the next day fall on
    // different days for the hold rule.
    const QDate today = QDateTime::fromMSecsSinceEpoch(now, QTimeZone(kZone)).date();
    const ScheduleOptions options {QTimeZone(kZone), s.holdToDayEnd};
    // The same events go in twice: once as the list that the counted index refers to, and once
    // through upcomingOccurrences with the zone and the hold setting.
    return boardScheduleAt(s, s.events, upcomingOccurrences(s.events, now, options), now, today);
}

using Titles = std::array<std::optional<QString>, 2>;

// counted holds the index of the event the board counts to, or nullopt when the board keeps its
// own target; each title slot stands for title 1 or 2, and nullopt leaves the board's own text.
struct Case
{
    const char *name;
    ScheduleSettings settings;
    const char *now;
    std::optional<int> counted; // the event counted to
    Titles titles;
};

// Takes the settings by value, so each variant is a changed copy and examDays() or oneExam stay as
// they were for the other cases.
ScheduleSettings with(ScheduleSettings s, const std::function<void(ScheduleSettings &)> &change)
{
    change(s);
    return s;
}

TEST(BoardScheduleRule, TargetAndTitlesAtAnInstant)
{
    const QString midterm = QStringLiteral("期中"), afternoon = QStringLiteral("期中下午"),
                  gaokao = QStringLiteral("高考");
    const ScheduleSettings oneExam
        = with(examDays(), [](ScheduleSettings &s) { s.events.removeLast(); });
    // The hold cases trace the day boundary: the 09:00 exam stays counted at 10:00 and at 23:59:59
    // on its day, and index 1 takes over at 00:00:00; with holdToDayEnd off it gives way at its
    // own start. A name of one space counts as no name.
    const Case cases[] = {
        {"no events: the board's own", {}, "2027-04-01 08:00:00", std::nullopt, {}},
        {"the earliest ahead", examDays(), "2027-04-01 08:00:00", 0, {midterm, {}}},
        {"held after its start", oneExam, "2027-04-20 10:00:00", 0, {midterm, {}}},
        {"held to the day's last second", oneExam, "2027-04-20 23:59:59", 0, {midterm, {}}},
        {"the next at midnight", oneExam, "2027-04-21 00:00:00", 1, {gaokao, {}}},
        {"no hold: the next at once",
            with(oneExam, [](ScheduleSettings &s) { s.holdToDayEnd = false; }),
            "2027-04-20 09:00:00", 1, {gaokao, {}}},
        {"a held one yields to the afternoon's", examDays(), "2027-04-20 10:00:00", 2,
            {afternoon, {}}},
        {"the name in title 2", with(examDays(), [](ScheduleSettings &s) { s.titleLine = 2; }),
            "2027-04-01 08:00:00", 0, {std::nullopt, midterm}},
        {"an unnamed event keeps the title",
            with(examDays(), [](ScheduleSettings &s) { s.events[0].name = QStringLiteral(" "); }),
            "2027-04-01 08:00:00", 0, {}},
        {"all past: the board's own", examDays(), "2027-06-08 00:00:00", std::nullopt, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const UtcMs now = instantAt(c.now);
        const BoardSchedule s = scheduleAt(c.settings, now);
        ASSERT_EQ(s.counted.has_value(), c.counted.has_value());
        // rotateSeconds is left unset here, so the event in effect and the counted one must be the
        // same.
        EXPECT_EQ(s.inEffect, s.counted) << "no rotation: the one in effect is counted";
        EXPECT_EQ(s.titles, c.titles);
        // A target well after every event: with nothing counted, scheduledTarget returns it
        // unchanged, and otherwise it returns the counted start in local time.
        const DateTime own = testutil::at(2030, 1, 1);
        if (c.counted) {
            EXPECT_EQ(s.counted->event, *c.counted);
            EXPECT_EQ(scheduledTarget(s, own), localFromUtc(s.counted->start));
        } else {
            EXPECT_EQ(scheduledTarget(s, own), own);
        }
        // Each slot the schedule leaves empty falls back to the board's own title, passed in here
        // as own.
        for (int t : {0, 1})
            EXPECT_EQ(scheduledTitle(s, t, QStringLiteral("own")),
                c.titles.at(t).value_or(QStringLiteral("own")));
    }
}

TEST(BoardScheduleRule, RotationShowsEachUpcomingInTurnAndAnnouncesTheOneInEffect)
{
    ScheduleSettings s = examDays();
    // Every 10 s the counted event, and title 1 with it, moves to another upcoming one, while
    // inEffect stays on the earliest.
    s.rotateSeconds = 10;
    // Before the exam day all three take turns; the notice stays with the first.
    const UtcMs start = instantAt("2027-04-01 08:00:00");
    std::set<int> shown;
    for (int turn = 0; turn < 3; ++turn) {
        const BoardSchedule b = scheduleAt(s, start + turn * 10'000);
        ASSERT_TRUE(b.counted && b.inEffect);
        EXPECT_EQ(b.inEffect->event, 0);
        EXPECT_EQ(b.titles[0], s.events.at(b.counted->event).name);
        shown.insert(b.counted->event);
        EXPECT_EQ(scheduleAt(s, start + turn * 10'000 + 9'999).counted, b.counted)
            << "a turn lasts its seconds";
    }
    EXPECT_EQ(shown, (std::set<int> {0, 1, 2}));

    // The morning exam yielded to the afternoon's: it takes no more turns.
    const UtcMs noon = instantAt("2027-04-20 12:00:00");
    shown.clear();
    for (int turn = 0; turn < 4; ++turn)
        shown.insert(scheduleAt(s, noon + turn * 10'000).counted->event);
    EXPECT_EQ(shown, (std::set<int> {1, 2}));
}

TEST(BoardScheduleRule, LinesOfTheDay)
{
    ScheduleSettings s;
    s.lines = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")};
    // linesTitle picks the title slot for the day's line: 2 puts it in the second slot here, and 0
    // below hides it.
    s.linesTitle = 2;
    const UtcMs morning = instantAt("2027-04-01 08:00:00");
    const UtcMs evening = instantAt("2027-04-01 23:59:59");
    const UtcMs nextDay = instantAt("2027-04-02 00:00:00");
    const auto line = [&s](UtcMs now) { return scheduleAt(s, now).titles; };

    EXPECT_FALSE(line(morning)[0]);
    ASSERT_TRUE(line(morning)[1]);
    EXPECT_EQ(line(morning), line(evening)) << "one line all day";
    EXPECT_NE(line(evening), line(nextDay)) << "the next line at midnight";

    // With linesMinutes at 30 a line lasts half an hour instead of a day: 08:00 and 08:29 share
    // one line, and 08:30 shows another.
    s.linesMinutes = 30;
    EXPECT_EQ(line(morning), line(morning + 29 * 60'000));
    EXPECT_NE(line(morning), line(morning + 30 * 60'000));

    s.linesTitle = 0;
    EXPECT_EQ(line(morning), Titles {}) << "not shown";
}

// The event's name and the line share title 1: the name while an event is in
// effect, the line when none is.
TEST(BoardScheduleRule, TheEventNameTakesATitleTheLineShares)
{
    ScheduleSettings s = examDays();
    s.lines = {QStringLiteral("加油")};
    s.linesTitle = 1;
    EXPECT_EQ(scheduleAt(s, instantAt("2027-04-01 08:00:00")).titles,
        (Titles {QStringLiteral("期中"), {}}));
    EXPECT_EQ(scheduleAt(s, instantAt("2027-06-08 00:00:00")).titles,
        (Titles {QStringLiteral("加油"), {}}));
    s.linesTitle = 2;
    EXPECT_EQ(scheduleAt(s, instantAt("2027-04-01 08:00:00")).titles,
        (Titles {QStringLiteral("期中"), QStringLiteral("加油")}));
}

TEST(CountText, TodayCountsInTheDayOnlyFormatOnly)
{
    const testutil::ScopedTimeZone zone(kZone);
    // Half a second past 20:00:00 local; to the 09:00 target that leaves 12 h 59 min 59.5 s, which
    // the timed formats show as 13 hours because a part second counts as a whole one.
    const LocalInstant now = localAt(instantAt("2027-06-06 20:00:00") + 500);
    const DateTime target = localFromUtc(instantAt("2027-06-07 09:00:00"));
    // 13 hours ahead: the difference has no whole day, the dates one.
    struct Row
    {
        int format;
        bool countToday;
        QString text;
    };
    // countToday adds one to the day-only count, so 0 becomes 1, while formats 0 and 4 still show
    // the 13 hours with it set; format 9 is expected to give no text, which reads here as an empty
    // string.
    const Row rows[] = {
        {kDayOnlyFormat, false, QStringLiteral("0天")},
        {kDayOnlyFormat, true, QStringLiteral("1天")},
        {0, true, QStringLiteral("13时00分00秒")},
        {4, true, QStringLiteral("13:00:00")},
        {9, true, QString()},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.format);
        EXPECT_EQ(countText(r.format, now, target, r.countToday).value_or(QString()), r.text);
    }
}

} // namespace

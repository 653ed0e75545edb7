// The board on a schedule, driven with an injected clock: the event in effect
// counted to and named, the next one taking over at the tick where the hold
// ends, and the notice once per occurrence.
#include "test_board_fixture.h"

#include "platform/desktopnotice.h"
#include "settings/schedulesettings.h"
#include "settings/settingsschema.h"
#include "widgets/aalabel.h"

#include "schedule/calendartext.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QThread>

#include <functional>

namespace {

class BoardOnSchedule : public BoardFixture
{
protected:
    void SetUp() override
    {
        // Two schedule events are written: the midterm at 09:06 today and the gaokao at 09:00
        // tomorrow.
        BoardFixture::SetUp(); // now: 2024-03-07 09:05:03.250
        set("Caption1", QStringLiteral("看板"));
        set("Caption2", QStringLiteral("距离还有"));
        // The board's own target, which the tests check is never overwritten by the schedule.
        file().writeDateTime(QStringLiteral("SYSTEM"), QStringLiteral("DateTime"), kOwnTarget);
        // Notices switched on, so they reach the recording seam below.
        file().writeInteger(kDesktopSection, QString::fromLatin1(desktopkey::notice.name), 1);
        QList<ScheduleEvent> events(2);
        events[0].name = QStringLiteral("期中");
        events[0].start = QDateTime(QDate(2024, 3, 7), QTime(9, 6), Qt::LocalTime);
        events[1].name = QStringLiteral("高考");
        events[1].start = QDateTime(QDate(2024, 3, 8), QTime(9, 0), Qt::LocalTime);
        writeScheduleEvents(file(), events);
    }
    void setSchedule(const IntKey &key, int value)
    {
        file().writeInteger(kScheduleSection, QString::fromLatin1(key.name), value);
    }
    // Ticks a second apart until cond holds: a file another process writes is
    // taken once it stayed the same for a while of real time.
    bool tickUntil(const std::function<bool()> &cond)
    {
        // Cap of 20 s of real time before giving up.
        const QDeadlineTimer deadline(20'000);
        while (!deadline.hasExpired()) {
            // Advances the injected clock by one second on each pass.
            tickAt(plusSeconds(m_now, 1));
            if (cond())
                return true;
            // Real time must pass between ticks for the rewritten file to count as settled.
            QThread::msleep(50);
        }
        return false;
    }
    QStringList summaries() const
    {
        QStringList out;
        for (const DesktopNotice &n : m_notices)
            out << n.summary;
        return out;
    }

    // Fixes the zone, so the local times in the steps map to fixed UTC instants.
    const testutil::ScopedTimeZone m_zone {"Asia/Shanghai"};
    const DateTime kOwnTarget = at(2024, 6, 7, 9, 0, 0);
    QList<DesktopNotice> m_notices;
    // Notices are recorded here instead of shown, for the fixture's lifetime.
    const SeamGuard<void(const DesktopNotice &)> m_noticeGuard {
        desktopNoticeSeam(), [this](const DesktopNotice &n) { m_notices << n; }};
};

TEST_F(BoardOnSchedule, HeldToTheDayEndThenTheNextAtTheTick)
{
    Tfrmmain &b = makeBoard();
    struct Step
    {
        DateTime now;
        QString title1, count;
        QStringList notices;
    };
    const QString midterm = QStringLiteral("期中"), gaokao = QStringLiteral("高考");
    // 09:05:03.250 to 09:06:00 is 56.75 s, shown as 00分57秒. After its start the held event counts
    // time since it: 23:59:59 − 09:06:00 = 14:53:59. Past everything, the own target 2024-06-07
    // 09:00 lies 90 days 9 h after 2024-03-09 00:00.
    const Step steps[] = {
        {m_now, midterm, QStringLiteral("00分57秒"), {}},
        {at(2024, 3, 7, 9, 6, 0, 500), midterm, QStringLiteral("00分00秒"), {midterm}},
        {at(2024, 3, 7, 23, 59, 59, 500), midterm, QStringLiteral("14时53分59秒"), {midterm}},
        {at(2024, 3, 8, 0, 0, 0, 500), gaokao, QStringLiteral("09时00分00秒"), {midterm}},
        {at(2024, 3, 8, 9, 0, 0, 500), gaokao, QStringLiteral("00分00秒"), {midterm, gaokao}},
        // All past: the board's own title and target.
        {at(2024, 3, 9, 0, 0, 0, 500), QStringLiteral("看板"), QStringLiteral("90天09时00分00秒"),
            {midterm, gaokao}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(QDateTime::fromMSecsSinceEpoch(utcFromLocal(s.now)).toString().toStdString());
        tickAt(s.now);
        EXPECT_EQ(b.lbl_1->text(), s.title1);
        EXPECT_EQ(b.lbl_2->text(), QStringLiteral("距离还有"));
        EXPECT_EQ(b.lbl_diff->text(), s.count);
        // Notices accumulate, and each event appears once, when its start is reached.
        EXPECT_EQ(summaries(), s.notices);
    }
    EXPECT_EQ(
        file().readDateTime(QStringLiteral("SYSTEM"), QStringLiteral("DateTime"), 0), kOwnTarget)
        << "the schedule never writes the board's own target";
    EXPECT_EQ(b.targetDateTime(), kOwnTarget) << "the dialog's pickers show the board's own";
}

TEST_F(BoardOnSchedule, WithoutTheHoldTheNextTakesOverAtTheStartAfterItsNotice)
{
    setSchedule(schedulekey::holdToDayEnd, 0);
    setSchedule(schedulekey::titleLine, 2);
    Tfrmmain &b = makeBoard();
    tickAt(m_now);
    EXPECT_EQ(b.lbl_1->text(), QStringLiteral("看板"));
    EXPECT_EQ(b.lbl_2->text(), QStringLiteral("期中"));
    tickAt(at(2024, 3, 7, 9, 6, 0, 500));
    EXPECT_EQ(summaries(), QStringList {QStringLiteral("期中")});
    EXPECT_EQ(b.lbl_2->text(), QStringLiteral("高考"));
    // From 2024-03-07 09:06:00 to 2024-03-08 09:00:00 is 23:54:00.
    EXPECT_EQ(b.lbl_diff->text(), QStringLiteral("23时54分00秒"));
}

TEST_F(BoardOnSchedule, DayOnlyCountWithToday)
{
    setSchedule(schedulekey::countToday, 1);
    // 20:00 to 09:00 the next morning is 13 hours; counting today makes the day-only format show
    // 1天.
    setSchedule(schedulekey::holdToDayEnd, 0); // the evening counts to the next morning
    set("cbb_diff", 8);
    Tfrmmain &b = makeBoard();
    tickAt(at(2024, 3, 7, 20, 0, 0, 500));
    EXPECT_EQ(b.lbl_diff->text(), QStringLiteral("1天")) << "the difference is 13 hours";
    set("cbb_diff", 0);
    tickAt(at(2024, 3, 7, 20, 0, 1, 500));
    // One second later, in the full format: 12:59:59 to 09:00.
    EXPECT_EQ(b.lbl_diff->text(), QStringLiteral("12时59分59秒"));
}

TEST_F(BoardOnSchedule, CalendarFileWithTheListFollowedAndABrokenPartToldOnce)
{
    const QString calendar = filePath(QStringLiteral("school.ics"));
    testutil::writeAll(calendar, calendarText({"Opening"}));
    // Named relative to the settings folder, where filePath placed the calendar.
    file().writeString(kScheduleSection, QString::fromLatin1(schedulekey::calendar.name),
        QStringLiteral("school.ics"));
    Tfrmmain &b = makeBoard();
    tickAt(m_now);
    EXPECT_EQ(b.lbl_1->text(), QStringLiteral("期中")) << "the list's earlier event first";
    tickAt(at(2024, 3, 9, 0, 0, 0, 500));
    EXPECT_EQ(b.lbl_1->text(), QStringLiteral("Opening"));
    EXPECT_EQ(b.lbl_diff->text(), QStringLiteral("1271天00时00分00秒")) << "to 2027-09-01";

    // Another program rewrites the file: the board follows without a restart.
    testutil::writeAll(calendar, calendarText({"Renamed"}));
    EXPECT_TRUE(tickUntil([&] { return b.lbl_1->text() == QStringLiteral("Renamed"); }));

    m_notices.clear(); // the first event's, reached on the way
    // A broken event: told once with the file's name and line, the rest counts on.
    testutil::writeAll(calendar, calendarText({"Renamed"}, brokenEvent()));
    EXPECT_TRUE(tickUntil([&] { return !m_notices.isEmpty(); }));
    // Three more ticks, to show the broken part is told only once.
    for (int i = 0; i < 3; ++i)
        tickAt(plusSeconds(m_now, 1));
    ASSERT_EQ(m_notices.size(), 1);
    // The body is the full path, the line number and the message.
    EXPECT_EQ(m_notices.front().body, calendar + QStringLiteral(":4: event without DTSTART"));
    EXPECT_EQ(b.lbl_1->text(), QStringLiteral("Renamed"));
    EXPECT_TRUE(m_reports.isEmpty()) << "no box over the board";
}

} // namespace

// The board's once-a-second update, driven with an injected clock.
#include "common/testutil.h"
#include "test_board_fixture.h"

#include "widgets/aalabel.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QTimer>

#include <optional>

namespace {

using BoardTick = BoardFixture;

struct DiffCase
{
    double targetAhead; // seconds
    int format;
    QString text;
};

class BoardDiff : public BoardFixture, public ::testing::WithParamInterface<DiffCase>
{
};

TEST_P(BoardDiff, WritesTheDifferenceInTheStoredFormat)
{
    set("cbb_diff", GetParam().format);
    Tfrmmain &b = makeBoard();
    b.TargetDateTime = plusSeconds(m_now, GetParam().targetAhead);
    tickAt(m_now);
    EXPECT_EQ(b.lbl_diff->text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Formats, BoardDiff,
    ::testing::Values(DiffCase {59.5, 0, QStringLiteral("01分00秒")},
        DiffCase {59.5, 6, QStringLiteral("1:0")}, DiffCase {59.5, 8, QStringLiteral("0天")},
        DiffCase {0.4, 0, QStringLiteral("00分01秒")},
        DiffCase {-0.6, 0, QStringLiteral("00分00秒")},
        DiffCase {-3600.5, 5, QStringLiteral("01:00")},
        DiffCase {86400 + 3600 + 60 + 1.5, 4, QStringLiteral("1:01:01:02")},
        DiffCase {400 * 86400.0 + 30.5, 1, QStringLiteral("400天00时00分")},
        DiffCase {59.5, 9, QStringLiteral("Orvane工作室")},
        DiffCase {59.5, -1, QStringLiteral("Orvane工作室")}));

TEST_F(BoardTick, TimeOfDayEveryTickInThePatternOfTheFile)
{
    struct Case
    {
        std::optional<QString> pattern; // nullopt: key missing
        QString text;
    };
    const Case cases[] = {
        {std::nullopt, QStringLiteral("09:05:03")},
        {QStringLiteral("h时n分s秒"), QStringLiteral("9时5分3秒")},
        {QStringLiteral("hh时nn分ss秒"), QStringLiteral("09时05分03秒")},
        {QStringLiteral("hh:mm"), QStringLiteral("09:05")},
        {QString(), QStringLiteral("2024-3-7 9:05:03")}, // empty: regional short date and long time
    };
    Tfrmmain &b = makeBoard();
    for (const Case &c : cases) {
        if (c.pattern)
            set("cbb_sfm", *c.pattern);
        tickAt(m_now);
        EXPECT_EQ(b.lbl_sfm->text(), c.text) << (c.pattern ? c.pattern->toStdString() : "missing");
    }
}

TEST_F(BoardTick, DateAndWeekdayOnlyOnRefreshTicks)
{
    set("cbb_nyr", QStringLiteral("yyyy年m月d日"));
    Tfrmmain &b = makeBoard();
    tickAt(m_now);
    EXPECT_EQ(b.lbl_nyr->text(), QStringLiteral("2024年3月7日"));
    EXPECT_EQ(b.lbl_week->text(), QStringLiteral("星期四"));
    EXPECT_FALSE(b.DateRefreshPending);

    // Keys changed through the board's own settings file object: the time format
    // shows at the next tick, the date format and weekday style wait for a refresh.
    IniFile &own = b.settings();
    own.writeString(kSystemSection, QStringLiteral("cbb_nyr"), QStringLiteral("yyyy-mm-dd"));
    own.writeInteger(kSystemSection, QStringLiteral("cbb_week"), 1);
    own.writeString(kSystemSection, QStringLiteral("cbb_sfm"), QStringLiteral("h:n"));
    tickAt(plusSeconds(m_now, 1));
    EXPECT_EQ(b.lbl_sfm->text(), QStringLiteral("9:5"));
    EXPECT_EQ(b.lbl_nyr->text(), QStringLiteral("2024年3月7日"));
    EXPECT_EQ(b.lbl_week->text(), QStringLiteral("星期四"));

    b.ApplySettings();
    tickAt(plusSeconds(m_now, 1));
    EXPECT_EQ(b.lbl_nyr->text(), QStringLiteral("2024-03-07"));
    EXPECT_EQ(b.lbl_week->text(), QStringLiteral("Thursday"));

    // Another process's edit is a new version of the settings: all of it once
    // the file stayed the same from the tick that saw it to the next.
    set("cbb_nyr", QStringLiteral("yyyy.m.d"));
    set("cbb_week", 2);
    tickAt(plusSeconds(m_now, 1));
    tickAt(plusSeconds(m_now, 1));
    EXPECT_EQ(b.lbl_nyr->text(), QStringLiteral("2024.3.7"));
    EXPECT_EQ(b.lbl_week->text(), QStringLiteral("Thu"));
}

TEST_F(BoardTick, WeekdayStyles)
{
    struct Case
    {
        int style;
        QString text;
    };
    // 6 March 2024 was a Wednesday; a style outside 0..2 keeps the last text.
    const Case cases[]
        = {{2, QStringLiteral("Wed")}, {3, QStringLiteral("Wed")}, {0, QStringLiteral("星期三")},
            {-1, QStringLiteral("星期三")}, {1, QStringLiteral("Wednesday")}};
    Tfrmmain &b = makeBoard();
    for (const Case &c : cases) {
        set("cbb_week", c.style);
        b.DateRefreshPending = true;
        tickAt(at(2024, 3, 6, 15));
        EXPECT_EQ(b.lbl_week->text(), c.text) << c.style;
    }
}

TEST_F(BoardTick, MidnightAndSleepOverMidnight)
{
    struct Step
    {
        DateTime now;
        QString date, weekday;
    };
    Tfrmmain &b = makeBoard();
    const Step steps[] = {
        {at(2024, 3, 6, 23, 59, 58, 900), "2024-03-06", "星期三"},
        {at(2024, 3, 6, 23, 59, 59, 900), "2024-03-06", "星期三"},
        {at(2024, 3, 7, 0, 0, 0, 900), "2024-03-07", "星期四"},
        {at(2024, 3, 7, 0, 0, 1, 900), "2024-03-07", "星期四"},
        // asleep from Thursday afternoon to Saturday morning
        {at(2024, 3, 7, 16), "2024-03-07", "星期四"},
        {at(2024, 3, 9, 8, 30), "2024-03-09", "星期六"},
        {at(2024, 3, 9, 8, 30, 1), "2024-03-09", "星期六"},
    };
    for (const Step &s : steps) {
        tickAt(s.now);
        EXPECT_EQ(b.lbl_nyr->text(), s.date) << decodeDateTime(s.now).hour;
        EXPECT_EQ(b.lbl_week->text(), s.weekday);
    }
}

TEST_F(BoardTick, MidnightRefreshRereadsTheFormats)
{
    Tfrmmain &b = makeBoard();
    tickAt(at(2024, 3, 6, 23, 59, 59));
    set("cbb_nyr", QString()); // present but empty: short date, a space, long time
    tickAt(at(2024, 3, 7, 0, 0, 0, 40));
    EXPECT_EQ(b.lbl_nyr->text(), QStringLiteral("2024-3-7")) << "midnight itself: no time part";
    tickAt(at(2024, 3, 7, 0, 0, 1, 40));
    EXPECT_EQ(b.lbl_nyr->text(), QStringLiteral("2024-3-7 0:00:01"));
    tickAt(at(2024, 3, 7, 0, 0, 2, 40));
    EXPECT_EQ(b.lbl_nyr->text(), QStringLiteral("2024-3-7 0:00:01"))
        << "waits for the next refresh";
}

TEST_F(BoardTick, HiddenLabelsAreWrittenAllTheSame)
{
    set("ShowSFM", 0);
    set("ShowNRY", 0);
    set("ShowWeek", 0);
    Tfrmmain &b = makeBoard();
    tickAt(m_now);
    EXPECT_EQ(b.lbl_sfm->text(), QStringLiteral("09:05:03"));
    EXPECT_EQ(b.lbl_nyr->text(), QStringLiteral("2024-03-07"));
    EXPECT_EQ(b.lbl_week->text(), QStringLiteral("星期四"));
}

TEST_F(BoardTick, RunsDownAndUpAroundTheTarget)
{
    Tfrmmain &b = makeBoard();
    b.TargetDateTime = m_now;
    QStringList shown;
    for (double t = -1.7; t < 3; t += 1.0) {
        tickAt(plusSeconds(b.TargetDateTime, t));
        shown << b.lbl_diff->text();
    }
    EXPECT_EQ(shown, QStringList({"00分02秒", "00分01秒", "00分00秒", "00分01秒", "00分02秒"}));
}

TEST_F(BoardTick, NextTickArmedJustPastTheNextSecond)
{
    BoardOptions options;
    options.settings.file = m_dir.filePath(QStringLiteral("Orvane.ini"));
    options.now = [this] { return instant(); };
    options.formatSettings = FormatSettings::neutral();
    m_now = at(2024, 3, 7, 9, 5, 3, 250);
    m_board = std::make_unique<Tfrmmain>(options);
    QTimer *t = m_board->Timer1;
    EXPECT_TRUE(t->isActive());
    EXPECT_EQ(t->interval(), 765) << "the first tick: the next second boundary";

    struct Case
    {
        int msec, interval;
    };
    for (const Case c : {Case {10, 1005}, Case {990, 25}, Case {600, 415}}) {
        tickAt(at(2024, 3, 7, 9, 5, 4, c.msec));
        EXPECT_TRUE(t->isActive());
        EXPECT_EQ(t->interval(), c.interval) << c.msec;
    }

    m_now = at(2024, 3, 7, 9, 5, 3, 900);
    m_board = std::make_unique<Tfrmmain>(options);
    EXPECT_EQ(m_board->Timer1->interval(), 1115) << "never sooner than half a second at start";
}

TEST_F(BoardTick, NoTickAfterTheBoardClosed)
{
    Tfrmmain &b = makeBoard();
    tickAt(m_now);
    const QString before = b.lbl_sfm->text();
    QCloseEvent ev;
    b.FormClose(&ev);
    tickAt(plusSeconds(m_now, 5));
    EXPECT_EQ(b.lbl_sfm->text(), before);
    EXPECT_FALSE(b.Timer1->isActive());
}

// A change of the clocks between now and the target counts as the hour it is.
class BoardDaylightSaving : public BoardFixture
{
protected:
    testutil::ScopedTimeZone m_zone {testutil::kCentralEurope};
};

TEST_F(BoardDaylightSaving, CountsRealTime)
{
    Tfrmmain &b = makeBoard();
    b.TargetDateTime = at(2024, 3, 31, 4);
    tickAt(at(2024, 3, 31, 1, 0, 0, 400));
    EXPECT_EQ(b.lbl_diff->text(), QStringLiteral("02时00分00秒"));
    b.TargetDateTime = at(2024, 6, 1, 4);
    tickAt(at(2024, 6, 1, 1, 0, 0, 400));
    EXPECT_EQ(b.lbl_diff->text(), QStringLiteral("03时00分00秒"));
}

// The instant at which a zone offsetSeconds east of UTC shows day and time.
UtcMs instantOf(const QDate &day, const QTime &time, int offsetSeconds)
{
    return QDateTime(day, time, Qt::UTC).toMSecsSinceEpoch() - UtcMs(offsetSeconds) * 1000;
}

// The seconds of a "d:hh:nn:ss" difference, whose leading parts drop out when zero.
qint64 secondsOf(const QString &text)
{
    static constexpr qint64 units[] = {86400, 3600, 60, 1};
    const QStringList parts = text.split(u':');
    const auto first = 4 - parts.size();
    qint64 total = 0;
    for (qsizetype i = 0; i < parts.size(); ++i)
        total += parts[i].toLongLong() * units[first + i];
    return total;
}

// Without a stored target the board counts to a moment ten days from its start;
// a start inside a second must not put the count's turn between two ticks, or a
// late tick skips a number.
TEST_F(BoardTick, TheDefaultTargetCountsDownOneATickHoweverLateTheTick)
{
    set("cbb_diff", 4);
    const UtcMs second = 1709802303000;
    m_instant = second + 437; // the start, 437 ms into its second
    Tfrmmain &b = makeBoard();
    QList<qint64> counts;
    for (const int late : {10, 900, 5, 600}) {
        tickAtInstant(second + 1000 * (counts.size() + 1) + late);
        counts << secondsOf(b.lbl_diff->text());
    }
    for (int k = 1; k < counts.size(); ++k)
        EXPECT_EQ(counts[k - 1] - counts[k], 1) << "tick " << k;
}

struct ChangeCase
{
    const char *what, *zone;
    QDate day;
    QTime start; // the local time of the first tick
    int offsetAtStart, offsetAfter; // seconds east of UTC
    const char *fifthTick, *sixthTick; // the time label either side of the change
};

void PrintTo(const ChangeCase &c, std::ostream *os)
{
    *os << c.what;
}

class BoardThroughAChange : public BoardFixture, public ::testing::WithParamInterface<ChangeCase>
{
protected:
    testutil::ScopedTimeZone m_zone {GetParam().zone};
};

// Each change of the clocks falls five seconds into the run; the countdown
// goes down by exactly one a second however the wall clock jumps.
TEST_P(BoardThroughAChange, CountsDownOneASecond)
{
    const ChangeCase &c = GetParam();
    set("cbb_diff", 4);
    Tfrmmain &b = makeBoard();
    const QDate targetDay = c.day.addDays(2);
    b.TargetDateTime = at(targetDay.year(), targetDay.month(), targetDay.day(), 12);
    const UtcMs target = instantOf(targetDay, QTime(12, 0), c.offsetAfter);
    const UtcMs start = instantOf(c.day, c.start, c.offsetAtStart) + 250;
    QStringList times;
    for (int k = 0; k < 10; ++k) {
        const UtcMs now = start + 1000 * k;
        tickAtInstant(now);
        times << b.lbl_sfm->text();
        EXPECT_EQ(secondsOf(b.lbl_diff->text()), (target - now) / 1000 + 1)
            << "tick " << k << " at " << b.lbl_sfm->text().toStdString() << ": "
            << b.lbl_diff->text().toStdString();
    }
    EXPECT_EQ(times.at(4), QString::fromLatin1(c.fifthTick));
    EXPECT_EQ(times.at(5), QString::fromLatin1(c.sixthTick));
}

// Whole hour, 30 minutes, and a 20-second standard offset; each change at
// 1:00:05 or 2:00:05 local. Autumn starts in the first pass of the repeated
// hour, and once more at the end of its second pass.
constexpr const char *kWholeHour = "AAA+0BBB,M3.2.0/1:00:05,M11.1.0/1:00:05";
constexpr const char *kHalfHour = "LHST-10:30LHDT-11,M10.1.0/2:00:05,M4.1.0/2:00:05";
constexpr const char *kTwentySeconds = "LMT-0:00:20DST-0:30,M3.2.0/1:00:05,M11.1.0/1:00:05";

INSTANTIATE_TEST_SUITE_P(Zones, BoardThroughAChange,
    ::testing::Values(ChangeCase {"spring, one hour", kWholeHour, QDate(2027, 3, 14), QTime(1, 0),
                          0, 3600, "01:00:04", "02:00:05"},
        ChangeCase {"autumn, one hour", kWholeHour, QDate(2027, 11, 7), QTime(1, 0), 3600, 0,
            "01:00:04", "00:00:05"},
        ChangeCase {"autumn, end of the repeated hour", kWholeHour, QDate(2027, 11, 7), QTime(1, 0),
            0, 0, "01:00:04", "01:00:05"},
        ChangeCase {"spring, 30 minutes", kHalfHour, QDate(2026, 10, 4), QTime(2, 0), 37800, 39600,
            "02:00:04", "02:30:05"},
        ChangeCase {"autumn, 30 minutes", kHalfHour, QDate(2027, 4, 4), QTime(2, 0), 39600, 37800,
            "02:00:04", "01:30:05"},
        ChangeCase {"spring, 20-second offset", kTwentySeconds, QDate(2027, 3, 14), QTime(1, 0), 20,
            1800, "01:00:04", "01:29:45"},
        ChangeCase {"autumn, 20-second offset", kTwentySeconds, QDate(2027, 11, 7), QTime(1, 0),
            1800, 20, "01:00:04", "00:30:25"}));

// A target that the clocks skip is read with the offset from before the gap.
TEST_F(BoardTick, TargetInsideTheSpringGap)
{
    struct Case
    {
        const char *zone;
        DateTime target;
        UtcMs now;
        const char *shown;
    };
    const Case cases[] = {
        {"America/New_York", at(2027, 3, 14, 2, 30),
            instantOf(QDate(2027, 3, 14), QTime(5, 0, 0, 500), 0), "02时30分00秒"},
        {"Europe/Berlin", at(2027, 3, 28, 2),
            instantOf(QDate(2027, 3, 27), QTime(23, 0, 0, 500), 0), "02时00分00秒"},
        {"Europe/Berlin", at(2027, 3, 28, 2, 59, 59),
            instantOf(QDate(2027, 3, 27), QTime(23, 0, 0, 500), 0), "02时59分59秒"},
    };
    Tfrmmain &b = makeBoard();
    for (const Case &c : cases) {
        testutil::ScopedTimeZone zone(c.zone);
        b.TargetDateTime = c.target;
        tickAtInstant(c.now);
        EXPECT_EQ(b.lbl_diff->text().toStdString(), c.shown) << c.zone;
    }
}

} // namespace

#include "common/testutil.h"
#include "schedule/calendarfile.h"
#include "schedule/occurrence.h"
#include "scheduletest.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

namespace {

constexpr const char *kShanghai = "Asia/Shanghai";

CalendarContents fixture(const char *name)
{
    return readCalendarFile(testutil::fixture(QStringLiteral("calendar/") + name));
}

// QDateTime's == compares instants; a calendar file also keeps how a time was written.
std::string written(const QDateTime &t)
{
    QString zone;
    switch (t.timeSpec()) {
    case Qt::UTC:
        zone = QStringLiteral("UTC");
        break;
    case Qt::TimeZone:
        zone = QString::fromLatin1(t.timeZone().id());
        break;
    default:
        zone = QStringLiteral("floating");
    }
    // A skipped wall time is an invalid QDateTime that keeps its fields.
    return (t.date().toString(QStringLiteral("yyyy-MM-dd "))
        + t.time().toString(QStringLiteral("HH:mm:ss ")) + zone)
        .toStdString();
}

void expectSameEvents(const QList<ScheduleEvent> &a, const QList<ScheduleEvent> &b)
{
    ASSERT_EQ(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i].name.toStdString());
        EXPECT_EQ(a[i], b[i]);
        EXPECT_EQ(written(a[i].start), written(b[i].start));
        ASSERT_EQ(a[i].exdates.size(), b[i].exdates.size());
        for (int j = 0; j < a[i].exdates.size(); ++j) {
            if (!a[i].allDay) {
                EXPECT_EQ(written(a[i].exdates[j]), written(b[i].exdates[j]));
            }
        }
    }
}

TEST(CalendarFile, WebCalendarExport)
{
    const CalendarContents c = fixture("webcalendar.ics");
    EXPECT_TRUE(c.problems.isEmpty())
        << problemText("webcalendar.ics", c.problems.value(0)).toStdString();
    ASSERT_EQ(c.events.size(), 3);

    const ScheduleEvent &weekly = c.events[0];
    EXPECT_EQ(weekly.name,
        QStringLiteral("周测（语文、数学、英语轮换，每周三下午第一节课开始，请提前十分钟进场）"));
    EXPECT_EQ(written(weekly.start), "2027-01-06 14:00:00 Asia/Shanghai");
    EXPECT_EQ(weekly.repeat.frequency, RepeatFrequency::Weekly);
    EXPECT_EQ(weekly.repeat.byDay, (QList<WeekdayNum> {{Qt::Wednesday, 0}}));
    ASSERT_TRUE(weekly.repeat.until);
    EXPECT_EQ(written(*weekly.repeat.until), "2027-06-30 06:00:00 UTC");
    ASSERT_EQ(weekly.exdates.size(), 2);
    EXPECT_EQ(written(weekly.exdates[1]), "2027-02-17 14:00:00 Asia/Shanghai");

    EXPECT_EQ(c.events[1].name, QStringLiteral("期末考试"));
    EXPECT_TRUE(c.events[1].allDay);
    EXPECT_EQ(c.events[1].start.date(), QDate(2027, 1, 20));

    EXPECT_EQ(written(c.events[2].start), "2027-06-07 01:00:00 UTC");
    EXPECT_EQ(c.events[2].repeat.frequency, RepeatFrequency::Yearly);

    // The two weeks of the holiday are left out.
    const auto next = occurrenceInEffect(
        c.events, 0, instantIn(kShanghai, "2027-02-04 00:00"), {QTimeZone(kShanghai), true});
    ASSERT_TRUE(next);
    EXPECT_EQ(next->start, instantIn(kShanghai, "2027-02-24 14:00"));
}

TEST(CalendarFile, DesktopMailExportWithWindowsZonesAndAMovedExam)
{
    const CalendarContents c = fixture("desktopmail.ics");
    EXPECT_TRUE(c.problems.isEmpty())
        << problemText("desktopmail.ics", c.problems.value(0)).toStdString();
    ASSERT_EQ(c.events.size(), 2); // the cancelled one only takes its date away
    EXPECT_EQ(written(c.events[0].start), "2027-01-31 08:00:00 Asia/Shanghai");
    EXPECT_EQ(c.events[0].repeat.count, 5);
    EXPECT_EQ(c.events[0].repeat.byMonthDay, QList<int> {-1});
    EXPECT_EQ(c.events[0].exdates.size(), 2);
    EXPECT_EQ(c.events[1].name, QStringLiteral("月考（推迟）"));

    const ScheduleOptions options {QTimeZone(kShanghai), true};
    const auto march
        = upcomingOccurrences(c.events, instantIn(kShanghai, "2027-02-01 00:00"), options);
    ASSERT_EQ(march.size(), 2);
    EXPECT_EQ(march[0].event, 1);
    EXPECT_EQ(march[0].start, instantIn(kShanghai, "2027-03-02 08:00"));
    EXPECT_EQ(march[1].start, instantIn(kShanghai, "2027-03-31 08:00"));
    const auto may
        = occurrenceInEffect(c.events, 0, instantIn(kShanghai, "2027-04-01 00:00"), options);
    ASSERT_TRUE(may);
    EXPECT_EQ(may->start, instantIn(kShanghai, "2027-05-31 08:00"));
}

TEST(CalendarFile, PlainFileWithoutZoneRules)
{
    const CalendarContents c = fixture("plain.ics");
    EXPECT_TRUE(c.problems.isEmpty());
    ASSERT_EQ(c.events.size(), 3);
    EXPECT_EQ(written(c.events[0].start), "2027-03-29 02:30:00 Europe/Berlin");
    EXPECT_EQ(written(c.events[1].start), "2027-01-05 10:00:00 floating");
    EXPECT_EQ(c.events[1].repeat.interval, 2);
    EXPECT_EQ(c.events[1].repeat.count, 4);

    // A date as the limit of a timed repeat takes in that whole day.
    const ScheduleOptions options {QTimeZone(kShanghai), false};
    const auto last
        = occurrenceInEffect(c.events, 2, instantIn(kShanghai, "2027-01-26 00:00"), options);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->start, instantIn(kShanghai, "2027-01-26 10:00"));
    EXPECT_FALSE(
        occurrenceInEffect(c.events, 2, instantIn(kShanghai, "2027-01-27 00:00"), options));
}

TEST(CalendarFile, BrokenFileNamesEachProblemsLineAndKeepsTheGoodEvent)
{
    const CalendarContents c = fixture("broken.ics");
    ASSERT_EQ(c.events.size(), 1);
    EXPECT_EQ(c.events[0].name, QStringLiteral("good"));
    QStringList texts;
    for (const CalendarProblem &p : c.problems)
        texts << problemText(QStringLiteral("broken.ics"), p);
    EXPECT_EQ(texts,
        (QStringList {
            QStringLiteral("broken.ics:9: unreadable line \"THIS LINE HAS NO COLON\""),
            QStringLiteral("broken.ics:12: event without DTSTART"),
            QStringLiteral("broken.ics:17: unknown time zone Atlantis/Capital"),
            QStringLiteral("broken.ics:21: invalid date or time"),
            QStringLiteral("broken.ics:26: unsupported repeat frequency"),
            QStringLiteral("broken.ics:31: END:VCALENDAR where END:VEVENT was expected"),
        }));
}

TEST(CalendarFile, NothingUsableNeverCrashes)
{
    const QByteArray inputs[] = {
        "",
        "\xEF\xBB\xBF",
        "hello",
        "BEGIN:VCALENDAR",
        "BEGIN:VCALENDAR\r\nEND:VEVENT\r\n",
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n BEGIN:VEVENT\r\n",
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
        QByteArray("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20270101T000000\r\nRRULE:FREQ=\r\n")
            + "EXDATE:x\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
        QByteArray("BEGIN:VCALENDAR\r\n\0\r\nEND:VCALENDAR\r\n", 34),
    };
    for (const QByteArray &in : inputs) {
        const CalendarContents c = readCalendar(in);
        EXPECT_TRUE(c.events.isEmpty()) << in.toStdString();
    }
    EXPECT_EQ(
        readCalendar("hello").problems, (QList<CalendarProblem> {{1, "expected BEGIN:VCALENDAR"}}));
    const CalendarContents missing = readCalendarFile(QStringLiteral("/nonexistent/school.ics"));
    ASSERT_EQ(missing.problems.size(), 1);
    EXPECT_EQ(missing.problems[0].line, 0);
    EXPECT_EQ(
        problemText(QStringLiteral("school.ics"), {0, QStringLiteral("No such file or directory")}),
        QStringLiteral("school.ics: No such file or directory"));
}

QList<ScheduleEvent> everyKindOfEvent()
{
    QList<ScheduleEvent> events = fixture("webcalendar.ics").events;
    events += fixture("desktopmail.ics").events;
    events += fixture("plain.ics").events;
    ScheduleEvent page;
    page.name = QStringLiteral("期末, \"总复习\"; 第二轮\\");
    page.start = QDateTime(QDate(2027, 1, 18), QTime(8, 30), Qt::LocalTime);
    page.repeat.frequency = RepeatFrequency::Weekly;
    page.repeat.byDay = {{Qt::Monday, 0}, {Qt::Thursday, 0}};
    page.repeat.until = QDateTime(QDate(2027, 6, 30), QTime(8, 30), Qt::LocalTime);
    page.exdates = {QDateTime(QDate(2027, 2, 11), QTime(8, 30), Qt::LocalTime)};
    events.append(page);
    ScheduleEvent skipped; // a wall time Berlin's clocks jump over
    skipped.name = QStringLiteral("早读");
    skipped.start = wallIn("Europe/Berlin", "2027-03-28 02:30");
    skipped.repeat.frequency = RepeatFrequency::Weekly;
    events.append(skipped);
    return events;
}

TEST(CalendarFile, WrittenListReadsBackTheSame)
{
    const QList<ScheduleEvent> events = everyKindOfEvent();
    const QByteArray text = writeCalendar(events, instantIn("UTC", "2027-01-01 00:00"));
    const CalendarContents back = readCalendar(text);
    EXPECT_TRUE(back.problems.isEmpty())
        << problemText("written", back.problems.value(0)).toStdString();
    expectSameEvents(back.events, events);
}

// What calendar programs insist on: CRLF, lines of at most 75 octets, a UID
// and DTSTAMP per event, and the rules of every zone named.
TEST(CalendarFile, WrittenTextIsWhatCalendarProgramsRead)
{
    const QByteArray text = writeCalendar(everyKindOfEvent(), instantIn("UTC", "2027-01-01 00:00"));
    ASSERT_TRUE(text.startsWith("BEGIN:VCALENDAR\r\n"));
    EXPECT_TRUE(text.endsWith("END:VCALENDAR\r\n"));
    EXPECT_TRUE(text.contains("\r\nVERSION:2.0\r\n"));
    EXPECT_TRUE(text.contains("\r\nPRODID:"));
    const QList<QByteArray> lines = text.chopped(1).split('\n');
    for (const QByteArray &line : lines) {
        EXPECT_TRUE(line.endsWith('\r')) << line.toStdString();
        EXPECT_LE(line.size() - 1, 75) << line.toStdString();
    }
    EXPECT_EQ(text.count("BEGIN:VEVENT"), text.count("\r\nUID:"));
    EXPECT_EQ(text.count("BEGIN:VEVENT"), text.count("\r\nDTSTAMP:20270101T000000Z"));
    const QRegularExpression tzid(QStringLiteral("TZID=([^:;]+)"));
    QSet<QString> named;
    for (auto m = tzid.globalMatch(QString::fromUtf8(text)); m.hasNext();)
        named.insert(m.next().captured(1));
    EXPECT_EQ(
        named, (QSet<QString> {QStringLiteral("Asia/Shanghai"), QStringLiteral("Europe/Berlin")}));
    for (const QString &zone : named)
        EXPECT_TRUE(text.contains(("\r\nTZID:" + zone + "\r\n").toUtf8())) << zone.toStdString();
}

} // namespace

namespace {

// Every calendar here, the fuzzer's finds among them: what is read is
// written and read back alike.
TEST(CalendarFile, EveryFixtureReadsBackFromWhatItWrites)
{
    const QDir folder(testutil::fixture(QStringLiteral("calendar")));
    const QStringList names = folder.entryList({QStringLiteral("*.ics")}, QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const CalendarContents read = readCalendarFile(folder.filePath(name));
        const CalendarContents again = readCalendar(writeCalendar(read.events, 0));
        EXPECT_TRUE(again.problems.isEmpty());
        expectSameEvents(again.events, read.events);
    }
}

// Inputs that once broke the round trip: libical writes no year after 3000,
// reads no empty value, which calendar programs write, and ends a line at a
// lone CR.
TEST(CalendarFile, FarYearsEmptyValuesAndControlCharacters)
{
    const QByteArray far = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:40541214T090000\r\n"
                           "END:VEVENT\r\nEND:VCALENDAR\r\n";
    EXPECT_EQ(readCalendar(far).problems, (QList<CalendarProblem> {{3, "date after 3000"}}));

    const QByteArray empty = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:\r\nDESCRIPTION:\r\n"
                             "DTSTART:20270607T090000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const CalendarContents read = readCalendar(empty);
    EXPECT_TRUE(read.problems.isEmpty());
    ASSERT_EQ(read.events.size(), 1);
    const CalendarContents again = readCalendar(writeCalendar(read.events, 0));
    EXPECT_TRUE(again.problems.isEmpty());
    expectSameEvents(again.events, read.events);

    const QByteArray controls = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:期中\r考试\\n二\x01\r\n"
                                "DTSTART:20270607T090000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const CalendarContents titled = readCalendar(controls);
    ASSERT_EQ(titled.events.size(), 1);
    EXPECT_EQ(titled.events[0].name, QStringLiteral("期中 考试 二"));
    expectSameEvents(readCalendar(writeCalendar(titled.events, 0)).events, titled.events);
}

} // namespace

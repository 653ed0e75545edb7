// The schedule's lists in a real file: read back as written, a shorter list
// leaving nothing behind, a file that never had them left as it was.
#include "settings/inifile.h"
#include "settings/schedulesettings.h"

#include "settingsfilefixture.h"

#include <gtest/gtest.h>

namespace {

using ScheduleSettingsTest = SettingsFileTest;

// Only the name, start and repeat frequency are set; every other field keeps ScheduleEvent's
// defaults.
ScheduleEvent event(const char *name, const QDateTime &start, RepeatFrequency repeat)
{
    ScheduleEvent e;
    e.name = QString::fromUtf8(name);
    e.start = start;
    e.repeat.frequency = repeat;
    return e;
}

// Local wall-clock time: the read-back starts are compared against values built this way.
QDateTime local(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::LocalTime);
}

TEST_F(ScheduleSettingsTest, EventsReadBackAsWrittenAndShrinkCleanly)
{
    // This [SYSTEM] part, with CRLF endings and non-ASCII bytes, must stay byte for byte at the
    // front after each write, as checked after the first write and in the final comparison.
    const QByteArray windowsPart = "[SYSTEM]\r\nCaption1=\xB8\xDF\xBF\xBC\r\n";
    store(windowsPart);
    const QList<ScheduleEvent> three {event("高考", local(2027, 6, 7, 9), RepeatFrequency::Yearly),
        event("周测", local(2027, 1, 6, 14, 30), RepeatFrequency::Weekly),
        event("月考", local(2027, 1, 20, 8), RepeatFrequency::None)};
    {
        IniFile ini = file();
        writeScheduleEvents(ini, three);
    }
    EXPECT_EQ(readScheduleEvents(file()), three);
    EXPECT_TRUE(bytes().startsWith(windowsPart));
    EXPECT_TRUE(bytes().contains("Event1Time=2027-06-07T09:00:00\r\n"));

    {
        IniFile ini = file();
        writeScheduleEvents(ini, {three[1]});
    }
    EXPECT_EQ(readScheduleEvents(file()), QList<ScheduleEvent> {three[1]});
    // Shrinking the list to one entry deletes the old Event2 and Event3 keys rather than leaving
    // them behind.
    EXPECT_FALSE(bytes().contains("Event2"));
    EXPECT_FALSE(bytes().contains("Event3"));

    {
        IniFile ini = file();
        writeScheduleEvents(ini, {});
    }
    // Once the file has a [Schedule] section, an empty list still writes Count=0, unlike the next
    // test, where no section exists.
    EXPECT_EQ(bytes(), windowsPart + "[Schedule]\r\nCount=0\r\n");
}

// The file has LF endings and no schedule keys. Writing empty event and line lists must leave
// every byte as it was, and reading must give default ScheduleSettings.
TEST_F(ScheduleSettingsTest, FileWithoutTheListIsNotTouchedByAnEmptyOne)
{
    const QByteArray text = "[SYSTEM]\nCaption1=x\n";
    store(text);
    IniFile ini = file();
    writeScheduleEvents(ini, {});
    writeDayLines(ini, {});
    EXPECT_EQ(bytes(), text);
    EXPECT_EQ(readScheduleSettings(ini), ScheduleSettings {});
}

// Under Asia/Shanghai (UTC+8), 01:00 UTC on 7 June reads back as 09:00 local, since starts are
// stored as local wall time. The all-day flag is not kept: that event returns at local midnight
// with allDay false.
TEST_F(ScheduleSettingsTest, OtherZonesAndAllDayEventsAreStoredOnThisWall)
{
    const testutil::ScopedTimeZone zone("Asia/Shanghai");
    store("");
    ScheduleEvent utc
        = event("utc", QDateTime(QDate(2027, 6, 7), QTime(1, 0), Qt::UTC), RepeatFrequency::None);
    ScheduleEvent allDay = event("day", local(2027, 6, 8, 0), RepeatFrequency::Daily);
    allDay.allDay = true;
    {
        IniFile ini = file();
        writeScheduleEvents(ini, {utc, allDay});
    }
    const QList<ScheduleEvent> read = readScheduleEvents(file());
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].start, local(2027, 6, 7, 9));
    EXPECT_EQ(read[1].start, local(2027, 6, 8, 0));
    EXPECT_FALSE(read[1].allDay);
}

// Event1's unreadable time drops it, and Event3 is kept without a name. Repeat 9 reads as None and
// Repeat 2 as Weekly. The blank Line2 is left out, TitleLine 7 reads as 1 with two lines kept,
// Rotate -5 reads as 0, and CountToday=1 reads as true.
TEST_F(ScheduleSettingsTest, UnreadableEntriesAreLeftOut)
{
    store("[Schedule]\r\nCount=4\r\nEvent1Time=junk\r\nEvent1Name=a\r\n"
          "Event2Time=2027-01-02T03:04:05\r\nEvent2Name=b\r\nEvent2Repeat=9\r\n"
          "Event3Time=2027-01-03T00:00:00\r\nEvent3Repeat=2\r\n"
          "LineCount=3\r\nLine1=one\r\nLine2=  \r\nLine3=three\r\n"
          "TitleLine=7\r\nLinesTitle=2\r\nRotate=-5\r\nCountToday=1\r\n");
    const ScheduleSettings s = readScheduleSettings(file());
    ASSERT_EQ(s.events.size(), 2);
    EXPECT_EQ(s.events[0].name, QStringLiteral("b"));
    EXPECT_EQ(s.events[0].repeat.frequency, RepeatFrequency::None);
    EXPECT_EQ(s.events[1].repeat.frequency, RepeatFrequency::Weekly);
    EXPECT_EQ(s.lines, (QStringList {"one", "three"}));
    EXPECT_EQ(s.titleLine, 1);
    EXPECT_EQ(s.linesTitle, 2);
    EXPECT_EQ(s.rotateSeconds, 0);
    EXPECT_TRUE(s.countToday);
}

// Chinese lines and a line holding a newline come back unchanged, and Line1 is written in GBK, as
// the byte check after the read shows.
TEST_F(ScheduleSettingsTest, DayLinesRoundTripInGbk)
{
    store("[SYSTEM]\r\nk=1\r\n");
    {
        IniFile ini = file();
        writeDayLines(ini, {QStringLiteral("天道酬勤"), QStringLiteral("多行\n文本")});
    }
    EXPECT_EQ(readDayLines(file()), (QStringList {"天道酬勤", "多行\n文本"}));
    EXPECT_TRUE(bytes().contains("Line1=\xCC\xEC\xB5\xC0\xB3\xEA\xC7\xDA\r\n"));
}

} // namespace

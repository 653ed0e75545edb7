#include "calendartext.h"
#include "common/testutil.h"
#include "schedule/calendarsource.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

QStringList names(const QList<ScheduleEvent> &events)
{
    QStringList out;
    for (const ScheduleEvent &e : events)
        out.append(e.name);
    return out;
}

// A settings folder with a calendar file that another program rewrites.
class CalendarFileFollowing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("school")));
        path = folder.filePath(QStringLiteral("school/year.ics"));
    }

    void write(const QByteArray &text) { testutil::writeAll(path, text); }
    // Another writer's way: a whole new file renamed into place.
    void replace(const QByteArray &text)
    {
        const QString temporary = path + QStringLiteral(".new");
        testutil::writeAll(temporary, text);
        ASSERT_TRUE(QFile::remove(path) || !QFile::exists(path));
        ASSERT_TRUE(QFile::rename(temporary, path));
    }

    // Polls as the board's tick does until the condition holds.
    bool pollUntil(const std::function<bool()> &condition)
    {
        for (int i = 0; i < 1000 && !condition(); ++i) {
            source.poll();
            QTest::qWait(20);
        }
        return condition();
    }
    bool pollUntilNames(const QStringList &wanted)
    {
        return pollUntil([&] { return names(source.events()) == wanted; });
    }

    QTemporaryDir folder;
    QString path;
    CalendarSource source;
    QSignalSpy changes {&source, &CalendarSource::eventsChanged};
    QSignalSpy problems {&source, &CalendarSource::problem};
};

TEST_F(CalendarFileFollowing, RelativePathFollowsRewritesAndTellsABrokenPartOnce)
{
    write(calendarText({"Start"}));
    source.setSource(QStringLiteral("school/year.ics"), folder.path());
    EXPECT_EQ(names(source.events()), QStringList {QStringLiteral("Start")});
    EXPECT_EQ(changes.count(), 1);

    write(calendarText({"Start", "Exams"}));
    ASSERT_TRUE(pollUntilNames({QStringLiteral("Start"), QStringLiteral("Exams")}));
    EXPECT_TRUE(problems.isEmpty());

    // The good events of a broken file still count; the broken one is told.
    replace(calendarText({"Start"}, brokenEvent()));
    ASSERT_TRUE(pollUntilNames({QStringLiteral("Start")}));
    ASSERT_EQ(problems.count(), 1);
    EXPECT_EQ(problems.at(0).at(0).toString(), path + QStringLiteral(":4: event without DTSTART"));

    // Still broken in a later version: not told again.
    write(calendarText({"Begin"}, brokenEvent()));
    ASSERT_TRUE(pollUntilNames({QStringLiteral("Begin")}));
    EXPECT_EQ(problems.count(), 1);

    write(calendarText({"Begin", "Exams"}));
    ASSERT_TRUE(pollUntilNames({QStringLiteral("Begin"), QStringLiteral("Exams")}));
    EXPECT_EQ(problems.count(), 1);

    // Broken again after it was whole: told again.
    write(calendarText({"Start"}, brokenEvent()));
    ASSERT_TRUE(pollUntilNames({QStringLiteral("Start")}));
    EXPECT_EQ(problems.count(), 2);
}

TEST_F(CalendarFileFollowing, TextThatIsNoCalendarKeepsTheEvents)
{
    write(calendarText({"Start"}));
    source.setSource(path, QString());
    write("<html><body>Not found</body></html>\n");
    ASSERT_TRUE(pollUntil([&] { return !problems.isEmpty(); }));
    EXPECT_TRUE(problems.at(0).at(0).toString().startsWith(path + QStringLiteral(":1: ")))
        << problems.at(0).at(0).toString().toStdString();
    EXPECT_EQ(names(source.events()), QStringList {QStringLiteral("Start")});
}

TEST_F(CalendarFileFollowing, MissingFileIsToldOnceAndTheEventsStay)
{
    source.setSource(path, QString());
    ASSERT_EQ(problems.count(), 1);
    EXPECT_EQ(problems.at(0).at(0).toString(), path + QStringLiteral(": file not found"));
    EXPECT_TRUE(source.events().isEmpty());

    write(calendarText({"Start"}));
    ASSERT_TRUE(pollUntilNames({QStringLiteral("Start")}));

    // Gone for good: told once more, and the last events still count.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(pollUntil([&] { return problems.count() == 2; }));
    for (int i = 0; i < 5; ++i)
        source.poll();
    EXPECT_EQ(problems.count(), 2);
    EXPECT_EQ(names(source.events()), QStringList {QStringLiteral("Start")});
}

TEST_F(CalendarFileFollowing, EachNewSourceChangesTheEventsOnce)
{
    write(calendarText({"Start"}));
    source.setSource(path, QString());
    source.setSource(path, QString());
    EXPECT_EQ(changes.count(), 1);

    const QString other = folder.filePath(QStringLiteral("other.ics"));
    testutil::writeAll(other, calendarText({"Other"}));
    source.setSource(other, QString());
    EXPECT_EQ(names(source.events()), QStringList {QStringLiteral("Other")});
    EXPECT_EQ(changes.count(), 2);

    source.setSource(QString(), QString());
    EXPECT_TRUE(source.events().isEmpty());
    EXPECT_EQ(changes.count(), 3);
    source.poll();
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(CalendarFileFollowing, FileOverTheSizeCapIsToldAndNotRead)
{
    FetchLimits small;
    small.maxBytes = 64;
    source.setFetchLimits(small);
    write(calendarText({"Start"}));
    source.setSource(path, QString());
    EXPECT_TRUE(source.events().isEmpty());
    ASSERT_EQ(problems.count(), 1);
    EXPECT_EQ(problems.at(0).at(0).toString(), path + QStringLiteral(": larger than 64 bytes"));
}

} // namespace

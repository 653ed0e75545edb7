#include "calendartext.h"
#include "httpresponder.h"
#include "schedule/calendaraddress.h"
#include "schedule/calendarcopy.h"
#include "schedule/calendarsource.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Answer = HttpResponder::Answer;
using Request = HttpResponder::Request;

constexpr int kGenerousMs = 60'000;

QStringList names(const QList<ScheduleEvent> &events)
{
    QStringList out;
    for (const ScheduleEvent &e : events)
        out.append(e.name);
    return out;
}

Answer calendarAnswer(const QByteArray &text, const QByteArray &etag = {})
{
    Answer a;
    a.body = text;
    if (!etag.isEmpty())
        a.headers.append({"ETag", etag});
    return a;
}

Answer withStatus(int status, const QByteArray &reason, const QByteArray &body = {})
{
    Answer a;
    a.status = status;
    a.reason = reason;
    a.body = body;
    return a;
}

Answer silence()
{
    Answer a;
    a.silent = true;
    return a;
}

Answer streamed(qint64 bytes)
{
    Answer a;
    a.streamedBytes = bytes;
    return a;
}

TEST(CalendarAddress, WebcalIsFetchedOverHttpsAndOtherValuesNameFiles)
{
    const struct
    {
        const char *value;
        const char *fetched; // empty: no usable address
        bool address;
    } cases[] = {
        {"webcal://school.example/year.ics", "https://school.example/year.ics", true},
        {" WEBCAL://school.example/year.ics?t=1 ", "https://school.example/year.ics?t=1", true},
        {"http://127.0.0.1:8080/c.ics", "http://127.0.0.1:8080/c.ics", true},
        {"https://user:pw@school.example/c.ics", "https://user:pw@school.example/c.ics", true},
        {"https://", "", true},
        {"/home/user/year.ics", "", false},
        {"calendars/year.ics", "", false},
        {"ftp://school.example/year.ics", "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        const QString value = QString::fromUtf8(c.value);
        EXPECT_EQ(namesAddress(value), c.address);
        EXPECT_EQ(fetchedAddress(value).toString(), QString::fromUtf8(c.fetched));
    }
    EXPECT_EQ(shownAddress(QUrl(QStringLiteral("https://user:secret@school.example/c.ics"))),
        QStringLiteral("https://school.example/c.ics"));
}

// A settings folder and a calendar address served from 127.0.0.1, fetched
// again every few moments so that tests see more than one fetch.
class CalendarAddressFollowing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        source.setFetchLimits(limits);
        address = QString::fromLatin1(server.address("/year.ics"));
    }

    bool waitFor(const std::function<bool()> &condition)
    {
        return QTest::qWaitFor(condition, kGenerousMs);
    }
    bool waitForRequests(int count)
    {
        return waitFor([&] { return server.requests().size() >= count; });
    }
    QString problem(int i) const { return problems.value(i).value(0).toString(); }

    QTemporaryDir folder;
    HttpResponder server {[this](const Request &r) { return handle(r); }};
    std::function<Answer(const Request &)> handle
        = [](const Request &) { return calendarAnswer(calendarText({"Start"})); };
    FetchLimits limits {10'000, 8 * kMiB, 100};
    QString address;
    CalendarSource source;
    QSignalSpy changes {&source, &CalendarSource::eventsChanged};
    QSignalSpy problems {&source, &CalendarSource::problem};
};

TEST_F(CalendarAddressFollowing, ChangedCalendarIsTakenAndKeptBesideTheSettings)
{
    handle = [](const Request &) { return calendarAnswer(calendarText({"Start"}), "\"1\""); };
    source.setSource(address, folder.path());
    EXPECT_TRUE(source.events().isEmpty()); // nothing waits for the answer
    ASSERT_TRUE(waitFor([&] { return !source.events().isEmpty(); }));
    EXPECT_EQ(names(source.events()), QStringList {QStringLiteral("Start")});

    const std::optional<CalendarCopy> kept = readCalendarCopy(folder.path(), QUrl(address));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->body, calendarText({"Start"}));
    EXPECT_EQ(kept->etag, "\"1\"");

    handle = [](const Request &) {
        return calendarAnswer(calendarText({"Exams"}, brokenEvent()), "\"2\"");
    };
    ASSERT_TRUE(waitFor([&] { return names(source.events()) == QStringList {"Exams"}; }));
    ASSERT_TRUE(waitFor([&] { return !problems.isEmpty(); }));
    EXPECT_EQ(problem(0), address + QStringLiteral(":4: event without DTSTART"));
    const int seen = int(server.requests().size());
    ASSERT_TRUE(waitForRequests(seen + 2));
    EXPECT_EQ(problems.count(), 1);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(CalendarAddressFollowing, UnchangedAnswerKeepsTheCopyAndItsValidatorsAreSent)
{
    const QByteArray etag = "\"v1\"", modified = "Sun, 13 Dec 2026 10:00:00 GMT";
    handle = [&](const Request &r) {
        if (r.headers.value("if-none-match") == etag)
            return withStatus(304, "Not Modified");
        Answer a = calendarAnswer(calendarText({"Start"}), etag);
        a.headers.append({"Last-Modified", modified});
        return a;
    };
    source.setSource(address, folder.path());
    ASSERT_TRUE(waitForRequests(3));
    EXPECT_FALSE(server.requests().at(0).headers.contains("if-none-match"));
    EXPECT_EQ(server.requests().at(1).headers.value("if-none-match"), etag);
    EXPECT_EQ(server.requests().at(1).headers.value("if-modified-since"), modified);
    EXPECT_EQ(names(source.events()), QStringList {QStringLiteral("Start")});
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(problems.isEmpty());
}

// Each failure keeps the copy a board started offline with, and is told once.
TEST_F(CalendarAddressFollowing, FailedFetchKeepsTheLastGoodCopyAndSaysSoOnce)
{
    const QByteArray page = "<!DOCTYPE html>\n<html><body>Sign in</body></html>\n";
    const struct
    {
        const char *name = nullptr;
        Answer answer;
        const char *reason = nullptr;
        int timeoutMs = 10'000;
    } cases[] = {
        {"server error", withStatus(500, "Internal Server Error"),
            "the server answered 500 Internal Server Error"},
        {"a web page", withStatus(200, "OK", page), "the answer is no calendar"},
        {"slow", silence(), "no answer within 0.3 s", 300},
        {"huge, streamed", streamed(9 * kMiB), "the answer is larger than 8 MiB"},
        {"huge, announced", calendarAnswer(QByteArray(9 * kMiB, ' ')),
            "the answer is larger than 8 MiB"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir settings;
        CalendarSource failing;
        failing.setFetchLimits({c.timeoutMs, limits.maxBytes, limits.intervalMs});
        QSignalSpy told(&failing, &CalendarSource::problem);
        QSignalSpy changed(&failing, &CalendarSource::eventsChanged);
        // Credentials in the address are never shown.
        const QString withUser = QString::fromLatin1(
            "http://pupil:secret@127.0.0.1:" + QByteArray::number(server.port()) + "/year.ics");
        const CalendarCopy kept {QUrl(withUser), "\"0\"", {}, calendarText({"Kept"})};
        ASSERT_TRUE(writeCalendarCopy(settings.path(), kept));
        server.setHandler([&](const Request &) { return c.answer; });
        const qsizetype before = server.requests().size();

        failing.setSource(withUser, settings.path());
        EXPECT_EQ(names(failing.events()), QStringList {QStringLiteral("Kept")});
        ASSERT_TRUE(waitFor([&] { return !told.isEmpty(); }));
        EXPECT_EQ(told.at(0).at(0).toString(),
            address + QStringLiteral(": the calendar could not be fetched (") + c.reason
                + QStringLiteral("); its last good copy stays in use"));
        ASSERT_TRUE(waitForRequests(int(before) + 3));
        EXPECT_EQ(told.count(), 1);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(names(failing.events()), QStringList {QStringLiteral("Kept")});
        EXPECT_EQ(readCalendarCopy(settings.path(), QUrl(withUser)), kept);
    }
}

TEST_F(CalendarAddressFollowing, RefusedConnectionAtStartCountsFromTheCopy)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString refused
        = QStringLiteral("webcal://127.0.0.1:%1/year.ics").arg(closed.serverPort());
    closed.close();
    // webcal is fetched over https: what was kept is found under that address.
    const QUrl fetched = fetchedAddress(refused);
    ASSERT_TRUE(writeCalendarCopy(folder.path(), {fetched, {}, {}, calendarText({"Kept"})}));

    source.setSource(refused, folder.path());
    EXPECT_EQ(names(source.events()), QStringList {QStringLiteral("Kept")});
    ASSERT_TRUE(waitFor([&] { return !problems.isEmpty(); }));
    EXPECT_EQ(problem(0),
        fetched.toString()
            + QStringLiteral(": the calendar could not be fetched (connection refused); its last "
                             "good copy stays in use"));
}

TEST_F(CalendarAddressFollowing, CopyOfAnotherAddressOrHalfWrittenIsNotTaken)
{
    handle = [](const Request &) { return silence(); };
    const QByteArray body = calendarText({"Other"});
    ASSERT_TRUE(writeCalendarCopy(
        folder.path(), {QUrl(QStringLiteral("https://other.example/year.ics")), {}, {}, body}));
    source.setSource(address, folder.path());
    EXPECT_TRUE(source.events().isEmpty());

    // A calendar replaced without its state, as a crash between the two leaves it.
    CalendarSource second;
    ASSERT_TRUE(writeCalendarCopy(folder.path(), {QUrl(address), {}, {}, body}));
    QFile::remove(calendarCopyPath(folder.path()));
    ASSERT_TRUE(QFile(calendarCopyPath(folder.path())).open(QIODevice::WriteOnly));
    second.setSource(address, folder.path());
    EXPECT_TRUE(second.events().isEmpty());
}

TEST_F(CalendarAddressFollowing, FolderThatTakesNoCopyKeepsItInMemory)
{
    handle = [](const Request &r) {
        if (r.headers.value("if-none-match") == "\"1\"")
            return withStatus(304, "Not Modified");
        return calendarAnswer(calendarText({"Start"}), "\"1\"");
    };
    const QString missing = folder.filePath(QStringLiteral("gone"));
    source.setSource(address, missing);
    ASSERT_TRUE(waitForRequests(3));
    EXPECT_EQ(names(source.events()), QStringList {QStringLiteral("Start")});
    EXPECT_EQ(server.requests().at(1).headers.value("if-none-match"), "\"1\"");
    ASSERT_EQ(problems.count(), 1);
    EXPECT_EQ(problem(0),
        calendarCopyPath(missing)
            + QStringLiteral(": the fetched calendar cannot be kept here; it is used from "
                             "memory until the board ends"));
}

} // namespace

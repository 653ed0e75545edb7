// The notice against the stand-in notification service (tools/fakenotifications.cpp)
// on the private session bus this binary runs on (tools/on-private-bus.sh).
#include "platform/desktopnotice.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <fcntl.h>
#include <iterator>
#include <memory>
#include <unistd.h>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");

QStringList linesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Standard error into a file while it lives, so a test reads what was written so far.
class StderrToFile
{
public:
    explicit StderrToFile(const QString &path) : m_path(path)
    {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        const int fd
            = open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    ~StderrToFile()
    {
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }
    StderrToFile(const StderrToFile &) = delete;
    StderrToFile &operator=(const StderrToFile &) = delete;

    QStringList lines() const
    {
        std::fflush(stderr);
        return linesOf(m_path);
    }

private:
    QString m_path;
    int m_saved = -1;
};

class DesktopNoticeBus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected())
            << "run through tools/on-private-bus.sh";
        ASSERT_TRUE(m_dir.isValid());
        m_stderr = std::make_unique<StderrToFile>(m_dir.filePath(QStringLiteral("stderr")));
    }

    void TearDown() override
    {
        m_stderr.reset();
        stopService();
    }

    void startService(const QStringList &options = {})
    {
        m_service.start(QStringLiteral(FAKE_NOTIFICATIONS), QStringList {logPath()} + options);
        ASSERT_TRUE(m_service.waitForStarted());
        while (!m_service.canReadLine() && m_service.waitForReadyRead(10000)) { }
        ASSERT_EQ(m_service.readLine().trimmed(), "ready")
            << m_service.readAllStandardError().data();
    }

    // Also waits until the bus has seen the name go, so the next test finds no service.
    void stopService()
    {
        if (m_service.state() == QProcess::NotRunning) {
            return;
        }
        m_service.terminate();
        if (!m_service.waitForFinished(5000)) {
            m_service.kill();
            m_service.waitForFinished();
        }
        const bool gone = QTest::qWaitFor(
            [] {
                return !QDBusConnection::sessionBus().interface()->isServiceRegistered(kService);
            },
            10000);
        EXPECT_TRUE(gone) << "the service's name stayed on the bus";
    }

    // Waits until the notices sent so far have their answers, and handles them:
    // the bus and the service take calls in order, so the answer to a later call
    // comes after theirs.
    static void settle()
    {
        const QDBusMessage ping = QDBusMessage::createMethodCall(kService,
            QStringLiteral("/org/freedesktop/Notifications"), kService,
            QStringLiteral("GetServerInformation"));
        // Sent the way the notice is: a plain blocking call would overtake it.
        QDBusConnection::sessionBus().call(ping, QDBus::BlockWithGui);
        // An answer reaches the watcher through one or two queued hops (two when it
        // came before the watcher), and a pass delivers only what was queued before it.
        for (int pass = 0; pass < 3; ++pass) {
            QCoreApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString logPath() const { return m_dir.filePath(QStringLiteral("notify.log")); }

    QList<QJsonObject> logged() const
    {
        QList<QJsonObject> calls;
        for (const QString &line : linesOf(logPath())) {
            calls.append(QJsonDocument::fromJson(line.toUtf8()).object());
        }
        return calls;
    }

    QStringList stderrLines() const { return m_stderr->lines(); }

    QTemporaryDir m_dir;
    QProcess m_service;
    std::unique_ptr<StderrToFile> m_stderr;
};

DesktopNotice boardNotice()
{
    return {QStringLiteral("Orvane计时牌"), QStringLiteral("io.github.orvane.Orvane"),
        QStringLiteral("距离高考还有"), QStringLiteral("已到达目标时间：2027-06-07 09:00:00"),
        QStringLiteral("alarm-clock-elapsed"), QStringLiteral("io.github.orvane.Orvane")};
}

TEST_F(DesktopNoticeBus, FieldsAndHintsArriveAsSent)
{
    struct Case
    {
        const char *what;
        DesktopNotice notice;
        QJsonObject hints;
    };
    const Case cases[] = {
        {"the board's notice, in Chinese", boardNotice(),
            {{"sound-name", "alarm-clock-elapsed"}, {"desktop-entry", "io.github.orvane.Orvane"}}},
        {"no icon, sound or entry: no empty hints", {"Orvane", "", "Exam", "", "", ""}, {}},
        {"text passed on untouched",
            {"Orvane", "", "a & b <b>no markup</b>", "line one\nline \"two\"", "bell", ""},
            {{"sound-name", "bell"}}},
    };
    startService();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        sendDesktopNotice(c.notice);
        settle();
        const QList<QJsonObject> calls = logged();
        ASSERT_FALSE(calls.isEmpty());
        const QJsonObject &call = calls.last();
        EXPECT_EQ(call["app_name"].toString(), c.notice.appName);
        EXPECT_EQ(call["replaces_id"].toInt(), 0);
        EXPECT_EQ(call["app_icon"].toString(), c.notice.appIcon);
        EXPECT_EQ(call["summary"].toString(), c.notice.summary);
        EXPECT_EQ(call["body"].toString(), c.notice.body);
        EXPECT_EQ(call["actions"].toArray(), QJsonArray());
        EXPECT_EQ(call["hints"].toObject(), c.hints);
        EXPECT_EQ(call["expire_timeout"].toInt(0), -1);
    }
    EXPECT_EQ(logged().size(), qsizetype(std::size(cases)));
    EXPECT_EQ(stderrLines(), QStringList());
}

TEST_F(DesktopNoticeBus, NoServiceIsOneLineAndALaterServiceGetsTheNext)
{
    sendDesktopNotice(boardNotice());
    // The answer comes through the event loop: the caller did not wait for it.
    EXPECT_EQ(stderrLines(), QStringList());
    settle();
    const QStringList lines = stderrLines();
    ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith(u"orvane: the desktop notification could not be shown: "));
    EXPECT_TRUE(lines[0].contains(u"org.freedesktop.DBus.Error.ServiceUnknown"));

    startService();
    sendDesktopNotice(boardNotice());
    settle();
    EXPECT_EQ(logged().size(), 1);
    EXPECT_EQ(stderrLines().size(), 1);
}

TEST_F(DesktopNoticeBus, ErrorReplyIsOnePlainLine)
{
    startService({QStringLiteral("--fail"), QStringLiteral("org.example.Error.Refused")});
    sendDesktopNotice(boardNotice());
    settle();
    EXPECT_EQ(logged().size(), 1);
    const QStringList lines = stderrLines();
    ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith(u"orvane: "));
    EXPECT_TRUE(lines[0].contains(u"org.example.Error.Refused: refused on request second line"));
    EXPECT_FALSE(lines[0].contains(u'\x1b'));
}

} // namespace

// Two processes on one settings file, and a writer killed mid-write.
#include "platform/apperror.h"
#include "settings/inidocument.h"
#include "settings/inifile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

namespace {

const QString kHelper = QStringLiteral(INIFILE_WRITER_HELPER);

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every entry the churn writer leaves must be one of its whole values.
void expectCompleteChurnFile(const QByteArray &bytes, int run)
{
    ASSERT_TRUE(bytes.startsWith("[SYSTEM]\r\n")) << "run " << run;
    ASSERT_TRUE(bytes.endsWith("\r\n")) << "run " << run;
    const IniDocument doc = IniDocument::parse(bytes);
    static const QRegularExpression shape(QStringLiteral("^(\\d+)\\|([值x]*)\\|end$"));
    int found = 0;
    for (int k = 0; k < 37; ++k) {
        const std::optional<QString> value = doc.value("SYSTEM", QStringLiteral("k%1").arg(k));
        if (!value)
            continue;
        ++found;
        const QRegularExpressionMatch m = shape.match(*value);
        ASSERT_TRUE(m.hasMatch()) << "run " << run << " k" << k;
        const long i = m.captured(1).toLong();
        EXPECT_EQ(i % 37, k) << "run " << run;
        EXPECT_EQ(m.captured(2).size(), (i * 37) % 400) << "run " << run;
    }
    EXPECT_GT(found, 0) << "run " << run;
    EXPECT_EQ(bytes.count("[SYSTEM]"), 1) << "run " << run;
}

TEST(IniFileProcesses, WriterKilledAtRandomMomentsLeavesACompleteFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Orvane.ini");
    QRandomGenerator random(20260101); // fixed, so that a failure repeats
    for (int run = 0; run < 200; ++run) {
        QProcess writer;
        writer.start(kHelper, {"churn", path, QString::number(run * 1000)});
        ASSERT_TRUE(writer.waitForStarted());
        // Wait until it is past its first write, then let it run on a little.
        ASSERT_TRUE(writer.waitForReadyRead(60000)) << "run " << run;
        QThread::usleep(random.bounded(20000));
        ::kill(pid_t(writer.processId()), SIGKILL);
        writer.waitForFinished();
        expectCompleteChurnFile(fileBytes(path), run);
        if (HasFatalFailure())
            return;
    }
    // A killed writer may leave its temporary file; the next writer clears them.
    IniFile ini(path, FormatSettings::neutral());
    ini.writeString("SYSTEM", "k0", "0||end");
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList {"Orvane.ini"});
}

TEST(IniFileProcesses, TwoWritersLoseNoKey)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Orvane.ini");
    QProcess a, b;
    a.start(kHelper, {"keys", path, "A", "500"});
    b.start(kHelper, {"keys", path, "B", "500"});
    ASSERT_TRUE(a.waitForFinished(300000));
    ASSERT_TRUE(b.waitForFinished(300000));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().constData();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().constData();

    const IniFile ini(path, FormatSettings::neutral());
    int missing = 0;
    for (const QString prefix : {"A", "B"}) {
        for (int i = 0; i < 500; ++i) {
            if (ini.readString("SYSTEM", prefix + QString::number(i), "?")
                != QStringLiteral("v%1").arg(i))
                ++missing;
        }
    }
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(fileBytes(path).count("[SYSTEM]"), 1);
}

// Another process keeps the folder's lock: the write gives up after a while
// with the usual error, and nothing is lost. For a linked settings file the
// lock that counts is the one on the real file's folder.
TEST(IniFileProcesses, LockHeldElsewhereFailsTheWriteAndLosesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    const QString real = dir.filePath("real/Orvane.ini");
    const QString link = dir.filePath("Orvane.ini");
    ASSERT_TRUE(QFile::link("real/Orvane.ini", link));

    for (const QString &path : {real, link}) {
        QFile seed(real);
        ASSERT_TRUE(seed.open(QIODevice::WriteOnly | QIODevice::Truncate));
        seed.write("[SYSTEM]\r\nCaption1=old\r\n");
        seed.close();
        QProcess holder;
        holder.start(kHelper, {"hold", dir.filePath("real")});
        ASSERT_TRUE(holder.waitForReadyRead(60000)) << holder.readAllStandardError().constData();
        IniFile ini(path, FormatSettings::neutral());
        try {
            ini.writeString("SYSTEM", "Caption1", "new");
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const AppError &e) {
            EXPECT_EQ(e.text(), "Unable to write to " + path);
        }
        EXPECT_EQ(fileBytes(real), QByteArray("[SYSTEM]\r\nCaption1=old\r\n"));
        EXPECT_EQ(ini.readString("SYSTEM", "Caption1", "?"), "old");

        holder.closeWriteChannel();
        ASSERT_TRUE(holder.waitForFinished(60000));
        ini.writeString("SYSTEM", "Caption2", "later");
        EXPECT_EQ(ini.readString("SYSTEM", "Caption1", "?"), "old");
        EXPECT_EQ(fileBytes(real), QByteArray("[SYSTEM]\r\nCaption1=old\r\nCaption2=later\r\n"));
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
}

} // namespace

// Two processes on one settings file, and a writer killed mid-write.
#include "platform/apperror.h"
#include "platform/folderlock.h"
#include "settings/inidocument.h"
#include "settings/inifile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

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

// Two helper processes, started as `program` with `lead` before the helper's
// own arguments, write keys A0.. and B0.. into `path` at once; how many of the
// 2n keys are missing afterwards.
int missingAfterTwoWriters(
    const QString &program, const QStringList &lead, const QString &path, int n)
{
    QProcess a, b;
    a.start(program, lead + QStringList {"keys", path, "A", QString::number(n)});
    b.start(program, lead + QStringList {"keys", path, "B", QString::number(n)});
    EXPECT_TRUE(a.waitForFinished(300000));
    EXPECT_TRUE(b.waitForFinished(300000));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().constData();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().constData();

    const IniFile ini(path, FormatSettings::neutral());
    int missing = 0;
    for (const QString prefix : {"A", "B"}) {
        for (int i = 0; i < n; ++i) {
            if (ini.readString("SYSTEM", prefix + QString::number(i), "?")
                != QStringLiteral("v%1").arg(i))
                ++missing;
        }
    }
    return missing;
}

TEST(IniFileProcesses, TwoWritersLoseNoKey)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Orvane.ini");
    EXPECT_EQ(missingAfterTwoWriters(kHelper, {}, path, 500), 0);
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

// Boards save their keys while another program puts whole files of its own
// in place ten times a second without the lock, by rename or writing in place
// in two pieces: no push is undone by a save, and none is cut short.
TEST(IniFileProcesses, SavesKeepWhatAnotherProgramPuts)
{
    for (const char *how : {"rename", "inplace"}) {
        SCOPED_TRACE(how);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("Orvane.ini");
        const QString stop = dir.filePath("stop");
        QProcess pusher, a, b;
        pusher.start(kHelper, {"push", path, "40", how});
        a.start(kHelper, {"save", path, "A", stop});
        b.start(kHelper, {"save", path, "B", stop});
        ASSERT_TRUE(pusher.waitForFinished(300000));
        QFile(stop).open(QIODevice::WriteOnly);
        ASSERT_TRUE(a.waitForFinished(300000));
        ASSERT_TRUE(b.waitForFinished(300000));
        EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().constData();
        EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().constData();
        ASSERT_EQ(pusher.exitCode(), 0);
        EXPECT_EQ(pusher.readAllStandardOutput().trimmed(), QByteArray("reverted 0 cut 0"));
    }
}

int entriesIn(const char *folder)
{
    return int(QDir(QString::fromLatin1(folder))
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                   .size());
}

// A lock that another process keeps: each attempt gives up after its
// patience and leaves no thread waiting and no descriptor open behind it.
TEST(IniFileProcesses, AttemptOnAHeldLockLeavesNothingBehind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess holder;
    holder.start(kHelper, {"hold", dir.path()});
    ASSERT_TRUE(holder.waitForReadyRead(60000)) << holder.readAllStandardError().constData();
    const int threads = entriesIn("/proc/self/task");
    const int descriptors = entriesIn("/proc/self/fd");
    for (int i = 0; i < 3; ++i) {
        const FolderLock lock(dir.path(), std::chrono::milliseconds(50));
        EXPECT_TRUE(lock.isBusy());
        EXPECT_FALSE(lock.isLocked());
    }
    EXPECT_EQ(entriesIn("/proc/self/task"), threads);
    EXPECT_EQ(entriesIn("/proc/self/fd"), descriptors);
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(60000));
    const FolderLock lock(dir.path(), std::chrono::milliseconds(50));
    EXPECT_TRUE(lock.isLocked());
}

// A folder its user may write but not list (0333): two writers still take
// turns, so neither loses a key.
TEST(IniFileProcesses, WriteOnlyFolderLosesNoKey)
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (::geteuid() != 0 || setpriv.isEmpty())
        GTEST_SKIP() << "a folder root can't read needs another user: root and setpriv";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString folder = dir.filePath("drop");
    const QByteArray native = QFile::encodeName(folder);
    ASSERT_EQ(::mkdir(native.constData(), 0333), 0);
    ASSERT_EQ(::chown(native.constData(), 1001, 1001), 0);
    ASSERT_EQ(::chmod(native.constData(), 0333), 0);
    const QString path = folder + "/Orvane.ini";

    const QStringList asUser {"--reuid=1001", "--regid=1001", "--clear-groups", kHelper};
    EXPECT_EQ(missingAfterTwoWriters(setpriv, asUser, path, 300), 0);
}

// A file shared through its group (0664, owner 1002, group 2000) saved by
// another member of the group (1001): the saver can't keep the owner, but it
// keeps the group and the mode, so the owner is not locked out of the file.
TEST(IniFileProcesses, SaveByAGroupMemberKeepsTheGroupAndMode)
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (::geteuid() != 0 || setpriv.isEmpty())
        GTEST_SKIP() << "acting as another user needs root and setpriv";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path());
    ASSERT_EQ(::chmod(folder.constData(), 0777), 0);
    const QString path = dir.filePath("Orvane.ini");
    const QByteArray native = QFile::encodeName(path);
    QFile seed(path);
    ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
    seed.write("[SYSTEM]\r\nk=1\r\n");
    seed.close();
    ASSERT_EQ(::chown(native.constData(), 1002, 2000), 0);
    ASSERT_EQ(::chmod(native.constData(), 0664), 0);

    QProcess saver;
    saver.start(setpriv,
        {"--reuid=1001", "--regid=1001", "--groups=2000", kHelper, "keys", path, "A", "2"});
    ASSERT_TRUE(saver.waitForFinished(60000));
    ASSERT_EQ(saver.exitCode(), 0) << saver.readAllStandardError().constData();

    struct stat st = {};
    ASSERT_EQ(::stat(native.constData(), &st), 0);
    EXPECT_EQ(st.st_gid, 2000u);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(fileBytes(path), QByteArray("[SYSTEM]\r\nk=1\r\nA0=v0\r\nA1=v1\r\n"));
}

} // namespace

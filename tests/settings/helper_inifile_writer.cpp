// Writes a settings file for the process tests.
//   churn <path> <first>     : endless writes of varying length, "ready" after the first
//   keys <path> <prefix> <n> : writes <prefix>0 .. <prefix><n-1>, then exits
//   hold <folder>            : takes the folder's lock, "locked", keeps it until stdin ends
//   save <path> <prefix> <stop>   : writes <prefix>0 .. <prefix>29 over and over until the
//                                   file <stop> exists
//   push <path> <n> rename|inplace: puts n whole files of its own in place ten times a
//                                   second, as a configuration tool does, without the lock:
//                                   by rename, or in place in two pieces; before each push
//                                   it checks that the file still holds its last push, whole,
//                                   and prints "reverted <r> cut <c>"
#include "platform/folderlock.h"
#include "settings/inidocument.h"
#include "settings/inifile.h"

#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

// The value written at step i; the process tests check values against it.
QString churnValue(long i)
{
    QString fill;
    const long length = (i * 37) % 400;
    for (long n = 0; n < length; ++n)
        fill += (n % 3 == 0) ? QStringLiteral("值") : QStringLiteral("x");
    return QStringLiteral("%1|%2|end").arg(i).arg(fill);
}

QByteArray pushText(int i)
{
    QByteArray text = "[SYSTEM]\r\nPush=" + QByteArray::number(i) + "\r\n";
    for (int k = 0; k < 30; ++k)
        text += "Fill" + QByteArray::number(k) + "=" + QByteArray(48, char('a' + k % 26)) + "\r\n";
    return text + "End=" + QByteArray::number(i) + "\r\n";
}

bool writeFd(int fd, const QByteArray &bytes)
{
    return ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
}

int push(const QString &path, int n, bool inPlace)
{
    const QByteArray native = QFile::encodeName(path);
    const QByteArray temp = QFile::encodeName(QFileInfo(path).absolutePath() + "/.push.tmp");
    int reverted = 0, cut = 0;
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            QFile f(path);
            const IniDocument doc
                = IniDocument::parse(f.open(QIODevice::ReadOnly) ? f.readAll() : "");
            const int seen = doc.value("SYSTEM", "Push").value_or("-1").toInt();
            if (seen != i - 1)
                ++reverted;
            else if (doc.value("SYSTEM", "End") != QString::number(i - 1)
                || !doc.value("SYSTEM", "Fill29"))
                ++cut;
        }
        const QByteArray text = pushText(i);
        if (inPlace) {
            const int fd = ::open(native.constData(), O_WRONLY | O_TRUNC | O_CREAT, 0644);
            if (fd < 0 || !writeFd(fd, text.left(text.size() / 2)))
                return 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (!writeFd(fd, text.mid(text.size() / 2)) || ::close(fd) != 0)
                return 1;
        } else {
            const int fd = ::open(temp.constData(), O_WRONLY | O_TRUNC | O_CREAT, 0644);
            if (fd < 0 || !writeFd(fd, text) || ::close(fd) != 0
                || ::rename(temp.constData(), native.constData()) != 0)
                return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::printf("reverted %d cut %d\n", reverted, cut);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "churn") == 0) {
        IniFile ini(QString::fromLocal8Bit(argv[2]), FormatSettings::neutral());
        for (long i = std::atol(argv[3]);; ++i) {
            ini.writeString(
                QStringLiteral("SYSTEM"), QStringLiteral("k%1").arg(i % 37), churnValue(i));
            if (i == std::atol(argv[3])) {
                std::puts("ready");
                std::fflush(stdout);
            }
        }
    }
    if (argc >= 5 && std::strcmp(argv[1], "keys") == 0) {
        IniFile ini(QString::fromLocal8Bit(argv[2]), FormatSettings::neutral());
        const QString prefix = QString::fromLocal8Bit(argv[3]);
        const int n = std::atoi(argv[4]);
        for (int i = 0; i < n; ++i)
            ini.writeString(QStringLiteral("SYSTEM"), prefix + QString::number(i),
                QStringLiteral("v%1").arg(i));
        return 0;
    }
    if (argc >= 5 && std::strcmp(argv[1], "save") == 0) {
        IniFile ini(QString::fromLocal8Bit(argv[2]), FormatSettings::neutral());
        const QString prefix = QString::fromLocal8Bit(argv[3]);
        for (int i = 0; !QFileInfo::exists(QString::fromLocal8Bit(argv[4])); ++i)
            ini.writeString(QStringLiteral("SYSTEM"), prefix + QString::number(i % 30),
                QStringLiteral("v%1").arg(i));
        return 0;
    }
    if (argc >= 5 && std::strcmp(argv[1], "push") == 0)
        return push(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]),
            std::strcmp(argv[4], "inplace") == 0);
    if (argc >= 3 && std::strcmp(argv[1], "hold") == 0) {
        const FolderLock lock(QString::fromLocal8Bit(argv[2]), std::chrono::seconds(60));
        if (!lock.isLocked())
            return 1;
        std::puts("locked");
        std::fflush(stdout);
        while (std::fgetc(stdin) != EOF) { }
        return 0;
    }
    std::fputs("usage: churn <path> <first> | keys <path> <prefix> <n> | hold <folder>"
               " | save <path> <prefix> <stop> | push <path> <n> rename|inplace\n",
        stderr);
    return 2;
}

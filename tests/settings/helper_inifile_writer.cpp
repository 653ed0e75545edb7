// Writes a settings file for the process tests.
//   churn <path> <first>     : endless writes of varying length, "ready" after the first
//   keys <path> <prefix> <n> : writes <prefix>0 .. <prefix><n-1>, then exits
//   hold <folder>            : takes the folder's lock, "locked", keeps it until stdin ends
#include "platform/folderlock.h"
#include "settings/inifile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    if (argc >= 3 && std::strcmp(argv[1], "hold") == 0) {
        const FolderLock lock(QString::fromLocal8Bit(argv[2]), std::chrono::seconds(60));
        if (!lock.isLocked())
            return 1;
        std::puts("locked");
        std::fflush(stdout);
        while (std::fgetc(stdin) != EOF) { }
        return 0;
    }
    std::fputs("usage: churn <path> <first> | keys <path> <prefix> <n> | hold <folder>\n", stderr);
    return 2;
}

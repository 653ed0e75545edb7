// The settings file object against the file system calls it can't avoid.
// Compare each pair in the same run:
//   CachedRead*            vs Stat                  (a read costs one stat plus a lookup)
//   ReadAfterOutsideChange vs Stat, Parse50Keys     (re-read and re-parse of a 50-key file;
//                                                    PausedNothing is the timer's own cost)
//   OneWrite, SaveConfig26 vs WriteRenameSameSize   (locked, synced replace of the file)
#include "platform/textcodec.h"
#include "settings/inidocument.h"
#include "settings/inifile.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace {

// A settings file as the board leaves it: SYSTEM with settings and layout,
// a few font keys, 50 entries in all.
QByteArray typicalFile(int variant = 0)
{
    QByteArray out = "[SYSTEM]\r\n";
    const char *keys[] = {"ShowMode", "Width", "Height", "Left", "Top", "Center1", "Center2",
        "backjpg", "color_back", "ShowNRY", "ShowSFM", "ShowWeek", "cbb_nyr", "cbb_sfm", "cbb_diff",
        "cbb_week", "color_ClockHour", "color_ClockMin", "color_ClockSec", "color_ClockMajorTicks",
        "color_ClockCenter", "color_ClockCenter1", "ShowClock", "Title1Top", "Title1Left",
        "Title2Top", "Title2Left", "NYRTop", "NYRLeft", "weekTop", "weekLeft", "SFmtop", "sfmleft",
        "DiffTop", "DiffLeft", "ClockTop", "ClockLeft", "Clockheight", "ClockWidth"};
    int n = 0;
    for (const char *key : keys)
        out += QByteArray(key) + "=" + QByteArray::number(100 + (n++ + variant) % 800) + "\r\n";
    out += "Caption1=" + encodeText(QStringLiteral("距离高考还有"), TextEncoding::Gbk) + "\r\n";
    out += "Caption2=" + encodeText(QStringLiteral("加油"), TextEncoding::Gbk) + "\r\n";
    out += "DateTime=2027-6-7 9:00:00\r\n";
    out += "[lbl_1]\r\nFontName=" + encodeText(QStringLiteral("宋体"), TextEncoding::Gbk)
        + "\r\nFontSize=48\r\nFontColor=0\r\nFontStyle=[fsBold]\r\n";
    out += "[lbl_diff]\r\nFontName=Arial\r\nFontSize=72\r\nFontColor=255\r\n";
    return out;
}

void writePlain(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// An old time stamp: the object then trusts stat() alone, as it does for any
// file that wasn't changed in the last few seconds.
void ageFile(const QString &path)
{
    const utimbuf times {1600000000, 1600000000};
    ::utime(QFile::encodeName(path).constData(), &times);
}

struct Folder
{
    QTemporaryDir dir;
    QString path = dir.filePath("Orvane.ini");
    Folder()
    {
        writePlain(path, typicalFile());
        ageFile(path);
    }
};

void Stat(benchmark::State &state)
{
    Folder f;
    const QByteArray name = QFile::encodeName(f.path);
    struct stat st = {};
    for (auto _ : state)
        benchmark::DoNotOptimize(::stat(name.constData(), &st));
}
BENCHMARK(Stat);

void CachedReadInteger(benchmark::State &state)
{
    Folder f;
    const IniFile ini(f.path, FormatSettings::neutral());
    const QString section = QStringLiteral("SYSTEM"), key = QStringLiteral("cbb_diff");
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.readInteger(section, key, 0));
}
BENCHMARK(CachedReadInteger);

void CachedReadString(benchmark::State &state)
{
    Folder f;
    const IniFile ini(f.path, FormatSettings::neutral());
    const QString section = QStringLiteral("SYSTEM"), key = QStringLiteral("Caption1");
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.readString(section, key, QString()));
}
BENCHMARK(CachedReadString);

// What the tick adds to follow another process's writes: compare with CachedReadInteger.
void RevisionUnchanged(benchmark::State &state)
{
    Folder f;
    const IniFile ini(f.path, FormatSettings::neutral());
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.revision());
}
BENCHMARK(RevisionUnchanged);

// The rewrite by "another process" is outside the timed part.
void ReadAfterOutsideChange(benchmark::State &state)
{
    Folder f;
    const IniFile ini(f.path, FormatSettings::neutral());
    const QByteArray versions[] = {typicalFile(0), typicalFile(1)};
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        writePlain(f.path, versions[++i % 2]);
        ageFile(f.path);
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            ini.readInteger(QStringLiteral("SYSTEM"), QStringLiteral("cbb_diff"), 0));
    }
}
BENCHMARK(ReadAfterOutsideChange);

// The same pause and resume around nothing, for the timer's own cost.
void PausedNothing(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        state.ResumeTiming();
    }
}
BENCHMARK(PausedNothing);

void Parse50Keys(benchmark::State &state)
{
    const QByteArray bytes = typicalFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(IniDocument::parse(bytes));
}
BENCHMARK(Parse50Keys);

void WriteRenameSameSize(benchmark::State &state)
{
    Folder f;
    const QByteArray bytes = typicalFile();
    const QByteArray target = QFile::encodeName(f.path);
    const QByteArray temp = target + ".tmp";
    for (auto _ : state) {
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, bytes.constData(), size_t(bytes.size())));
        ::fsync(fd);
        ::close(fd);
        ::rename(temp.constData(), target.constData());
    }
}
BENCHMARK(WriteRenameSameSize)->UseRealTime();

void OneWrite(benchmark::State &state)
{
    Folder f;
    IniFile ini(f.path, FormatSettings::neutral());
    int i = 0;
    for (auto _ : state)
        ini.writeInteger(QStringLiteral("SYSTEM"), QStringLiteral("cbb_diff"), ++i % 9);
}
BENCHMARK(OneWrite)->UseRealTime();

// What OK in the settings dialog does: 26 keys of SYSTEM in a row.
void SaveConfig26(benchmark::State &state)
{
    Folder f;
    IniFile ini(f.path, FormatSettings::neutral());
    const char *keys[] = {"ShowMode", "Width", "Height", "Left", "Top", "Caption1", "Caption2",
        "Center1", "Center2", "backjpg", "color_back", "DateTime", "ShowNRY", "ShowSFM", "ShowWeek",
        "cbb_nyr", "cbb_sfm", "cbb_diff", "cbb_week", "color_ClockHour", "color_ClockMin",
        "color_ClockSec", "color_ClockMajorTicks", "color_ClockCenter", "color_ClockCenter1",
        "ShowClock"};
    int i = 0;
    for (auto _ : state) {
        ++i;
        for (const char *key : keys)
            ini.writeString(
                QStringLiteral("SYSTEM"), QString::fromLatin1(key), QString::number(i % 7));
    }
}
BENCHMARK(SaveConfig26)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

// The board's once-a-second work against the floor (three plain texts and a
// plain clock) at 1920 x 1080 on the offscreen platform: a tick plus the
// repaint it causes. With --callgrind it runs ten ticks of each between
// callgrind's instrumentation toggles instead (scripts/bench-board).
#include "floor/floorboard.h"

#include "app/tfrmmain.h"
#include "platform/datetime.h"
#include "platform/fonts.h"
#include "widgets/analogclock.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <QApplication>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// A board with every element, a background picture and the effects as built.
struct BoardSetup
{
    QTemporaryDir dir;
    UtcMs now = utcFromLocal(*encodeDateTime(2024, 3, 7, 9, 5, 3, 50));
    std::unique_ptr<Tfrmmain> board;

    BoardSetup()
    {
        QImage back(1920, 1080, QImage::Format_RGB32);
        QPainter p(&back);
        QLinearGradient g(0, 0, 1920, 1080);
        g.setColorAt(0, QColor(20, 30, 90));
        g.setColorAt(1, QColor(200, 120, 40));
        p.fillRect(back.rect(), g);
        p.end();
        const QString backPath = dir.path() + QStringLiteral("/back.png");
        back.save(backPath);

        QByteArray ini
            = "[SYSTEM]\r\nShowMode=0\r\nWidth=1920\r\nHeight=1080\r\nLeft=0\r\nTop=0\r\n"
              "Caption1=Countdown board\r\nCaption2=To the opening\r\n"
              "cbb_nyr=yyyy-mm-dd\r\ncbb_sfm=hh:nn:ss\r\ncbb_diff=0\r\n"
              "Title1Top=40\r\nTitle2Top=200\r\nNYRTop=380\r\nNYRLeft=400\r\n"
              "weekTop=380\r\nweekLeft=1100\r\nSFmtop=550\r\nsfmleft=900\r\n"
              "DiffTop=750\r\nDiffLeft=300\r\n";
        ini += "backjpg=" + backPath.toUtf8() + "\r\n";
        for (const char *s : {"lbl_1", "lbl_2", "lbl_nyr", "lbl_week", "lbl_sfm", "lbl_diff"})
            ini += QByteArray("[") + s + "]\r\nFontSize=72\r\nFontColor=16777215\r\n";
        QFile f(dir.path() + QStringLiteral("/Orvane.ini"));
        if (!f.open(QIODevice::WriteOnly) || f.write(ini) != ini.size())
            std::abort();
        f.close();

        BoardOptions o;
        o.settings.file = dir.filePath(QStringLiteral("Orvane.ini"));
        o.now = [this] { return now; };
        o.startTimer = false;
        board = std::make_unique<Tfrmmain>(o);
        board->show();
        QCoreApplication::processEvents();
    }

    void tick()
    {
        now += 1000;
        board->Timer1Timer();
        board->Clock->advance(); // what the clock's own timer does each second
        QCoreApplication::processEvents();
    }
};

struct FloorSetup
{
    QDateTime now = QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3, 50));
    std::unique_ptr<FloorBoard> floor;

    FloorSetup()
    {
        floor = std::make_unique<FloorBoard>([this] { return now; });
        floor->setGeometry(0, 0, 1920, 1080);
        floor->show();
        QCoreApplication::processEvents();
    }

    void tick()
    {
        now = now.addSecs(1);
        floor->tick();
        QCoreApplication::processEvents();
    }
};

void BM_FloorTick(benchmark::State &state)
{
    FloorSetup s;
    for (auto _ : state) // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop idiom
        s.tick();
}
BENCHMARK(BM_FloorTick)->Unit(benchmark::kMillisecond);

void BM_BoardTick(benchmark::State &state)
{
    BoardSetup s;
    for (auto _ : state) // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop idiom
        s.tick();
}
BENCHMARK(BM_BoardTick)->Unit(benchmark::kMillisecond);

// Ten ticks of each, measured by callgrind (run with --instr-atstart=no).
int callgrindRun()
{
    constexpr int kTicks = 10;
    {
        FloorSetup s;
        s.tick(); // warm: glyphs, caches
        CALLGRIND_START_INSTRUMENTATION;
        for (int i = 0; i < kTicks; ++i)
            s.tick();
        CALLGRIND_STOP_INSTRUMENTATION;
        CALLGRIND_DUMP_STATS_AT("floor");
    }
    {
        BoardSetup s;
        s.tick();
        CALLGRIND_START_INSTRUMENTATION;
        for (int i = 0; i < kTicks; ++i)
            s.tick();
        CALLGRIND_STOP_INSTRUMENTATION;
        CALLGRIND_DUMP_STATS_AT("board");
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    installFontSubstitutions();
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--callgrind") == 0)
            return callgrindRun();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

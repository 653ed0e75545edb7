// One frame of the analog clock (face from its cache, hands drawn), one frame
// with the face rebuilt, and, as the baseline of the same run, a plain
// QPainter::drawText of a short text into an image of the same size.
//
//   bench_clock [--benchmark_filter=...]

#include "widgets/analogclock.h"

#include <QDateTime>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

QSize sizeOf(const benchmark::State &state)
{
    return QSize(int(state.range(0)), int(state.range(1)));
}

AnalogClock &clockOf(const QSize &size)
{
    static AnalogClock clock;
    clock.setTimeSource(
        [] { return QDateTime(QDate(2026, 1, 1), QTime(10, 8, 37)).toMSecsSinceEpoch(); });
    clock.resize(size);
    return clock;
}

void BM_ClockFrame(benchmark::State &state)
{
    const QSize size = sizeOf(state);
    AnalogClock &clock = clockOf(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores)
        image.fill(Qt::transparent);
        QPainter painter(&image);
        clock.render(painter, 1.0);
    }
}

void BM_ClockFrameNewFace(benchmark::State &state)
{
    const QSize size = sizeOf(state);
    AnalogClock &clock = clockOf(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    quint32 ticks = 0xFF000000;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores)
        clock.setMajorTicksColor(++ticks); // drops the cached face
        image.fill(Qt::transparent);
        QPainter painter(&image);
        clock.render(painter, 1.0);
    }
}

void BM_DrawTextBaseline(benchmark::State &state)
{
    const QSize size = sizeOf(state);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QFont font;
    font.setPixelSize(size.height() / 4);
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores)
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("10:08:37"));
    }
}

} // namespace

BENCHMARK(BM_DrawTextBaseline)->Args({145, 138})->Args({600, 600});
BENCHMARK(BM_ClockFrame)->Args({145, 138})->Args({600, 600});
BENCHMARK(BM_ClockFrameNewFace)->Args({145, 138})->Args({600, 600});

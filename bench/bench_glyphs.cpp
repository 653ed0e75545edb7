// The cost of a new text in the difference label (shadow as built, 72 pt as
// the board's settings give it): drawn whole with its shadow blurred, against
// composed from kept glyphs, and a plain QPainter::drawText of the text as
// the floor. Run: QT_QPA_PLATFORM=offscreen bench_glyphs

#include "widgets/aalabel.h"
#include "widgets/glyphcache.h"
#include "widgets/textpainting.h"

#include <benchmark/benchmark.h>

#include <QPainter>

namespace {

const QString kTexts[2]
    = {QStringLiteral("1234天05时06分07秒"), QStringLiteral("1234天05时06分08秒")};

struct Setup
{
    explicit Setup(int points)
    {
        LabelFont lf;
        lf.size = points;
        lf.color = 0xFFFFFF;
        font = labelQFont(lf, 96);
        geometry = measureText(kTexts[0], font, effects);
        size = geometry.contentRect.size().toSize() + QSize(1, 1);
    }
    QImage render(int i, GlyphCache *cache) const
    {
        return renderText(
            geometry, kTexts[i & 1], font, 0xFFFFFF, effects, size, 1.0, false, cache);
    }
    QFont font;
    TextEffects effects; // as built
    TextGeometry geometry;
    QSize size;
};

void plainDrawText(benchmark::State &state)
{
    const Setup s(static_cast<int>(state.range(0)));
    QImage image(s.size, QImage::Format_ARGB32_Premultiplied);
    const qreal ascent = QFontMetricsF(s.font).ascent();
    int i = 0;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores)
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setFont(s.font);
        p.setPen(Qt::white);
        p.drawText(QPointF(0, ascent), kTexts[++i & 1]);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void wholeText(benchmark::State &state)
{
    const Setup s(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) // NOLINT(clang-analyzer-deadcode.DeadStores)
        benchmark::DoNotOptimize(s.render(++i, nullptr).constBits());
}

void composedFromGlyphs(benchmark::State &state)
{
    const Setup s(static_cast<int>(state.range(0)));
    GlyphCache cache;
    s.render(0, &cache);
    s.render(1, &cache);
    int i = 0;
    for (auto _ : state) // NOLINT(clang-analyzer-deadcode.DeadStores)
        benchmark::DoNotOptimize(s.render(++i, &cache).constBits());
}

} // namespace

BENCHMARK(plainDrawText)->Arg(48)->Arg(72)->Arg(160)->Unit(benchmark::kMicrosecond);
BENCHMARK(wholeText)->Arg(48)->Arg(72)->Arg(160)->Unit(benchmark::kMicrosecond);
BENCHMARK(composedFromGlyphs)->Arg(48)->Arg(72)->Arg(160)->Unit(benchmark::kMicrosecond);

// The difference label's cost per text change and per paint, each against a
// plain QPainter::drawText of the same text into an image of the same size,
// measured in the same run. Run: QT_QPA_PLATFORM=offscreen bench_label

#include "widgets/aalabel.h"

#include <benchmark/benchmark.h>

#include <QPainter>

namespace {

const QString kTexts[2]
    = {QStringLiteral("1234天05时06分07秒"), QStringLiteral("1234天05时06分08秒")};

// A label as the board builds lbl_diff: the as-built effects (shadow alpha 70,
// blur 80, offset 2,2, colour 0x444444), transparent, sized to its text.
struct DiffLabel
{
    explicit DiffLabel(int points)
    {
        label.setTransparent(true);
        LabelFont font;
        font.size = points;
        font.color = 0xFFFFFF;
        label.setLabelFont(font);
        label.setText(kTexts[0]);
        target = QImage(label.size(), QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::transparent);
        label.render(&target, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    AALabel label;
    QImage target;
};

void plainDraw(benchmark::State &state)
{
    DiffLabel diff(static_cast<int>(state.range(0)));
    const QFont font = diff.label.labelImage().font();
    QImage &image = diff.target;
    int i = 0;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores)
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QPointF(4, QFontMetricsF(font).ascent() + 2), kTexts[++i & 1]);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void effectTextChange(benchmark::State &state)
{
    DiffLabel diff(static_cast<int>(state.range(0)));
    const int before = diff.label.labelImage().renderCount();
    int i = 0;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores)
        diff.label.setText(kTexts[++i & 1]);
        // The paint that follows a change renders the cache; a one-pixel
        // region keeps the blit, measured on its own below, out of it.
        diff.label.render(&diff.target, QPoint(), QRegion(0, 0, 1, 1), QWidget::DrawChildren);
        benchmark::DoNotOptimize(diff.target.constBits());
    }
    if (diff.label.labelImage().renderCount() - before != i)
        state.SkipWithError("a text change did not render exactly once");
}

void cachedPaint(benchmark::State &state)
{
    DiffLabel diff(static_cast<int>(state.range(0)));
    const int before = diff.label.labelImage().renderCount();
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores)
        diff.target.fill(Qt::transparent); // as the plain draw clears its image
        diff.label.render(&diff.target, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(diff.target.constBits());
    }
    if (diff.label.labelImage().renderCount() != before)
        state.SkipWithError("a paint without change rendered the cache");
}

} // namespace

BENCHMARK(plainDraw)->Arg(48)->Arg(160)->Unit(benchmark::kMicrosecond);
BENCHMARK(effectTextChange)->Arg(48)->Arg(160)->Unit(benchmark::kMicrosecond);
BENCHMARK(cachedPaint)->Arg(48)->Arg(160)->Unit(benchmark::kMicrosecond);

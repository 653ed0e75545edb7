// A label-sized repaint of a 1920 x 1080 background as a 16-bit PNG loads it:
// with the picture kept as loaded against taken over by the picture box (which
// converts it to the screen's format once). Run: QT_QPA_PLATFORM=offscreen bench_picturebox

#include "widgets/picturebox.h"

#include <benchmark/benchmark.h>

#include <QLinearGradient>
#include <QPainter>

namespace {

QImage deepPicture()
{
    QImage image(1920, 1080, QImage::Format_RGBX64);
    QPainter p(&image);
    QLinearGradient g(0, 0, 1920, 1080);
    g.setColorAt(0, QColor(20, 30, 90));
    g.setColorAt(1, QColor(200, 120, 40));
    p.fillRect(image.rect(), g);
    return image;
}

void repaint(benchmark::State &state, bool takeOver)
{
    QWidget parent;
    parent.resize(1920, 1080);
    auto *box = new PictureBox(&parent);
    const QImage picture = deepPicture();
    if (takeOver)
        box->setPicture(picture.copy());
    else
        box->setPicture(picture);
    QImage target(1920, 1080, QImage::Format_RGB32);
    box->render(&target); // the scaled cache is made once
    const QRegion part(300, 750, 1300, 140); // where the difference label sits
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores)
        box->render(&target, QPoint(300, 750), part);
        benchmark::DoNotOptimize(target.constBits());
    }
}

void keptAsLoaded(benchmark::State &state)
{
    repaint(state, false);
}

void takenOver(benchmark::State &state)
{
    repaint(state, true);
}

} // namespace

BENCHMARK(keptAsLoaded)->Unit(benchmark::kMicrosecond);
BENCHMARK(takenOver)->Unit(benchmark::kMicrosecond);

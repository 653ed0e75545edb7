// Draws the exam preset's background: a dawn over layered hills, darker where
// the board's texts stand, from fixed numbers only, so every run gives the
// same picture.
//
//   orvane_presetart OUTPUT.jpg [WIDTHxHEIGHT]   (default 1920x1080)

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>

namespace {

// A ridge line from a few fixed waves: smooth, and the same on every run.
QPainterPath ridge(QSizeF size, double base, double height, double phase, int waves)
{
    QPainterPath path;
    path.moveTo(0, size.height());
    const int steps = 240;
    for (int i = 0; i <= steps; ++i) {
        const double x = size.width() * i / steps;
        const double t = double(i) / steps * 2 * M_PI;
        double y = 0;
        for (int w = 1; w <= waves; ++w)
            y += std::sin(t * w * 1.7 + phase * w) / (w * 1.3);
        path.lineTo(x, size.height() * base - y * size.height() * height);
    }
    path.lineTo(size.width(), size.height());
    path.closeSubpath();
    return path;
}

QImage draw(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF s = size;

    QLinearGradient sky(0, 0, 0, s.height());
    sky.setColorAt(0.0, QColor(0x0b, 0x13, 0x2b));
    sky.setColorAt(0.45, QColor(0x1c, 0x2f, 0x5e));
    sky.setColorAt(0.72, QColor(0x6a, 0x4c, 0x7a));
    sky.setColorAt(0.88, QColor(0xe0, 0x8a, 0x5a));
    sky.setColorAt(1.0, QColor(0xf6, 0xc1, 0x77));
    p.fillRect(image.rect(), sky);

    // The sun just below the hills, to the right of the texts.
    const QPointF sun(s.width() * 0.74, s.height() * 0.80);
    QRadialGradient glow(sun, s.height() * 0.55);
    glow.setColorAt(0.0, QColor(255, 224, 170, 230));
    glow.setColorAt(0.25, QColor(255, 170, 110, 110));
    glow.setColorAt(1.0, QColor(255, 150, 100, 0));
    p.fillRect(image.rect(), glow);

    // Faint stars in the dark upper sky.
    unsigned seed = 20270607;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return double((seed >> 8) & 0xffff) / 65535.0;
    };
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 160; ++i) {
        const double x = next() * s.width(), y = next() * s.height() * 0.5;
        const double fade = 1.0 - y / (s.height() * 0.5);
        p.setBrush(QColor(255, 255, 255, int(40 + 140 * fade * next())));
        const double r = 0.6 + next() * 1.4;
        p.drawEllipse(QPointF(x, y), r, r);
    }

    const struct
    {
        double base = 0, height = 0, phase = 0;
        int waves = 0;
        QColor color;
    } hills[] = {
        {0.80, 0.045, 0.3, 5, QColor(0x5a, 0x3f, 0x6a)},
        {0.86, 0.040, 1.9, 4, QColor(0x3a, 0x2a, 0x52)},
        {0.92, 0.035, 3.1, 6, QColor(0x22, 0x1a, 0x38)},
        {0.97, 0.030, 4.4, 3, QColor(0x12, 0x0e, 0x22)},
    };
    for (const auto &h : hills) {
        p.setBrush(h.color);
        p.drawPath(ridge(s, h.base, h.height, h.phase, h.waves));
    }

    // Shade the left side, where the titles and the count stand.
    QLinearGradient shade(0, 0, s.width(), 0);
    shade.setColorAt(0.0, QColor(5, 8, 20, 150));
    shade.setColorAt(0.55, QColor(5, 8, 20, 40));
    shade.setColorAt(1.0, QColor(5, 8, 20, 0));
    p.fillRect(image.rect(), shade);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: orvane_presetart OUTPUT.jpg [WIDTHxHEIGHT]\n");
        return 2;
    }
    QSize size(1920, 1080);
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &size.rwidth(), &size.rheight()) != 2) {
        std::fprintf(stderr, "orvane_presetart: size must be WIDTHxHEIGHT\n");
        return 2;
    }
    if (!draw(size).save(QString::fromLocal8Bit(argv[1]), nullptr, 88)) {
        std::fprintf(stderr, "orvane_presetart: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

// Renders the analog clock at the board's size and large, in the colours it is
// built with and in the board's start colours, at a fixed time, to PNG files:
// once on a transparent background and once over a light and a dark backdrop.
//
//   orvane_clockgallery [output folder]   (default: the current folder)

#include "widgets/analogclock.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

namespace {

struct Scheme
{
    const char *name;
    quint32 hour, minute, second, ticks;
};

QImage renderClock(AnalogClock &clock, const QSize &size, QColor backdrop)
{
    clock.resize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(backdrop);
    QPainter painter(&image);
    clock.render(painter, 1.0);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(out.path()));
        return 1;
    }

    const Scheme schemes[] = {
        {"built", AnalogClock::kBuiltHourColor, AnalogClock::kBuiltMinuteColor,
            AnalogClock::kBuiltSecondColor, AnalogClock::kBuiltMajorTicksColor},
        {"start", 0xFF800080, 0xFF000000, 0xFF000000, 0xFF000000},
    };
    const QSize sizes[] = {AnalogClock::kBuiltSize, QSize(600, 600)};
    const struct
    {
        const char *name = nullptr;
        QColor color;
    } backdrops[] = {
        {"transparent", Qt::transparent},
        {"light", QColor(0xF0, 0xF0, 0xF0)},
        {"olive", QColor(0x80, 0x80, 0x00)},
    };

    AnalogClock clock;
    clock.setTimeSource(
        [] { return QDateTime(QDate(2026, 1, 1), QTime(10, 8, 37)).toMSecsSinceEpoch(); });
    for (const Scheme &s : schemes) {
        clock.setHourColor(s.hour);
        clock.setMinuteColor(s.minute);
        clock.setSecondColor(s.second);
        clock.setMajorTicksColor(s.ticks);
        for (const QSize &size : sizes) {
            for (const auto &b : backdrops) {
                const QString file = out.filePath(QStringLiteral("clock_%1_%2x%3_%4.png")
                                                      .arg(QLatin1String(s.name))
                                                      .arg(size.width())
                                                      .arg(size.height())
                                                      .arg(QLatin1String(b.name)));
                if (!renderClock(clock, size, b.color).save(file)) {
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                    return 1;
                }
                std::printf("%s\n", qPrintable(file));
            }
        }
    }
    return 0;
}

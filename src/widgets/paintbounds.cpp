/*
 * Derives paint limits from the virtual desktop: each side doubled and kept between 4096 and
 * QWIDGETSIZE_MAX, with positions clamped to ±QWIDGETSIZE_MAX.
 */
#include "paintbounds.h"

#include <QWidget>

#include <algorithm>

namespace {

constexpr int kDesktopMultiple = 2;
constexpr int kLeastSide = 4096;

int boundedSide(int desktopSide)
{
    // Doubled in 64 bits, so a huge side cannot overflow before the clamp.
    return std::max(
        kLeastSide, int(std::min<qint64>(qint64(desktopSide) * kDesktopMultiple, QWIDGETSIZE_MAX)));
}

} // namespace

QSize paintedSizeLimit(const QRect &virtualDesktop)
{
    return {boundedSide(virtualDesktop.width()), boundedSide(virtualDesktop.height())};
}

int paintedCoordinate(qint64 value)
{
    return int(std::clamp<qint64>(value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

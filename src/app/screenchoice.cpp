#include "screenchoice.h"

#include <algorithm>
#include <limits>

namespace {

// Distance along one axis from a point to the span [start, start + length).
qint64 axisDistance(qint64 point, qint64 start, qint64 length)
{
    if (point < start)
        return start - point;
    const qint64 last = start + std::max<qint64>(length, 1) - 1;
    return point > last ? point - last : 0;
}

} // namespace

int screenForRect(const StoredRect &rect, const QList<QRect> &screens)
{
    // Rounds toward minus infinity, so a centre never lands one pixel off
    // a screen for negative places.
    const auto centre = [](qint64 start, qint64 length) {
        const qint64 twice = 2 * start + length;
        return twice >= 0 ? twice / 2 : -((-twice + 1) / 2);
    };
    const qint64 cx = centre(rect.left, rect.width);
    const qint64 cy = centre(rect.top, rect.height);

    int best = -1;
    // Squared distances of 32-bit coordinates fit a double's range; exact
    // enough to rank screens.
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = 0; i < screens.size(); ++i) {
        const QRect &s = screens[i];
        const double dx = double(axisDistance(cx, s.x(), s.width()));
        const double dy = double(axisDistance(cy, s.y(), s.height()));
        const double distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

QPoint placeCentred(const QRect &over, QSize size, const QRect &available)
{
    // Integer halves as QRect's own centre takes them, so a window the size
    // of `over` lands exactly on it.
    QPoint place(over.left() + (over.width() - size.width()) / 2,
        over.top() + (over.height() - size.height()) / 2);
    if (available.isEmpty())
        return place;
    place.setX(
        std::max(std::min(place.x(), available.right() + 1 - size.width()), available.left()));
    place.setY(
        std::max(std::min(place.y(), available.bottom() + 1 - size.height()), available.top()));
    return place;
}

/*
 * Computes the clock's fixed geometry in dial-radius units: a hand's baton outline pointing at
 * twelve, one major tick's rectangle, the three hand angles for a time, the centred square dial
 * for a widget size, and the redraw decision and delay for each timer firing.
 */
#include "clockgeometry.h"

#include "platform/clock.h"

#include <algorithm>

namespace clockdesign {

QPolygonF handPolygon(const HandShape &hand)
{
    const qreal tip = hand.tipWidth / 2;
    const qreal tail = hand.tailWidth / 2;
    return QPolygonF({
        QPointF(0, hand.tailIndent),
        QPointF(-tail, 0),
        QPointF(-tail, -hand.tailLength),
        QPointF(-tip, -hand.length),
        QPointF(tip, -hand.length),
        QPointF(tail, -hand.tailLength),
        QPointF(tail, 0),
    });
}

QRectF majorTickRect()
{
    return QRectF(-kMajorTickThickness / 2, -kTickRing, kMajorTickThickness, kMajorTickLength);
}

HandAngles handAngles(const QTime &time)
{
    // Folding the hour by 12 puts afternoon hours on the same face: 15:30:00 gives 90 + 15 = 105
    // degrees.
    const int h = time.hour() % 12;
    const int m = time.minute();
    const int s = time.second();
    return HandAngles {
        30.0 * h + 0.5 * m + s / 120.0,
        6.0 * m + 0.1 * s,
        6.0 * s,
    };
}

QRectF dialRect(const QSize &widget)
{
    // A 145×138 widget gives a side of 138 and a dial starting at x = 3.5.
    const qreal side = std::max(0, std::min(widget.width(), widget.height()));
    return QRectF((widget.width() - side) / 2, (widget.height() - side) / 2, side, side);
}

ClockTick clockTick(const QTime &shown, const QTime &now)
{
    const QTime second(now.hour(), now.minute(), now.second());
    return ClockTick {second != shown, second, msUntilNextSecond(now.msecsSinceStartOfDay())};
}

} // namespace clockdesign

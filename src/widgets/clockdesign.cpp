/*
 * Turns the clock's shape, given in dial-radius units, into pixel geometry and timing. handRegion
 * maps slices of a hand through the same translate, scale and rotate steps a painter would use, so
 * a repaint region lines up with the drawn hand. clockTick truncates the time to whole seconds,
 * compares it with what the hands show, and asks msUntilNextSecond for the delay.
 */
#include "clockdesign.h"

#include "platform/clock.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace clockdesign {

// Walks the outline from the pointed back behind the centre (positive y), up the left of the body,
// across the tip and down the right side; the polygon closes back to the first point.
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

namespace {

// Half the hand's width at y (negative y towards the tip); the pointed back
// is bounded by the body's width.
qreal halfWidthAt(const HandShape &hand, qreal y)
{
    // The body and the part behind the centre keep the body's width; a hand whose length does not
    // pass tailLength never tapers, which also keeps the division below from being by zero.
    if (y >= -hand.tailLength || hand.length <= hand.tailLength)
        return hand.tailWidth / 2;
    const qreal t = (-y - hand.tailLength) / (hand.length - hand.tailLength);
    // The width narrows linearly over the taper and t stops at 1 past the tip: for the hour hand
    // at y = -0.45, t = 0.15 / 0.3 = 0.5 and the half width is (0.1 - 0.04) / 2 = 0.03.
    return (hand.tailWidth + (hand.tipWidth - hand.tailWidth) * std::min(t, 1.0)) / 2;
}

} // namespace

QRegion handRegion(const HandShape &hand, qreal angle, const QRectF &dial, qreal margin)
{
    if (dial.isEmpty())
        return {};
    // Applied to a point in reverse order: rotate by the angle, scale radius units to half the
    // dial's pixel size, then move to the dial's centre.
    QTransform toDial;
    toDial.translate(dial.center().x(), dial.center().y());
    toDial.scale(dial.width() / 2, dial.height() / 2);
    toDial.rotate(angle);
    // Short pieces keep the boxes close to a slanted hand; a few dozen at most.
    constexpr qreal kPiecePixels = 6;
    const qreal span = hand.length + hand.tailIndent;
    // Slices of about 6 dial pixels: the hour hand on a 138-pixel dial spans 0.67 × 69 ≈ 46
    // pixels, so ceil(46 / 6) = 8 pieces.
    const int pieces = std::clamp(int(std::ceil(span * dial.width() / 2 / kPiecePixels)), 1, 48);
    QRegion region;
    for (int i = 0; i < pieces; ++i) {
        const qreal y0 = hand.tailIndent - span * i / pieces;
        const qreal y1 = hand.tailIndent - span * (i + 1) / pieces;
        const qreal half = std::max(halfWidthAt(hand, y0), halfWidthAt(hand, y1));
        const QRectF piece = toDial.mapRect(QRectF(QPointF(-half, y1), QPointF(half, y0)));
        // The margin is added in pixels after mapping, then the box grows to whole pixels so the
        // anti-aliased fringe falls inside.
        region += piece.adjusted(-margin, -margin, margin, margin).toAlignedRect();
    }
    return region;
}

QRectF majorTickRect()
{
    return QRectF(-kMajorTickThickness / 2, -kTickRing, kMajorTickThickness, kMajorTickLength);
}

HandAngles handAngles(const QTime &time)
{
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
    const qreal side = std::max(0, std::min(widget.width(), widget.height()));
    return QRectF((widget.width() - side) / 2, (widget.height() - side) / 2, side, side);
}

ClockTick clockTick(const QTime &shown, const QTime &now)
{
    // Only whole seconds are compared, while the delay comes from the full time in milliseconds
    // since midnight.
    const QTime second(now.hour(), now.minute(), now.second());
    return ClockTick {second != shown, second, msUntilNextSecond(now.msecsSinceStartOfDay())};
}

} // namespace clockdesign

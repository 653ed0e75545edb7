#pragma once

#include <QPolygonF>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <QTime>

// The clock's shape in units of the dial's radius: the centre is (0, 0), twelve
// o'clock points to negative y, and 1 is the distance from the centre to the
// dial's edge.
namespace clockdesign {

// A hand is a broad body (its tail) from just behind the centre out to the tail
// length, then a taper to the tip: a classic baton hand, so the long thin end
// reads at a glance as the end that points.
struct HandShape
{
    qreal length; // centre to tip
    qreal tailLength; // centre to where the body starts to taper
    qreal tipWidth;
    qreal tailWidth; // width of the body
    qreal tailIndent; // how far the body's pointed back reaches behind the centre
};

constexpr qreal kTickRing = 0.9;
constexpr int kMajorTickCount = 12;
constexpr qreal kMajorTickLength = 0.05;
constexpr qreal kMajorTickThickness = 0.02;
constexpr HandShape kHourHand {0.6, 0.3, 0.02, 0.1, 0.07};
constexpr HandShape kMinuteHand {0.78, 0.4, 0.02, 0.1, 0.07};
constexpr HandShape kSecondHand {0.9, 0.45, 0.02, 0.02, 0.04};
constexpr qreal kCenterBottomSize = 0.15; // diameter of the cap's outer rim
constexpr qreal kCenterTopSize = 0.11; // diameter of the cap's inner disc

// The hand pointing at twelve.
QPolygonF handPolygon(const HandShape &hand);

// Where a hand at `angle` degrees lands on `dial`, in whole pixels with
// `margin` pixels around for the anti-aliased edge: rectangles a few pixels
// long along the hand, since a slanted hand's bounding box is mostly empty.
QRegion handRegion(const HandShape &hand, qreal angle, const QRectF &dial, qreal margin);

// The rectangle of one major tick pointing at twelve: it ends on the tick ring
// and reaches inward by its length.
QRectF majorTickRect();

struct HandAngles
{
    qreal hour; // degrees clockwise from twelve
    qreal minute;
    qreal second;
};
// The hour hand moves on with the minutes and the minute hand with the
// seconds; the second hand jumps from second to second.
HandAngles handAngles(const QTime &time);

// The dial: the largest square centred in the widget.
QRectF dialRect(const QSize &widget);

// What the clock's timer does when it fires at `now` while the hands show
// `shown` (whole seconds): redraw when the second has changed, and arm again
// for the next boundary. A timer that fires just early redraws nothing.
struct ClockTick
{
    bool redraw = false;
    QTime show; // the whole second to show from now on
    int delayMs = 0; // to the next boundary
};
ClockTick clockTick(const QTime &shown, const QTime &now);

} // namespace clockdesign

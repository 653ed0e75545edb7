/*
 * Draws an analog clock: a cached image of the major ticks, then three hands and two centre caps,
 * all in unit coordinates scaled to the dial rectangle. m_shown holds the time the hands show,
 * taken from m_now through local time and cut to whole seconds. While the clock is shown, a
 * single-shot precise timer fires at the next second. Each timeout calls advance, which asks
 * clockTick for the next time and delay and repaints only the regions of the old and new hands.
 * Hiding stops the timer; showing takes the time again and restarts it.
 */
#include "analogclock.h"

#include "clockdesign.h"

#include "platform/datetime.h"

#include <QPaintEvent>
#include <QPainter>

using namespace clockdesign;

namespace {

// Drops the milliseconds, so the hands sit on the whole second.
QTime wholeSecond(const QTime &t)
{
    return QTime(t.hour(), t.minute(), t.second());
}

// QColor::fromRgba reads the alpha from the top byte of the value.
QColor argbColor(quint32 argb)
{
    return QColor::fromRgba(argb);
}

} // namespace

// The time is taken once so that a first paint has hands; the timer starts only in showEvent.
AnalogClock::AnalogClock(QWidget *parent) : QWidget(parent), m_now(timeSourceOrSystem({}))
{
    resize(kBuiltSize);
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &AnalogClock::onTimer);
    takeTime();
}

AnalogClock::~AnalogClock() = default;

// Only the major tick colour is baked into m_face, so face=true drops the cached image and the
// next paint rebuilds it. Hand and cap colours are drawn anew on each paint.
void AnalogClock::setColor(quint32 &slot, quint32 argb, bool face)
{
    if (slot == argb)
        return;
    slot = argb;
    if (face)
        m_face = QImage();
    update();
}

void AnalogClock::setHourColor(quint32 argb)
{
    setColor(m_hour, argb, false);
}

void AnalogClock::setMinuteColor(quint32 argb)
{
    setColor(m_minute, argb, false);
}

void AnalogClock::setSecondColor(quint32 argb)
{
    setColor(m_second, argb, false);
}

void AnalogClock::setMajorTicksColor(quint32 argb)
{
    setColor(m_majorTicks, argb, true);
}

void AnalogClock::setCenterTopColor(quint32 argb)
{
    setColor(m_centerTop, argb, false);
}

void AnalogClock::setCenterBottomColor(quint32 argb)
{
    setColor(m_centerBottom, argb, false);
}

quint32 AnalogClock::hourColor() const
{
    return m_hour;
}

quint32 AnalogClock::minuteColor() const
{
    return m_minute;
}

quint32 AnalogClock::secondColor() const
{
    return m_second;
}

quint32 AnalogClock::majorTicksColor() const
{
    return m_majorTicks;
}

quint32 AnalogClock::centerTopColor() const
{
    return m_centerTop;
}

quint32 AnalogClock::centerBottomColor() const
{
    return m_centerBottom;
}

bool AnalogClock::isTransparent() const
{
    return m_transparent;
}

void AnalogClock::setTransparent(bool transparent)
{
    // Each switch repaints, so off and on again draws the clock afresh over
    // whatever the board now shows behind it.
    if (m_transparent == transparent)
        return;
    m_transparent = transparent;
    update();
}

// Each of the two calls repaints when it changes the state. On a clock that is already
// transparent, the first call turns it off and the second turns it back on.
void AnalogClock::refreshTransparency()
{
    setTransparent(false);
    setTransparent(true);
}

// The timer is rearmed only if it was running, so a hidden clock stays without a timer until it is
// shown.
void AnalogClock::setTimeSource(TimeSource now)
{
    m_now = timeSourceOrSystem(std::move(now));
    takeTime();
    update();
    if (m_timer.isActive())
        armTimer();
}

QTime AnalogClock::localTimeNow() const
{
    // The UTC instant from m_now is turned into local time, and then split into fields.
    const CivilDateTime c = decodeDateTime(localFromUtc(m_now()));
    return {c.hour, c.minute, c.second, c.msec};
}

void AnalogClock::takeTime()
{
    m_shown = wholeSecond(localTimeNow());
}

// Fires at the start of the next second of m_now, so ticks line up with whole seconds.
void AnalogClock::armTimer()
{
    m_timer.start(msUntilNextSecond(m_now()));
}

// The delay from advance starts the next single shot, so the timer runs as a chain of single
// shots.
void AnalogClock::onTimer()
{
    m_timer.start(advance());
}

// When clockTick asks for no redraw, nothing is repainted, but m_shown still takes tick.show.
int AnalogClock::advance()
{
    const ClockTick tick = clockTick(m_shown, localTimeNow());
    if (tick.redraw) {
        // Everything but the hands stays, and the caps lie inside them.
        update(handsRegion(m_shown) + handsRegion(tick.show));
    }
    m_shown = tick.show;
    return tick.delayMs;
}

QRegion AnalogClock::handsRegion(const QTime &time) const
{
    const QRectF dial = dialRect(size());
    const HandAngles angles = handAngles(time);
    // Widens each hand's region by 2 units, so no edge pixels are left behind.
    constexpr qreal kEdge = 2; // the anti-aliased edge and rounding
    return handRegion(kHourHand, angles.hour, dial, kEdge)
        + handRegion(kMinuteHand, angles.minute, dial, kEdge)
        + handRegion(kSecondHand, angles.second, dial, kEdge);
}

void AnalogClock::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    takeTime();
    armTimer();
}

void AnalogClock::hideEvent(QHideEvent *event)
{
    // Nothing to draw for while hidden; the time is taken again on show.
    m_timer.stop();
    QWidget::hideEvent(event);
}

void AnalogClock::resizeEvent(QResizeEvent *event)
{
    // The face is rebuilt at the new size on the next paint.
    m_face = QImage();
    QWidget::resizeEvent(event);
}

// The cache is reused only when both its pixel size and its ratio match; a 100×100 widget at ratio
// 1.5 needs a 150×150 image. An empty dial leaves a transparent image with no ticks.
const QImage &AnalogClock::face(qreal devicePixelRatio)
{
    const QSize pixels = (QSizeF(size()) * devicePixelRatio).toSize();
    if (!m_face.isNull() && m_face.size() == pixels
        && qFuzzyCompare(m_face.devicePixelRatio(), devicePixelRatio)) {
        return m_face;
    }
    m_face = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_face.setDevicePixelRatio(devicePixelRatio);
    m_face.fill(Qt::transparent);
    const QRectF dial = dialRect(size());
    if (dial.isEmpty())
        return m_face;
    QPainter p(&m_face);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(dial.center());
    // Half the dial's size per unit makes -1..1 span the dial, so the shapes from clockdesign
    // scale with the widget.
    p.scale(dial.width() / 2, dial.height() / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(argbColor(m_majorTicks));
    const QRectF tick = majorTickRect();
    for (int i = 0; i < kMajorTickCount; ++i) {
        p.drawRect(tick);
        // Each tick is drawn once and then the painter turns by 360/kMajorTickCount degrees, so
        // the ticks come evenly around the centre.
        p.rotate(360.0 / kMajorTickCount);
    }
    return m_face;
}

// The paint order is: background unless transparent, the tick image, the three hands, then the
// bottom cap before the top cap, so the top cap lies over everything.
void AnalogClock::render(QPainter &painter, qreal devicePixelRatio)
{
    if (!m_transparent)
        painter.fillRect(rect(), palette().window());
    painter.drawImage(QPointF(0, 0), face(devicePixelRatio));

    const QRectF dial = dialRect(size());
    if (dial.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(dial.center());
    painter.scale(dial.width() / 2, dial.height() / 2);
    painter.setPen(Qt::NoPen);

    const HandAngles angles = handAngles(m_shown);
    const struct
    {
        const HandShape &shape;
        qreal angle;
        quint32 color;
    } hands[] = {
        {kHourHand, angles.hour, m_hour},
        {kMinuteHand, angles.minute, m_minute},
        {kSecondHand, angles.second, m_second},
    };
    // Each hand rotates inside save and restore, so the rotations do not add up from one hand to
    // the next.
    for (const auto &hand : hands) {
        painter.save();
        painter.rotate(hand.angle);
        painter.setBrush(argbColor(hand.color));
        painter.drawPolygon(handPolygon(hand.shape));
        painter.restore();
    }
    painter.setBrush(argbColor(m_centerBottom));
    painter.drawEllipse(QPointF(0, 0), kCenterBottomSize / 2, kCenterBottomSize / 2);
    painter.setBrush(argbColor(m_centerTop));
    painter.drawEllipse(QPointF(0, 0), kCenterTopSize / 2, kCenterTopSize / 2);
    painter.restore();
}

void AnalogClock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    render(painter, devicePixelRatioF());
}

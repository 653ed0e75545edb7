#pragma once

#include "platform/clock.h"

#include <QImage>
#include <QSize>
#include <QTime>
#include <QTimer>
#include <QWidget>

#include <functional>

// The analog clock: draws the local time by itself on its own timer, aligned to
// the second. Colours are 0xAARRGGBB.
class AnalogClock : public QWidget
{
    Q_OBJECT
public:
    // The clock as built, before any setting.
    static constexpr quint32 kBuiltHourColor = 0xFF00FA9A;
    static constexpr quint32 kBuiltMinuteColor = 0xFF000000;
    static constexpr quint32 kBuiltSecondColor = 0xFF000000;
    static constexpr quint32 kBuiltMajorTicksColor = 0xFFADFF2F;
    static constexpr quint32 kBuiltCenterTopColor = 0xFF191970;
    static constexpr quint32 kBuiltCenterBottomColor = 0x64808080;
    static constexpr QSize kBuiltSize {145, 138};

    explicit AnalogClock(QWidget *parent = nullptr);
    ~AnalogClock() override;

    void setHourColor(quint32 argb);
    void setMinuteColor(quint32 argb);
    void setSecondColor(quint32 argb);
    void setMajorTicksColor(quint32 argb);
    void setCenterTopColor(quint32 argb);
    void setCenterBottomColor(quint32 argb);
    quint32 hourColor() const;
    quint32 minuteColor() const;
    quint32 secondColor() const;
    quint32 majorTicksColor() const;
    quint32 centerTopColor() const;
    quint32 centerBottomColor() const;

    bool isTransparent() const;
    void setTransparent(bool transparent); // off and on again redraws over what lies behind
    void refreshTransparency(); // off and on again, after the background changed

    // The board hands in its own source, so the second hand and the texts agree;
    // empty: the system clock. The hands show the local time of the instant.
    void setTimeSource(TimeSource now);

    // Takes the time again and repaints only where the hands moved; returns
    // the milliseconds to the next second. The clock's timer runs it.
    int advance();
    // Where the hands showing `time` land, with their anti-aliased edges.
    QRegion handsRegion(const QTime &time) const;

    // The time the hands show, to the second.
    QTime shownTime() const { return m_shown; }
    // Draws the clock into a painter whose origin is the clock's top-left corner;
    // the clock's own paint and off-screen renderings share it.
    void render(QPainter &painter, qreal devicePixelRatio);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void setColor(quint32 &slot, quint32 argb, bool face);
    void onTimer();
    void takeTime();
    void armTimer();
    const QImage &face(qreal devicePixelRatio);

    quint32 m_hour = kBuiltHourColor;
    quint32 m_minute = kBuiltMinuteColor;
    quint32 m_second = kBuiltSecondColor;
    quint32 m_majorTicks = kBuiltMajorTicksColor;
    quint32 m_centerTop = kBuiltCenterTopColor;
    quint32 m_centerBottom = kBuiltCenterBottomColor;
    bool m_transparent = true;
    QTime localTimeNow() const;

    TimeSource m_now;
    QTime m_shown;
    QTimer m_timer;
    QImage m_face; // the ticks, at the widget's size in device pixels
};

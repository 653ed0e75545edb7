#pragma once

#include <QDateTime>
#include <QWidget>

#include <functional>

// The analog clock: draws the local time by itself on its own timer, aligned to
// the second. Colours are 0xAARRGGBB.
class AnalogClock : public QWidget
{
    Q_OBJECT
public:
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

    // Tests and the board share one time source, so the second hand and the texts agree.
    void setTimeSource(std::function<QDateTime()> now);
};

#pragma once

#include <QObject>

class QWidget;

// Brings a modal window straight back when it is minimised. The fixed-size
// windows ask the window manager for a close box only, but some managers offer
// minimising anyway; minimised, a modal window (with the board hidden under
// About, or taken along with it under 设置) leaves an empty screen that only
// a taskbar could undo.
class StayRestored : public QObject
{
public:
    explicit StayRestored(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
};

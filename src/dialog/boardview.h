#pragma once

#include "platform/clock.h"
#include "platform/datetime.h"

#include <QString>

class QRect;
class QWidget;
class IniFile;
class AALabel;
class AnalogClock;

// What the settings dialog may touch of the board: its window and controls.
class BoardView
{
public:
    virtual ~BoardView() = default;

    virtual QWidget *boardWindow() = 0; // window state, width, height, left, top
    virtual IniFile &settings() = 0;
    virtual AALabel *label(int tag) = 0; // a label tag of boardelements.h; else nullptr
    virtual AnalogClock *clock() = 0;
    virtual DateTime targetDateTime() const = 0; // the target the board counts to
    virtual void setBoardColor(qint32 stored) = 0;
    virtual void loadBackground(const QString &path) = 0; // throws AppError; shows the picture
    virtual void setBackgroundVisible(bool visible) = 0;
    virtual UtcMs currentInstant() = 0; // the board's clock

    // The two window modes. By default they act on boardWindow() directly; the
    // board adds its own rules (which monitor full screen covers, leaving full
    // screen under a window manager).
    virtual void showFullScreenMode();
    virtual void showUserSize(const QRect &rect);
    // The board window on every workspace or the current one; by default straight
    // on the window. The board overrides it to know what it must take back.
    virtual void setBoardOnAllWorkspaces(bool on);

    // The board window's opacity, exactly: QWidget keeps only 8 bits of it for a window it
    // creates later, so a shown window is given the value itself.
    void setBoardOpacity(int percent);
};

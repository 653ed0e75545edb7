/*
 * Gives a window's room as its screen's available area minus 16 pixels across and a frame
 * allowance down; with no screen there is no limit.
 */
#include "screenroom.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

QSize roomOnScreen(const QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    // The larger of the measured frame height and the title bar plus 16, so an unmeasured frame
    // still leaves room.
    const int frame = std::max(window->frameGeometry().height() - window->height(),
        window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + 16);
    return screen->availableGeometry().size() - QSize(16, frame);
}

/*
 * Default window actions of BoardView, applied straight to boardWindow(): full screen, a user size
 * and position, every-workspace placement and opacity.
 */
#include "boardview.h"

#include "platform/windowstates.h"
#include "platform/windowsystem.h"

#include <QRect>
#include <QWidget>
#include <QWindow>

void BoardView::showFullScreenMode()
{
    QWidget *w = boardWindow();
    w->setWindowState(fullScreenState(w->windowState()));
}

void BoardView::showUserSize(const QRect &rect)
{
    QWidget *w = boardWindow();
    w->setWindowState(Qt::WindowNoState);
    w->resize(rect.width(), w->height());
    w->resize(w->width(), rect.height());
    w->move(rect.x(), w->y());
    w->move(w->x(), rect.y());
}

void BoardView::setBoardOnAllWorkspaces(bool on)
{
    // With no native window yet there is nothing to set, and the call does nothing.
    if (QWindow *window = boardWindow()->windowHandle())
        setOnAllWorkspaces(window, on);
}

void BoardView::setBoardOpacity(int percent)
{
    QWidget *window = boardWindow();
    // Percent becomes Qt's 0 to 1 level: 85 gives 0.85.
    const qreal level = percent / 100.0;
    window->setWindowOpacity(level);
    if (QWindow *handle = window->windowHandle())
        handle->setOpacity(level);
}

/*
 * Watches one window for a change to minimised and queues a restore that clears the flag, raises
 * the window and activates it. The filter is the window's child, so it goes away with the window.
 */
#include "stayrestored.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

StayRestored::StayRestored(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

bool StayRestored::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::WindowStateChange
        && m_window->isMinimized()) {
        // Not from inside the window system's own report.
        QTimer::singleShot(0, this, [this] {
            // By the time the queued call runs, the window may already be restored or hidden, and
            // then nothing is done.
            if (!m_window->isMinimized() || !m_window->isVisible())
                return;
            m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
            m_window->raise();
            m_window->activateWindow();
        });
    }
    return QObject::eventFilter(watched, event);
}

#include "closeboxonly.h"

#include "platform/windowsystem.h"

#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWindow>

CloseBoxOnly::CloseBoxOnly(QDialog *dialog) : QObject(dialog), m_dialog(dialog)
{
    dialog->installEventFilter(this);
}

bool CloseBoxOnly::eventFilter(QObject *watched, QEvent *event)
{
    QWindow *window = m_dialog->windowHandle();
    if (watched == m_dialog && event->type() == QEvent::Show && window && !m_following) {
        // The window's own showing comes after this event and after Qt has
        // written its hints, which it does on every show.
        m_following = true;
        connect(window, &QWindow::visibleChanged, this, [window](bool visible) {
            if (visible)
                limitFrameToCloseBox(window);
        });
    }
    if (watched == m_dialog && event->type() == QEvent::WindowStateChange
        && m_dialog->isMinimized()) {
        // Not from inside the window system's own report.
        QTimer::singleShot(0, this, [this] {
            if (!m_dialog->isMinimized() || !m_dialog->isVisible())
                return;
            m_dialog->setWindowState(m_dialog->windowState() & ~Qt::WindowMinimized);
            m_dialog->raise();
            m_dialog->activateWindow();
        });
    }
    return QObject::eventFilter(watched, event);
}

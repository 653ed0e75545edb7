#include "closeboxonly.h"

#include "platform/windowsystem.h"

#include <QDialog>
#include <QEvent>
#include <QTimer>

CloseBoxOnly::CloseBoxOnly(QDialog *dialog) : QObject(dialog), m_dialog(dialog)
{
    dialog->installEventFilter(this);
}

bool CloseBoxOnly::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dialog && event->type() == QEvent::Show) {
        // The show event comes before the window is mapped, and a window
        // manager decides a frame's buttons as it maps the window.
        limitFrameToCloseBox(m_dialog->windowHandle());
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

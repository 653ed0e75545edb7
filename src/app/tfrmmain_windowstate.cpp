// The window's state: full screen on the monitor the settings choose, and
// the user's rectangle held against a window manager that restores another.
#include "tfrmmain.h"

#include "screenchoice.h"

#include "platform/windowstates.h"
#include "platform/windowsystem.h"
#include "settings/inifile.h"
#include "settings/userrect.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

// How long the board asks again for its rectangle after leaving full screen,
// and how often at most: long enough for a busy window manager to answer.
constexpr int kUserRectHoldMs = 2000;
constexpr int kUserRectRequests = 4;

} // namespace

bool Tfrmmain::isBoardMaximized() const
{
    return isMaximizedState(windowState());
}

QRect Tfrmmain::fullScreenRect() const
{
    QList<QRect> screens;
    for (const QScreen *s : QGuiApplication::screens())
        screens.append(s->geometry());
    StoredRect stored;
    if (m_ini) {
        // The rectangle of user size, read as the user-size mode reads it.
        const UserRect r = readUserRect(*m_ini);
        stored = {r.left, r.top, r.width, r.height};
    }
    const int index = screenForRect(stored, screens);
    if (index >= 0)
        return screens[index];
    return screen() ? screen()->geometry() : geometry();
}

int Tfrmmain::layoutWidth() const
{
    if (isBoardMaximized() && isVisible())
        return fullScreenRect().width();
    return width();
}

void Tfrmmain::showFullScreenMode()
{
    showFullScreenMode(Qt::WindowNoState);
}

void Tfrmmain::showFullScreenMode(Qt::WindowStates kept)
{
    const Qt::WindowStates full = fullScreenState(windowState()) | kept;
    const QRect target = fullScreenRect();
    if (!(kept & Qt::WindowMinimized) && isVisible() && geometry() != target) {
        // A window manager fills the monitor the window stands on, so the
        // board goes to its monitor first.
        m_userRect.reset();
        if (isBoardMaximized())
            setWindowState(Qt::WindowNoState);
        setGeometry(target);
    }
    setWindowState(full);
}

void Tfrmmain::showUserSize(const QRect &rect)
{
    const bool leaving = isBoardMaximized();
    BoardView::showUserSize(rect);
    if (leaving)
        holdUserRect();
}

void Tfrmmain::holdUserRect()
{
    if (!isVisible())
        return;
    m_userRect = geometry();
    m_userRectRequests = 0;
    m_userRectTimer->start(kUserRectHoldMs);
}

// The bound on asking for the user's rectangle again, shared by every way of
// asking; false when none is held or the bound is spent.
bool Tfrmmain::takeUserRectRequest()
{
    if (!m_userRect || m_userRectRequests >= kUserRectRequests)
        return false;
    ++m_userRectRequests;
    return true;
}

// Called on every move and resize. Our own follow the rectangle the board
// should have; one the window system reports that differs from it came from
// the window manager's restore.
void Tfrmmain::keepUserRect(bool reported)
{
    if (!m_userRect || isBoardMaximized())
        return;
    if (!reported) {
        m_userRect = geometry();
        return;
    }
    if (geometry() == *m_userRect || !takeUserRectRequest())
        return;
    // Not from inside the window system's own report.
    QTimer::singleShot(0, this, [this] {
        if (m_userRect && !isBoardMaximized() && geometry() != *m_userRect)
            setGeometry(*m_userRect);
        update();
    });
}

// The window manager has answered a change of state while the board leaves
// full screen. It may still hold a state that Qt did not know it had set
// (maximised along with full screen), so that goes too. And once it holds
// none, it may have restored the rectangle the board had before full screen
// without a word, after ignoring ours as long as the board was full screen;
// Qt, believing its own request, skips asking for the same rectangle again,
// so it is asked for by way of another.
bool Tfrmmain::eventFilter(QObject *watched, QEvent *event)
{
    QWindow *window = windowHandle();
    if (watched == window && window && event->type() == QEvent::WindowStateChange
        && event->spontaneous() && takeUserRectRequest()) {
        if (isMaximizedState(window->windowStates())) {
            requestNormalState(window);
        } else {
            const QRect rect = *m_userRect;
            window->setGeometry(rect.adjusted(0, 0, 0, 1));
            window->setGeometry(rect);
            update();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Without a window manager nobody answers the full-screen request, so the
// board takes its monitor's rectangle itself; with one this changes nothing.
void Tfrmmain::coverScreenWhenFullScreen()
{
    if (!isVisible() || !(windowState() & Qt::WindowFullScreen))
        return;
    // Through the window, not the widget: QWidget::setGeometry would drop the
    // full-screen state that the rest of the board asks about.
    const QRect whole = fullScreenRect();
    if (geometry() != whole && windowHandle())
        windowHandle()->setGeometry(whole);
}

void Tfrmmain::setVisible(bool visible)
{
    // A full-screen board takes its monitor's rectangle before it is shown, so
    // its first frame is drawn once, at the size it keeps, whether or not a
    // window manager answers the full-screen request. QWidget::setGeometry
    // drops the window state, so it is put back.
    if (visible && isHidden() && (windowState() & Qt::WindowFullScreen)) {
        const Qt::WindowStates state = windowState();
        setGeometry(fullScreenRect());
        setWindowState(state);
    }
    // Shown again after a minimise that the user undid (the About window
    // hides the board): it must not come back minimised.
    if (visible && isHidden() && windowHandle() && !(windowState() & Qt::WindowMinimized))
        clearIconicStart(windowHandle());
    QWidget::setVisible(visible);
    // What the window system says of the window's state (eventFilter).
    if (visible && windowHandle()) {
        windowHandle()->installEventFilter(this);
        // Each map starts from what the window asks for itself, and a window made
        // just now holds only an 8-bit copy of the opacity.
        applyWorkspaces();
        setBoardOpacity(m_desktop.opacity);
    }
}

void Tfrmmain::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    coverScreenWhenFullScreen();
    if (m_rectAfterRestore && !(windowState() & Qt::WindowMinimized)) {
        const QRect rect = *m_rectAfterRestore;
        m_rectAfterRestore.reset();
        // Not from inside the window system's own report.
        QTimer::singleShot(0, this, [this, rect] {
            if (!isBoardMaximized())
                showUserSize(rect);
        });
    }
}

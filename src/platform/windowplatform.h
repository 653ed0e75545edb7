#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

class QWindow;

// The one place that decides which Qt platform the board runs on and what its
// window can do there. Everything else asks here.

// The platform to ask Qt for, or empty to leave the choice to Qt. The user's
// own choice (`environment`: QT_QPA_PLATFORM, `argument`: -platform) stands.
// Otherwise X11 wherever an X display answers, through XWayland in a Wayland
// session: there the window manager honours a window's place, stacking,
// workspaces and opacity, all of which Wayland leaves to the compositor.
QString platformToRequest(const QString &environment, const QString &argument, bool x11Reachable);

// Whether the X display of $DISPLAY accepts a connection. Before the
// application object exists.
bool x11DisplayReachable();

// What the window system says of itself.
struct SessionFacts
{
    QString platform; // QGuiApplication::platformName()
    bool windowManager = false; // X11: an EWMH window manager runs
    bool xwayland = false; // X11: the X server is a Wayland compositor's
    bool compositor = false; // X11: the compositing selection is owned
    bool supportsAbove = false; // X11: _NET_WM_STATE_ABOVE in the window manager's _NET_SUPPORTED
    bool supportsAllWorkspaces = false; // X11: _NET_WM_STATE_STICKY or _NET_WM_DESKTOP there
};

enum class OpacitySupport { Works, NoCompositor, Unsupported };

// What the board's window can do in such a session.
struct WindowAbilities
{
    bool knowsPlace = true; // the window system tells where the window is
    bool staysOnTop = true;
    bool allWorkspaces = true;
    OpacitySupport opacity = OpacitySupport::Works;
    // The positions the window system can hold (X11 keeps 16 bits).
    int minCoordinate = 0;
    int maxCoordinate = 0;
};

WindowAbilities windowAbilities(const SessionFacts &facts);

// Facts of the running application's window system, asked afresh.
SessionFacts sessionFacts();

// Both of the above for the running application.
WindowAbilities currentWindowAbilities();

// A stored window position held to what the running window system can hold;
// the stored value itself stays as it is.
int heldWindowCoordinate(qint64 stored);

// Where a shown window is and how large, as the window system reports it
// (under X11 from the server itself: a window manager that ignores a move
// sends no word, and Qt would go on believing its request). The place is
// empty where no client can know it (Wayland).
struct ReportedGeometry
{
    std::optional<QPoint> topLeft;
    QSize size;
};
ReportedGeometry reportedGeometry(const QWindow *window);

// After a move of a shown window to `target` was asked for, waits briefly for
// the window system to report it there. False when it is not: its window
// manager ignores a client's move or puts the window elsewhere (sway centres
// a floating one), so moves must go through the window manager's own
// (QWindow::startSystemMove).
bool windowFollowedMove(QWindow *window, QPoint target);

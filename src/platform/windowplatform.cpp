// The decisions; what they rest on is asked of X11 in windowsystem.cpp.
#include "windowplatform.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Qt's own bound on a widget's size (QWIDGETSIZE_MAX), so that a position
// with any size added stays within its integers.
constexpr int kQtCoordinateLimit = (1 << 24) - 1;

bool isX11(const QString &platform)
{
    return platform.startsWith(QLatin1String("xcb"));
}

bool isWayland(const QString &platform)
{
    return platform.startsWith(QLatin1String("wayland"));
}

} // namespace

QString platformToRequest(const QString &environment, const QString &argument, bool x11Reachable)
{
    if (!environment.isEmpty() || !argument.isEmpty() || !x11Reachable)
        return QString();
    return QStringLiteral("xcb");
}

WindowAbilities windowAbilities(const SessionFacts &facts)
{
    WindowAbilities can;
    can.minCoordinate = -kQtCoordinateLimit;
    can.maxCoordinate = kQtCoordinateLimit;
    // A wayland client neither learns nor chooses its place, nor its stacking,
    // workspaces or opacity. A layer-shell surface would give it all four on
    // the compositors that offer one: it would be decided here.
    if (isWayland(facts.platform)) {
        can.knowsPlace = false;
        can.staysOnTop = false;
        can.allWorkspaces = false;
        can.opacity = OpacitySupport::Unsupported;
        return can;
    }
    if (!isX11(facts.platform)) {
        // Offscreen and the like: nothing is composited there.
        if (facts.platform == QLatin1String("offscreen"))
            can.opacity = OpacitySupport::NoCompositor;
        return can;
    }
    can.minCoordinate = std::numeric_limits<std::int16_t>::min();
    can.maxCoordinate = std::numeric_limits<std::int16_t>::max();
    // Without a window manager nothing overlaps the board by choice and there
    // is one workspace; with one, it says what it does.
    if (facts.windowManager) {
        can.staysOnTop = facts.supportsAbove;
        can.allWorkspaces = facts.supportsAllWorkspaces;
    }
    if (!facts.compositor)
        can.opacity = OpacitySupport::NoCompositor;
    // Under XWayland the compositor always owns the selection. The X bridges
    // of full desktops honour opacity and say they keep windows above; the
    // minimal ones of tiling and reference compositors do neither.
    else if (facts.xwayland && !facts.supportsAbove)
        can.opacity = OpacitySupport::Unsupported;
    return can;
}

WindowAbilities currentWindowAbilities()
{
    return windowAbilities(sessionFacts());
}

int heldWindowCoordinate(qint64 stored)
{
    SessionFacts facts;
    facts.platform = QGuiApplication::platformName();
    const WindowAbilities can = windowAbilities(facts);
    return int(std::clamp<qint64>(stored, can.minCoordinate, can.maxCoordinate));
}

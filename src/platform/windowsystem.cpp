/*
 * Talks to the X server through the XCB connection Qt already holds, to see where the board's
 * window really is, to steer window-manager state (iconic start, maximised and full screen,
 * workspaces, Motif frame) and to learn what the session offers. Each public function first
 * fetches that connection and checks for a native window, and returns or does nothing when either
 * is missing. Functions that send requests flush before they return, so the window manager sees
 * them at once. sessionFacts gathers what windowAbilities in windowplatform.cpp decides on. Built
 * without XCB, the same functions do nothing, report Qt's own geometry, or answer from the
 * platform name alone.
 */
#include "windowsystem.h"

#include "windowplatform.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWindow>

namespace {

// Long enough for any window manager that honours a move to have done it,
// short enough to pass for the start of a drag.
constexpr int kMoveAnswerMs = 250;
// 2 ms between asks, so the 250 ms wait asks the server at most about 125 times, plus each round
// trip.
constexpr int kMovePollUs = 2000;

// The same prefix test that windowplatform.cpp uses to decide the platform is Wayland.
bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// What Qt knows of a window, where the window system has nothing better.
ReportedGeometry qtGeometry(const QWindow *window)
{
    ReportedGeometry out;
    // A null window gives an empty size and no place.
    if (!window)
        return out;
    out.size = window->size();
    // On Wayland the place stays empty, since no client can know it there.
    if (!onWayland())
        out.topLeft = window->position();
    return out;
}

} // namespace

// Window-manager hints that Qt leaves stale; only X11 has them.
#if ORVANE_HAVE_XCB
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// ICCCM 4.1.2.4: WM_HINTS is nine 32-bit values; the second flag bit says the
// third value, the initial state, is given (1 normal, 3 iconic).
constexpr std::uint32_t kStateHint = 1U << 1;
constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kIconicState = 3;
// The property is read in 32-bit units, so a length of nine asks for all of it.
constexpr std::uint32_t kHintsLength = 9;

// Null both before the application object exists and when Qt runs on another platform than X11, so
// every caller's null check covers both cases.
xcb_connection_t *x11Connection()
{
    const auto *x11
        = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// With only_if_exists 0 the server creates the atom when it is new, so XCB_ATOM_NONE comes back
// only when no reply arrives. Callers treat that as a reason to stop.
xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie
        = xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

// EWMH: the desktop number that means every desktop, and the source
// indication of a normal application in a client message.
constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;
constexpr std::uint32_t kSourceApplication = 1;
// The action word of a _NET_WM_STATE client message: take the states away, or add them.
constexpr std::uint32_t kStateRemove = 0;
constexpr std::uint32_t kStateAdd = 1;

// A request to the window manager about a window (EWMH client messages).
void sendToRoot(xcb_connection_t *connection, xcb_window_t root, xcb_window_t window,
    xcb_atom_t type, std::array<std::uint32_t, 4> data)
{
    // Zero-initialised, so the fields and data words that go unset are sent as zeros.
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy(data.begin(), data.end(), message.data.data32);
    // Sent to the root with both substructure masks, the way EWMH has clients address the window
    // manager; the window the request is about travels inside the message.
    xcb_send_event(connection, 0, root,
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char *>(&message));
}

// The Motif hints: flags, functions, decorations, input mode, status.
constexpr std::uint32_t kMotifLength = 5;
constexpr std::uint32_t kMotifFunctions = 1U << 0;
constexpr std::uint32_t kMotifDecorations = 1U << 1;
constexpr std::uint32_t kFunctionMove = 1U << 2;
constexpr std::uint32_t kFunctionClose = 1U << 5;
constexpr std::uint32_t kDecorAll = 1U << 0;
constexpr std::uint32_t kDecorBorder = 1U << 1;
constexpr std::uint32_t kDecorResizeHandle = 1U << 2;
constexpr std::uint32_t kDecorTitle = 1U << 3;
constexpr std::uint32_t kDecorMinimize = 1U << 5;
constexpr std::uint32_t kDecorMaximize = 1U << 6;

} // namespace

void clearIconicStart(QWindow *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window || !window->handle())
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    // Reads WM_HINTS and rewrites it only when all nine values came back, the state flag is set
    // and the initial state is iconic; in any other case the property stays as it was.
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, kHintsLength);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return;
    std::uint32_t hints[kHintsLength] = {};
    // A shorter property, or one of another format, is left untouched rather than padded out and
    // written back.
    const bool complete = reply->format == 32 && reply->value_len == kHintsLength;
    if (complete)
        std::memcpy(hints, xcb_get_property_value(reply), sizeof hints);
    std::free(reply);
    if (!complete || !(hints[0] & kStateHint) || hints[2] != kIconicState)
        return;
    // Only the initial state changes; the other eight values go back as they were read.
    hints[2] = kNormalState;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS,
        32, kHintsLength, hints);
    xcb_flush(connection);
}

void requestNormalState(QWindow *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window || !window->handle())
        return;
    // Uses the first screen's root as the place to send the requests.
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return;
    const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    // Two messages, since one _NET_WM_STATE message names at most two states: full screen goes
    // alone, with NONE in the second slot, and the two maximised states travel together.
    const xcb_atom_t pairs[2][2] = {
        {atom(connection, "_NET_WM_STATE_FULLSCREEN"), XCB_ATOM_NONE},
        {atom(connection, "_NET_WM_STATE_MAXIMIZED_VERT"),
            atom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ")},
    };
    const auto id = static_cast<xcb_window_t>(window->winId());
    for (const auto &pair : pairs)
        sendToRoot(connection, screen->root, id, state,
            {kStateRemove, pair[0], pair[1], kSourceApplication});
    xcb_flush(connection);
}

std::optional<QRect> windowRectOnScreen(QWindow *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window || !window->handle() || !window->isVisible())
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window->winId());
    // Geometry gives the size and the root; the translation then gives the window's origin on that
    // root, both in device pixels.
    xcb_get_geometry_reply_t *size
        = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    if (!size)
        return std::nullopt;
    xcb_translate_coordinates_reply_t *place = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, size->root, 0, 0), nullptr);
    std::optional<QRect> rect;
    if (place) {
        // A ratio of zero or less counts as 1. Example: ratio 2, origin (200, 100) and size 800 by
        // 600 give QRect(100, 50, 400, 300).
        const qreal ratio = window->devicePixelRatio() > 0 ? window->devicePixelRatio() : 1;
        rect = QRectF(
            place->dst_x / ratio, place->dst_y / ratio, size->width / ratio, size->height / ratio)
                   .toRect();
    }
    // Both replies are freed on every path; a missing translation leaves the result empty.
    std::free(place);
    std::free(size);
    return rect;
}

void limitFrameToCloseBox(QWindow *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window || !window->handle())
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t motif = atom(connection, "_MOTIF_WM_HINTS");
    if (motif == XCB_ATOM_NONE)
        return;
    // Starts from zeros when the window has no Motif hints yet or they are malformed, so only the
    // bits set below take effect.
    std::uint32_t hints[kMotifLength] = {};
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, motif, motif, 0, kMotifLength), nullptr);
    if (reply && reply->format == 32 && reply->value_len == kMotifLength)
        std::memcpy(hints, xcb_get_property_value(reply), sizeof hints);
    std::free(reply);
    // Declares that both the functions and the decorations words are given.
    hints[0] |= kMotifFunctions | kMotifDecorations;
    // Functions are replaced outright, leaving only move and close (0x24).
    hints[1] = kFunctionMove | kFunctionClose;
    // Decoration bits not named here are kept. Example: 0x01 (all decorations) becomes (0x01 &
    // ~0x65) | 0x0A = 0x0A, border and title only. The input-mode and status words go back
    // unchanged.
    hints[2] = (hints[2] & ~(kDecorAll | kDecorResizeHandle | kDecorMinimize | kDecorMaximize))
        | kDecorBorder | kDecorTitle;
    xcb_change_property(
        connection, XCB_PROP_MODE_REPLACE, id, motif, motif, 32, kMotifLength, hints);
    xcb_flush(connection);
}

namespace {

// More states than any window manager sets at once.
constexpr std::uint32_t kMaxStates = 64;

xcb_window_t rootOf(xcb_connection_t *connection, xcb_window_t window)
{
    // XCB_WINDOW_NONE when the server gives no reply.
    xcb_get_geometry_reply_t *reply
        = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    const xcb_window_t root = reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
    std::free(reply);
    return root;
}

// A property that holds one 32-bit value of the type.
std::optional<std::uint32_t> oneValue(
    xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    // Asks for a single 32-bit unit. A missing property, or one of another type or format, gives
    // an empty result; of a longer property only the first value is read.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, 1), nullptr);
    std::optional<std::uint32_t> value;
    if (reply && reply->format == 32 && reply->value_len == 1)
        value = *static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
    std::free(reply);
    return value;
}

// EWMH: a compliant window manager names its check window on the root.
bool windowManagerRuns(xcb_connection_t *connection, xcb_window_t root)
{
    // Only checks that the root names a check window; that window's own property is not read.
    return oneValue(connection, root, atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW)
        .has_value();
}

// Adds or takes one state in a window's own _NET_WM_STATE, keeping the rest;
// Qt merges its states into it when it maps the window.
void putState(
    xcb_connection_t *connection, xcb_window_t window, xcb_atom_t state, xcb_atom_t one, bool on)
{
    // Reads up to 64 states. erase removes every copy of the one state and it is appended once
    // when on, so the list never holds it twice.
    std::vector<xcb_atom_t> states;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection,
        xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, kMaxStates), nullptr);
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        states.assign(values, values + reply->value_len);
    }
    std::free(reply);
    std::erase(states, one);
    if (on)
        states.push_back(one);
    // An empty list deletes the property rather than writing one of length zero. Nothing is
    // flushed here; the caller flushes.
    if (states.empty())
        xcb_delete_property(connection, window, state);
    else
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
            std::uint32_t(states.size()), states.data());
}

// ICCCM 4.1.4: a window manager withdraws a hidden window by taking its
// WM_STATE away (or setting it to Withdrawn), and EWMH window managers erase
// the window's _NET_WM_DESKTOP and _NET_WM_STATE as they do so. A busy window
// manager may get to that only after the window was asked to show again, and
// would erase what was written for that show: wait for it, a bounded time.
constexpr std::uint32_t kWithdrawnState = 0;
// With 5 ms between asks, the 5 s bound comes to about a thousand asks, and the calling thread is
// blocked for all of them.
constexpr auto kWithdrawWait = std::chrono::seconds(5);
constexpr auto kWithdrawPoll = std::chrono::milliseconds(5);

void waitUntilWithdrawn(xcb_connection_t *connection, xcb_window_t window)
{
    const xcb_atom_t wmState = atom(connection, "WM_STATE");
    if (wmState == XCB_ATOM_NONE)
        return;
    const auto deadline = std::chrono::steady_clock::now() + kWithdrawWait;
    for (;;) {
        // Stops as soon as WM_STATE is gone, reads Withdrawn or the deadline has passed, so a
        // window that never had the property costs a single ask.
        const std::optional<std::uint32_t> state = oneValue(connection, window, wmState, wmState);
        if (!state || *state == kWithdrawnState || std::chrono::steady_clock::now() >= deadline)
            return;
        std::this_thread::sleep_for(kWithdrawPoll);
    }
}

} // namespace

void setOnAllWorkspaces(QWindow *window, bool on)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window || !window->handle())
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = rootOf(connection, id);
    if (root == XCB_WINDOW_NONE)
        return;
    const xcb_atom_t desktop = atom(connection, "_NET_WM_DESKTOP");
    const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    const xcb_atom_t sticky = atom(connection, "_NET_WM_STATE_STICKY");
    if (desktop == XCB_ATOM_NONE || state == XCB_ATOM_NONE || sticky == XCB_ATOM_NONE)
        return;
    // When on, the target is every desktop (0xFFFFFFFF); when off, it is the root's current
    // desktop, or empty when the root names none.
    const std::optional<std::uint32_t> target = on
        ? std::optional(kAllDesktops)
        : oneValue(connection, root, atom(connection, "_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL);
    // Once a shown window is managed, its window manager owns both properties
    // and takes requests only; a show is what asks for the mapping.
    const bool shown = window->isVisible();
    // Without a known desktop, only the sticky state is asked for.
    if (shown) {
        if (target)
            sendToRoot(connection, root, id, desktop, {*target, kSourceApplication, 0, 0});
        sendToRoot(connection, root, id, state,
            {on ? kStateAdd : kStateRemove, sticky, XCB_ATOM_NONE, kSourceApplication});
    }
    // Before that the properties are what a window manager reads as it maps
    // the window, and without one they are all there is to see.
    const bool managed = windowManagerRuns(connection, root);
    // A hidden window under a window manager waits for its withdrawal first, so the erasure that
    // comes with it cannot wipe what is written next.
    if (!shown && managed)
        waitUntilWithdrawn(connection, id);
    // Also runs for a shown window without a window manager: nobody takes the requests sent above,
    // so the properties are written directly. An empty target deletes _NET_WM_DESKTOP.
    if (!shown || !managed) {
        if (target)
            xcb_change_property(
                connection, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32, 1, &*target);
        else
            xcb_delete_property(connection, id, desktop);
        putState(connection, id, state, sticky, on);
    }
    xcb_flush(connection);
}

bool compositorRunning()
{
    // The offscreen platform never composites; without an X connection the platform is another
    // one, and those composite.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return false;
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return true;
    char *host = nullptr;
    int display = 0;
    int screen = 0;
    // Passing nullptr parses $DISPLAY; when that fails, screen 0 is assumed. Example: ":1.0" gives
    // screen 0 and so the selection _NET_WM_CM_S0.
    if (!xcb_parse_display(nullptr, &host, &display, &screen))
        screen = 0;
    // xcb_parse_display allocates the host name, so it is freed even though only the screen number
    // is used.
    std::free(host);
    const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
    const xcb_atom_t selection = atom(connection, name.c_str());
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t *reply = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    // A compositor runs exactly when some window owns the selection.
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
}

namespace {

bool hasExtension(xcb_connection_t *connection, const char *name)
{
    xcb_query_extension_reply_t *reply = xcb_query_extension_reply(connection,
        xcb_query_extension(connection, std::uint16_t(std::strlen(name)), name), nullptr);
    // Answers from the server's present flag; no reply counts as absent.
    const bool present = reply && reply->present;
    std::free(reply);
    return present;
}

std::vector<xcb_atom_t> supportedAtoms(xcb_connection_t *connection, xcb_window_t root)
{
    // The window manager's list is long; ask for all of it.
    constexpr std::uint32_t kMaxSupported = 1024;
    std::vector<xcb_atom_t> atoms;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection,
        xcb_get_property(connection, 0, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0,
            kMaxSupported),
        nullptr);
    // Empty when no window manager set the list, so each listed() check in sessionFacts then comes
    // out false.
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        atoms.assign(values, values + reply->value_len);
    }
    std::free(reply);
    return atoms;
}

// Where a window's top-left is on its root: through the server, not Qt.
std::optional<QPoint> serverPlace(xcb_connection_t *connection, xcb_window_t window)
{
    // The translated origin is in the server's own pixels, with no devicePixelRatio applied.
    const xcb_window_t root = rootOf(connection, window);
    if (root == XCB_WINDOW_NONE)
        return std::nullopt;
    xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr);
    std::optional<QPoint> place;
    if (reply)
        place = QPoint(reply->dst_x, reply->dst_y);
    std::free(reply);
    return place;
}

} // namespace

bool x11DisplayReachable()
{
    // An unset or empty DISPLAY gives false without trying to connect.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    // A connection of its own, opened and closed here, since this runs before the application
    // object exists.
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool reachable = connection && !xcb_connection_has_error(connection);
    // A failed xcb_connect still returns an object that carries the error, and it must be
    // disconnected as well.
    if (connection)
        xcb_disconnect(connection);
    return reachable;
}

SessionFacts sessionFacts()
{
    SessionFacts facts;
    facts.platform = QGuiApplication::platformName();
    xcb_connection_t *connection = x11Connection();
    // Without an X connection only the platform is filled in and every other fact stays false.
    if (!connection)
        return facts;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return facts;
    facts.windowManager = windowManagerRuns(connection, screen->root);
    // The extension or any screen named XWAYLAND marks the server as XWayland.
    facts.xwayland = hasExtension(connection, "XWAYLAND");
    // Before the extension (Xwayland 23), only the names of its outputs tell.
    for (const QScreen *s : QGuiApplication::screens())
        facts.xwayland = facts.xwayland || s->name().startsWith(QLatin1String("XWAYLAND"));
    // Asks the server again on each call rather than reusing a result.
    facts.compositor = compositorRunning();
    const std::vector<xcb_atom_t> supported = supportedAtoms(connection, screen->root);
    // Interns each name and searches the window manager's list for the atom.
    const auto listed = [&](const char *name) {
        return std::find(supported.begin(), supported.end(), atom(connection, name))
            != supported.end();
    };
    facts.supportsAbove = listed("_NET_WM_STATE_ABOVE");
    // Either puts a window on every workspace (openbox knows only the second).
    facts.supportsAllWorkspaces = listed("_NET_WM_STATE_STICKY") || listed("_NET_WM_DESKTOP");
    return facts;
}

ReportedGeometry reportedGeometry(const QWindow *window)
{
    xcb_connection_t *connection = x11Connection();
    // Falls back to Qt's record when there is no X connection or no native window yet.
    if (!connection || !window || !window->handle())
        return qtGeometry(window);
    ReportedGeometry out;
    out.size = window->size();
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_get_geometry_reply_t *reply
        = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    // The server's size replaces Qt's only when the server answers.
    if (reply)
        out.size = QSize(reply->width, reply->height);
    std::free(reply);
    // The place is empty when the server gives no root or no translation.
    out.topLeft = serverPlace(connection, id);
    return out;
}

bool windowFollowedMove(QWindow *window, QPoint target)
{
    xcb_connection_t *connection = x11Connection();
    // No native window means no move could have happened.
    if (!window || !window->handle())
        return false;
    // Without X, every platform but Wayland is taken to have followed the move, since Wayland
    // shows no client its place.
    if (!connection)
        return !onWayland();
    // Flushes first, so the move request reaches the server before the polling starts.
    xcb_flush(connection);
    const auto id = static_cast<xcb_window_t>(window->winId());
    const QDeadlineTimer deadline(kMoveAnswerMs);
    // The loop asks at least once, even when the deadline has already passed. An empty place never
    // equals the target, so it counts as not followed.
    do {
        const std::optional<QPoint> place = serverPlace(connection, id);
        if (place == target)
            return true;
        QThread::usleep(kMovePollUs);
    } while (!deadline.hasExpired());
    return false;
}

#else

void clearIconicStart(QWindow *)
{ }
void requestNormalState(QWindow *)
{ }
// Without XCB there is no server to ask, so the rectangle is always empty.
std::optional<QRect> windowRectOnScreen(QWindow *)
{
    return std::nullopt;
}
void limitFrameToCloseBox(QWindow *)
{ }

void setOnAllWorkspaces(QWindow *, bool)
{ }

// Without XCB only the offscreen platform lacks a compositor.
bool compositorRunning()
{
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

bool x11DisplayReachable()
{
    return false;
}

// Only the platform and the compositor are filled in; the X11 facts stay false.
SessionFacts sessionFacts()
{
    SessionFacts facts;
    facts.platform = QGuiApplication::platformName();
    facts.compositor = compositorRunning();
    return facts;
}

ReportedGeometry reportedGeometry(const QWindow *window)
{
    return qtGeometry(window);
}

// Trusts any platform other than Wayland to have moved a non-null window.
bool windowFollowedMove(QWindow *window, QPoint)
{
    return window && !onWayland();
}

#endif

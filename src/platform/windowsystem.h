#pragma once

#include <QRect>

#include <optional>

class QWindow;

// Makes the next map of a hidden window show it normally. Under X11 a window
// once minimised keeps asking to start iconic (its WM_HINTS say so) after the
// user restored it, so hiding and showing it again would minimise it anew.
// Elsewhere this does nothing.
void clearIconicStart(QWindow *window);

// Asks the window manager to take a shown window out of full screen and out
// of maximised, whatever Qt believes it asked for before. Under X11 Qt may
// have asked for both and heard only of one, and then leaves the other set.
// Elsewhere this does nothing.
void requestNormalState(QWindow *window);

// Where a shown window lies on the screen as the window system has it, in
// Qt's logical pixels. Under X11 this asks the server: Qt's own record can be
// stale after a window manager minimised and restored the window. Empty
// elsewhere, or when the server does not answer.
std::optional<QRect> windowRectOnScreen(QWindow *window);

// Narrows a window's Motif frame hints to moving and closing: no resizing,
// minimising or maximising, and no sizing handles. What else the hints hold
// (the input mode of a modal window) is kept. A window manager reads them as
// it maps the window, so call it just before each show, once the native
// window exists. Elsewhere than under X11 this does nothing.
void limitFrameToCloseBox(QWindow *window);

// Keeps a window on every workspace (sticky) or on the current one only.
// Under X11, for a hidden window (and for any without a window manager) it
// sets the window's _NET_WM_DESKTOP (all desktops; when turned off the
// current one, or none without a window manager) and the sticky state in its
// _NET_WM_STATE, which Qt keeps as it shows the window; for a shown window it
// asks the window manager for both. The window manager drops them when the
// window is hidden (of a window it has not yet finished withdrawing, this
// waits until it has, a few seconds at most), so call it for each show: best
// just before it (the window manager then maps the window where it belongs at
// once), or just after, and on a change. Needs the native window
// (QWindow::create()). Elsewhere this does nothing.
void setOnAllWorkspaces(QWindow *window, bool on);

// Whether a compositor runs, so that a window's opacity takes effect. Under
// X11 that is an owner of the screen's _NET_WM_CM_Sn selection; on the
// offscreen platform false (nothing is ever composited there); elsewhere
// true (the other platforms always composite).
bool compositorRunning();

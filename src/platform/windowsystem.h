#pragma once

class QWindow;

// Whether a window may place itself on the screen. Under X11 (and offscreen)
// it may; where it may not (Wayland), moving it takes the compositor's move.
bool windowsPlaceThemselves();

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

// Narrows a shown window's Motif frame hints to moving and closing: no
// resizing, minimising or maximising, and no sizing handles. What else the
// hints hold (the input mode of a modal window) is kept. Elsewhere than under
// X11 this does nothing.
void limitFrameToCloseBox(QWindow *window);

// Keeps a window on every workspace (sticky) or on the current one only.
// Called after each show as well as on a change: under X11 it sets the
// window's _NET_WM_DESKTOP to all desktops and asks the window manager for
// the sticky state. Elsewhere this does nothing.
void setOnAllWorkspaces(QWindow *window, bool on);

// Whether a compositor runs, so that a window's opacity takes effect. Under
// X11 that is an owner of the screen's _NET_WM_CM_Sn selection; elsewhere
// true (the other platforms always composite).
bool compositorRunning();

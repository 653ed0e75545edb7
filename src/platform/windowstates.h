#pragma once

#include <Qt>

// The state the board takes for full screen, from the state it has: maximised as well
// as full screen. Maximised is the state the rest of the board asks about, and full
// screen makes the window manager give it the whole screen, panels included, as a
// borderless maximised top-most window has on the desktop it was made for.
Qt::WindowStates fullScreenState(Qt::WindowStates current);

// Whether the board covers the screen; full screen counts as maximised.
bool isMaximizedState(Qt::WindowStates state);

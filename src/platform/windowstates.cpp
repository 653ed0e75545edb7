/*
 * Builds and reads the board's full-screen state, which always carries maximised along with full
 * screen.
 */
#include "windowstates.h"

Qt::WindowStates fullScreenState(Qt::WindowStates current)
{
    return (current & ~Qt::WindowMinimized) | Qt::WindowMaximized | Qt::WindowFullScreen;
}

bool isMaximizedState(Qt::WindowStates state)
{
    return state & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

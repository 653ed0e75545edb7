#pragma once

#include "platform/desktopid.h"

// Names the application after its desktop entry and gives every window the
// board's icon, so task bars and docks group and draw it as the installed program.
// Call once after the application object is made, before any window is shown.
void installAppIdentity();

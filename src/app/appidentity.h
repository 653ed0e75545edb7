#pragma once

#include <QString>

// The reverse-DNS id of the desktop entry, the AppStream component and the
// theme icon; one CMake variable gives it to the code and the packaging files.
inline constexpr const char *kDesktopId = ORVANE_APP_ID;

// Names the application after its desktop entry and gives every window the
// board's icon, so task bars and docks group and draw it as the installed program.
// Call once after the application object is made, before any window is shown.
void installAppIdentity();

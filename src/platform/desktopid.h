#pragma once

// The reverse-DNS id of the desktop entry, the AppStream component and the
// theme icon; one CMake variable gives it to the code and the packaging files.
inline constexpr const char *kDesktopId = ORVANE_APP_ID;

/*
 * Reads the desktop section's switches as booleans, any nonzero value meaning on, and keeps the
 * stored opacity within kMinOpacity to kMaxOpacity.
 */
#include "desktopsettings.h"

#include "settings/settingsgroup.h"

#include <algorithm>

int boundedOpacity(int stored)
{
    // An out-of-range value snaps to the nearer end.
    return std::clamp(stored, kMinOpacity, kMaxOpacity);
}

DesktopSettings readDesktopSettings(const IniFile &ini)
{
    const ConstSettingsGroup desktop(ini, kDesktopSection);
    DesktopSettings s;
    s.notice = desktop.read(desktopkey::notice) != 0;
    s.noticeFlash = desktop.read(desktopkey::noticeFlash) != 0;
    s.allWorkspaces = desktop.read(desktopkey::allWorkspaces) != 0;
    s.opacity = boundedOpacity(desktop.read(desktopkey::opacity));
    return s;
}

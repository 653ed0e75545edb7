#include "desktopsettings.h"

#include "settings/inifile.h"

#include <algorithm>

namespace {

int readKey(const IniFile &ini, const DesktopKey &key)
{
    return ini.readInteger(kDesktopSection, QString::fromLatin1(key.name), key.def);
}

} // namespace

int boundedOpacity(int stored)
{
    return std::clamp(stored, kMinOpacity, kMaxOpacity);
}

DesktopSettings readDesktopSettings(const IniFile &ini)
{
    DesktopSettings s;
    s.notice = readKey(ini, kNoticeKey) != 0;
    s.noticeFlash = readKey(ini, kNoticeFlashKey) != 0;
    s.allWorkspaces = readKey(ini, kAllWorkspacesKey) != 0;
    s.opacity = boundedOpacity(readKey(ini, kOpacityKey));
    return s;
}

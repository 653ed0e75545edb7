#pragma once

class IniFile;

// The desktop choices of the 更多 page, kept in section Desktop (settingsschema.h);
// every default keeps the board as it was.
inline constexpr int kMinOpacity = 20;
inline constexpr int kMaxOpacity = 100;

struct DesktopSettings
{
    bool notice = false;
    bool noticeFlash = false;
    bool allWorkspaces = false;
    int opacity = kMaxOpacity; // within kMinOpacity..kMaxOpacity
};

// As stored; an opacity outside the range is held to it, so no file can make
// the board invisible.
DesktopSettings readDesktopSettings(const IniFile &ini);

int boundedOpacity(int stored);

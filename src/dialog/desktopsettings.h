#pragma once

#include <QString>

class IniFile;

// The desktop choices of the 更多 page. They live in a section of their own,
// which the other platform's board does not read; a file that never had them
// set keeps no such section, and every default keeps the board as it was.
inline const QString kDesktopSection = QStringLiteral("Desktop");

struct DesktopKey
{
    const char *name;
    int def;
};
inline constexpr DesktopKey kNoticeKey {"Notice", 0}; // a notification at the target
inline constexpr DesktopKey kNoticeFlashKey {"NoticeFlash", 0}; // and the count flashes
inline constexpr DesktopKey kAllWorkspacesKey {"AllWorkspaces", 0};
inline constexpr DesktopKey kOpacityKey {"Opacity", 100}; // percent
inline constexpr DesktopKey kAutostartKey {"Autostart", 0};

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

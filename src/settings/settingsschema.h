#pragma once

#include "platform/datetime.h"

#include <QString>

// Every key of the settings file with its default and the type it is read as.
// Lookups fold ASCII case in section and key names; the spellings here are the
// ones written, and stored files rely on them (ShowNRY, backjpg, ...). Read and
// write a row through a SettingsGroup bound to its section.

// The board's own keys ("System" names the same section: lookups fold case).
inline const QString kSystemSection = QStringLiteral("SYSTEM");
// The desktop's choices, which the other platform's board does not read.
inline const QString kDesktopSection = QStringLiteral("Desktop");
// The school year: events, a calendar to follow, lines of the day. The other
// platform's board does not read it either.
inline const QString kScheduleSection = QStringLiteral("Schedule");

enum class KeyWrite {
    Always,
    // Not written while it holds its default and the file does not hold it,
    // so a file that never used it stays as the other platform's board wrote it.
    OnceChanged,
};

template<typename T> struct SettingsKey
{
    const char *name = nullptr;
    T def {};
    KeyWrite write = KeyWrite::Always;
};
using BoolKey = SettingsKey<bool>;
using IntKey = SettingsKey<int>;
using TextKey = SettingsKey<const char *>; // default in UTF-8

// A date-time whose default is counted, in days, from the moment it is read.
struct DateTimeKey
{
    const char *name = nullptr;
    DateTime daysFromNow = 0;
};

// One of a numbered list's keys: prefix, the number from 1, suffix
// ("Event3Name"); schedulesettings.h reads and writes the lists.
struct NumberedKey
{
    const char *prefix = nullptr;
    const char *suffix = "";
};

// A key whose default is whatever its reader holds until then.
struct KeyName
{
    const char *name = nullptr;
};

namespace systemkey {
inline constexpr BoolKey showMode {"ShowMode", true}; // full screen, else the user rectangle
// The user rectangle (userrect.h reads it).
inline constexpr IntKey width {"Width", 800};
inline constexpr IntKey height {"Height", 600};
inline constexpr IntKey left {"Left", 0};
inline constexpr IntKey top {"Top", 0};
// The same keys as the layout save of adjust mode spells them when it adds them.
inline constexpr KeyName layoutLeft {"left"};
inline constexpr KeyName layoutTop {"Top"};
inline constexpr KeyName layoutWidth {"width"};
inline constexpr KeyName layoutHeight {"Height"};
inline constexpr TextKey caption1 {"Caption1", ""};
inline constexpr TextKey caption2 {"Caption2", ""};
inline constexpr BoolKey center1 {"Center1", true};
inline constexpr BoolKey center2 {"Center2", true};
inline constexpr TextKey backjpg {"backjpg", ""}; // relative: beside the settings file
inline constexpr IntKey colorBack {"color_back", 0};
inline constexpr DateTimeKey dateTime {"DateTime", 10}; // the target; ten days ahead
inline constexpr BoolKey showNyr {"ShowNRY", true};
inline constexpr BoolKey showSfm {"ShowSFM", true};
inline constexpr BoolKey showWeek {"ShowWeek", true};
// The tick's patterns.
inline constexpr TextKey cbbNyr {"cbb_nyr", "yyyy-mm-dd"};
inline constexpr TextKey cbbSfm {"cbb_sfm", "hh:nn:ss"};
inline constexpr IntKey cbbDiff {"cbb_diff", 0};
inline constexpr IntKey cbbWeek {"cbb_week", 0};
// The clock's colours; the two centre colours are the dialog's alone.
inline constexpr IntKey colorClockHour {"color_ClockHour", 0x800080};
inline constexpr IntKey colorClockMin {"color_ClockMin", 0};
inline constexpr IntKey colorClockSec {"color_ClockSec", 0};
inline constexpr IntKey colorClockMajorTicks {"color_ClockMajorTicks", 0};
inline constexpr IntKey colorClockCenter {"color_ClockCenter", 0};
inline constexpr IntKey colorClockCenter1 {"color_ClockCenter1", 0};
inline constexpr BoolKey showClock {"ShowClock", true};
} // namespace systemkey

namespace desktopkey {
inline constexpr IntKey notice {"Notice", 0, KeyWrite::OnceChanged}; // a notification at the target
inline constexpr IntKey noticeFlash {
    "NoticeFlash", 0, KeyWrite::OnceChanged}; // and the count flashes
inline constexpr IntKey allWorkspaces {"AllWorkspaces", 0, KeyWrite::OnceChanged};
inline constexpr IntKey opacity {"Opacity", 100, KeyWrite::OnceChanged}; // percent
inline constexpr IntKey autostart {"Autostart", 0, KeyWrite::OnceChanged};
// The board size the layout was made for; 0: positions are the board's own.
inline constexpr IntKey designWidth {"DesignWidth", 0, KeyWrite::OnceChanged};
inline constexpr IntKey designHeight {"DesignHeight", 0, KeyWrite::OnceChanged};
} // namespace desktopkey

namespace schedulekey {
// The event list: Count events, each a local date-time ("2027-06-07T09:00:00"),
// a name and a repeat (RepeatFrequency: 0 none, daily, weekly, monthly, 4 yearly).
inline constexpr IntKey count {"Count", 0, KeyWrite::OnceChanged};
inline constexpr NumberedKey eventTime {"Event", "Time"};
inline constexpr NumberedKey eventName {"Event", "Name"};
inline constexpr NumberedKey eventRepeat {"Event", "Repeat"};
// A passed occurrence counts until the end of its day (else the next takes over at once).
inline constexpr IntKey holdToDayEnd {"HoldToDayEnd", 1, KeyWrite::OnceChanged};
inline constexpr IntKey titleLine {
    "TitleLine", 1, KeyWrite::OnceChanged}; // the event's name: 1 or 2
inline constexpr IntKey rotateSeconds {"Rotate", 0, KeyWrite::OnceChanged}; // 0: no rotation
// An iCalendar file (relative: beside the settings file) or an http(s)/webcal address.
inline constexpr TextKey calendar {"Calendar", "", KeyWrite::OnceChanged};
// The day-only count counts today as the school's wall does.
inline constexpr IntKey countToday {"CountToday", 0, KeyWrite::OnceChanged};
// Lines of the day: LineCount lines Line1..., shown in title LinesTitle (0: not
// shown), one a day, or a new one every LinesMinutes minutes.
inline constexpr IntKey lineCount {"LineCount", 0, KeyWrite::OnceChanged};
inline constexpr NumberedKey line {"Line"};
inline constexpr IntKey linesTitle {"LinesTitle", 0, KeyWrite::OnceChanged};
inline constexpr IntKey linesMinutes {"LinesMinutes", 0, KeyWrite::OnceChanged};
} // namespace schedulekey

// Each label's section: its font, then its text effects.
namespace labelkey {
inline constexpr TextKey fontName {"FontName", "宋体"};
inline constexpr IntKey fontSize {"FontSize", 48};
inline constexpr IntKey fontColor {"FontColor", 0};
inline constexpr TextKey fontStyle {"FontStyle", "[]"};

inline constexpr KeyName alpha {"Alpha"};
inline constexpr KeyName blur {"Blur"};
inline constexpr KeyName noise {"Noise"};
inline constexpr KeyName spray {"Spray"};
inline constexpr KeyName angle {"Angle"};
inline constexpr KeyName outline {"Outline"};
inline constexpr KeyName horzMirror {"HorzMirror"};
inline constexpr KeyName vertMirror {"VertMirror"};
inline constexpr KeyName shadow {"Shadow"};
inline constexpr KeyName shadowAlpha {"ShadowAlpha"};
inline constexpr KeyName shadowBlur {"ShadowBlur"};
inline constexpr KeyName shadowColor {"ShadowColor"};
inline constexpr KeyName shadowOffsetX {"ShadowOffsetX"};
inline constexpr KeyName shadowOffsetY {"ShadowOffsetY"};
inline constexpr KeyName gradual {"Gradual"};
inline constexpr KeyName gradualStartColor {"GradualStartColor"};
inline constexpr KeyName gradualEndColor {"GradualEndColor"};
inline constexpr KeyName gradualStyle {"GradualStyle"};
inline constexpr KeyName texture {"Texture"};
inline constexpr KeyName textureMode {"TextureMode"};
} // namespace labelkey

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
} // namespace desktopkey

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

#pragma once

#include "platform/datetime.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>

class ConstSettingsGroup;

// The rules of the once-a-second update of the board's time texts.

// The parts of a time difference: days unbounded, the rest within a day.
struct DiffParts
{
    qint64 days = 0, hours = 0, minutes = 0, seconds = 0;
    bool operator==(const DiffParts &) const = default;
};

// Whole seconds between now and the target, never negative: the truncated
// floating-point product 86400 * |now - target|, plus one while the target is
// still ahead, so a countdown never shows zero before the target. The UTC
// offsets in force at now and at the target (in seconds) take out a change of
// the clocks in between, so the count is of real elapsed time.
qint64 diffTotalSeconds(DateTime now, DateTime target, int nowUtcOffset, int targetUtcOffset);

DiffParts splitDiffSeconds(qint64 total);

// The text of difference format 0 to 8; nullopt for any other index, which
// leaves the label as it is.
std::optional<QString> diffText(int format, qint64 total);

// The difference format that shows days only ("d天").
inline constexpr int kDayOnlyFormat = 8;

// The count the board shows at a local instant for a target, in difference
// format `format`; nullopt as diffText. countToday makes the day-only format
// count by dates, today included (dayCountWithToday); the others are unchanged.
std::optional<QString> countText(
    int format, const LocalInstant &now, DateTime target, bool countToday);

// The target the board counts to: the stored one, else ten days from the
// whole second of `start`, as a stored one falls on a whole second: the count
// then turns at the tick's second, not between two ticks that a late timer
// brings to either side of the target's fraction (a number skipped or shown twice).
DateTime countTarget(const ConstSettingsGroup &system, UtcMs start);

// The weekday name of a style (0 Chinese, 1 English, 2 English short) for a
// day of the week (0 Sunday to 6 Saturday); nullopt for a style outside 0..2.
std::optional<QString> weekdayName(int style, int dayOfWeek);

// The calendar date of a decoded date-time.
QDate calendarDate(const CivilDateTime &value);

// Whether a tick at local time now redraws the date and weekday: when a redraw
// is pending, in the first two seconds after midnight, or when the date has
// moved on since the last redraw (a machine asleep over midnight misses those
// two seconds).
bool dateRedrawDue(bool refreshPending, const CivilDateTime &now, const QDate &lastRedrawDate);

// How long to wait after a tick at now: the next second boundary and a small
// margin, so a timer that fires a little early or late still lands in the
// second it is meant to show.
int nextTickDelay(UtcMs now);

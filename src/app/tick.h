#pragma once

#include "platform/datetime.h"

#include <QDate>
#include <QString>

#include <optional>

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

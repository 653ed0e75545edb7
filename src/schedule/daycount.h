#pragma once

#include "platform/datetime.h"

#include <QtGlobal>

// The day-only count as a school's wall counts it: by calendar dates, today
// counted as a whole day, so it turns over at midnight and not at the
// target's time of day. For a target on a later date it is the number of days
// from today up to the target's day (the target's day not counted): where the
// difference of date-times shows 248 days and some hours, this shows 249.
// On the target's day it is 0, before and after its time: the day has come.
// For a past target it is the days since the target's date, so the count
// runs 2, 1, 0, 1, 2 across the target without a jump.
qint64 dayCountWithToday(DateTime now, DateTime target);

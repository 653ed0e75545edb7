/*
 * Converts between Qt dates and times and libical's icaltimetype, with no zone set, so the results
 * are floating; an invalid time marks a date-only value.
 */
#include "icalsupport.h"

namespace ical {

icaltimetype wallTime(const QDate &date, const QTime &time)
{
    // Starting from the null time leaves the zone and the other fields cleared.
    icaltimetype t = icaltime_null_time();
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    if (time.isValid()) {
        t.hour = time.hour();
        t.minute = time.minute();
        t.second = time.second();
    } else {
        t.is_date = 1;
    }
    return t;
}

QDate dateOf(const icaltimetype &t)
{
    return {t.year, t.month, t.day};
}

QTime timeOf(const icaltimetype &t)
{
    return t.is_date ? QTime(0, 0) : QTime(t.hour, t.minute, t.second);
}

} // namespace ical

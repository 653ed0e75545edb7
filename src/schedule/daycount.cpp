/*
 * Compares only the calendar dates of the two instants, as Julian day numbers, and takes the
 * absolute difference, so past and future targets count alike.
 */
#include "daycount.h"

#include <QDate>

qint64 dayCountWithToday(DateTime now, DateTime target)
{
    const CivilDateTime n = decodeDateTime(now);
    const CivilDateTime t = decodeDateTime(target);
    const qint64 days
        = QDate(t.year, t.month, t.day).toJulianDay() - QDate(n.year, n.month, n.day).toJulianDay();
    return days < 0 ? -days : days;
}

/*
 * Converts calendar QDateTimes into instants and into another zone's wall time, sending every
 * non-UTC wall reading through utcFromWall. wallTimeIn skips the conversion when the value already
 * reads on the requested wall.
 */
#include "walltime.h"

#include "platform/datetime.h"

UtcMs instantOf(const QDateTime &value, const QTimeZone &floatingZone)
{
    switch (value.timeSpec()) {
    case Qt::UTC:
    case Qt::OffsetFromUTC:
        return value.toMSecsSinceEpoch();
    case Qt::TimeZone:
        return utcFromWall(value.date(), value.time(), value.timeZone());
    // Floating values (Qt::LocalTime and any other spec) are read in the zone the caller names,
    // not the system's.
    default:
        return utcFromWall(value.date(), value.time(), floatingZone);
    }
}

WallTime wallTimeIn(const QDateTime &value, const QTimeZone &zone, const QTimeZone &floatingZone)
{
    const bool sameWall = (value.timeSpec() == Qt::LocalTime && zone == floatingZone)
        || (value.timeSpec() == Qt::TimeZone && value.timeZone() == zone)
        || (value.timeSpec() == Qt::UTC && zone == QTimeZone::utc());
    if (sameWall)
        return {value.date(), value.time()};
    const QDateTime there = QDateTime::fromMSecsSinceEpoch(instantOf(value, floatingZone), zone);
    return {there.date(), there.time()};
}

/*
 * Builds the RRULE text of an event's repeat in a fixed order: FREQ, INTERVAL, COUNT, UNTIL,
 * BYDAY, BYMONTHDAY, BYMONTH. Each part is written only when set, and the parts are joined by
 * semicolons. The helpers format weekday codes, comma lists and the UNTIL value.
 */
#include "event.h"

#include "walltime.h"

#include <QStringList>

namespace {

QString weekdayCode(Qt::DayOfWeek day)
{
    static const char *const codes[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
    // Qt::Monday is 1, so day - 1 maps Monday to "MO" and Sunday (7) to "SU".
    return QString::fromLatin1(codes[day - 1]);
}

QString numbers(const QList<int> &values)
{
    QStringList parts;
    for (int v : values)
        parts << QString::number(v);
    return parts.join(QLatin1Char(','));
}

QString untilText(const ScheduleEvent &event, const QDateTime &until)
{
    if (event.allDay)
        return until.date().toString(QStringLiteral("yyyyMMdd"));
    // A floating until under a floating start stays floating, with no Z.
    if (event.start.timeSpec() == Qt::LocalTime && until.timeSpec() == Qt::LocalTime)
        return until.toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
    // Otherwise UNTIL goes out in UTC; a floating until is read in the start's own zone when it
    // has one, else in the system zone.
    const QTimeZone floating = event.start.timeSpec() == Qt::TimeZone ? event.start.timeZone()
                                                                      : QTimeZone::systemTimeZone();
    return QDateTime::fromMSecsSinceEpoch(instantOf(until, floating), Qt::UTC)
        .toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

} // namespace

QString rruleText(const ScheduleEvent &event)
{
    const Repeat &r = event.repeat;
    // Indexed by the enum's value; None (0) has empty text but returns just below.
    static const char *const frequencies[] = {"", "DAILY", "WEEKLY", "MONTHLY", "YEARLY"};
    if (r.frequency == RepeatFrequency::None)
        return {};
    QStringList parts {
        QStringLiteral("FREQ=") + QString::fromLatin1(frequencies[static_cast<int>(r.frequency)])};
    // An interval of 1 is iCalendar's default, so it is left out.
    if (r.interval > 1)
        parts << QStringLiteral("INTERVAL=%1").arg(r.interval);
    if (r.count > 0)
        parts << QStringLiteral("COUNT=%1").arg(r.count);
    if (r.until)
        parts << QStringLiteral("UNTIL=") + untilText(event, *r.until);
    if (!r.byDay.isEmpty()) {
        QStringList days;
        for (const WeekdayNum &d : r.byDay)
            days << (d.position != 0 ? QString::number(d.position) : QString())
                    + weekdayCode(d.day);
        parts << QStringLiteral("BYDAY=") + days.join(QLatin1Char(','));
    }
    if (!r.byMonthDay.isEmpty())
        parts << QStringLiteral("BYMONTHDAY=") + numbers(r.byMonthDay);
    if (!r.byMonth.isEmpty())
        parts << QStringLiteral("BYMONTH=") + numbers(r.byMonth);
    return parts.join(QLatin1Char(';'));
}

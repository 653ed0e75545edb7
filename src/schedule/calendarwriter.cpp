#include "calendarfile.h"

#include "icalsupport.h"
#include "walltime.h"

#include <QMap>
#include <QTimeZone>

namespace {

constexpr const char *kProductId = "-//Orvane//Orvane countdown board//ZH";

// A start or an excluded start in the form of the event's DTSTART.
icalproperty *withTime(icalproperty *p, const ScheduleEvent &event, const QDateTime &value,
    void (*set)(icalproperty *, icaltimetype))
{
    // A floating time among zoned ones is read where the list was made.
    const QTimeZone local = QTimeZone::systemTimeZone();
    if (event.allDay) {
        set(p, ical::wallTime(value.date()));
        return p;
    }
    switch (event.start.timeSpec()) {
    case Qt::OffsetFromUTC: // a fixed offset has no TZID: the instant in UTC
    case Qt::UTC: {
        const QDateTime utc = QDateTime::fromMSecsSinceEpoch(instantOf(value, local), Qt::UTC);
        icaltimetype t = ical::wallTime(utc.date(), utc.time());
        t.zone = icaltimezone_get_utc_timezone();
        set(p, t);
        break;
    }
    case Qt::TimeZone: {
        const WallTime wall = wallTimeIn(value, event.start.timeZone(), local);
        set(p, ical::wallTime(wall.date, wall.time));
        icalproperty_add_parameter(p, icalparameter_new_tzid(event.start.timeZone().id()));
        break;
    }
    default: // floating: the wall time as it stands
        set(p, ical::wallTime(value.date(), value.time()));
    }
    return p;
}

// Readers want the rules of every zone named in the file. libical builds them
// from the system's zone data, from the zone's first rule on; history before
// the first start is left out, and the TZID is the one the events use.
void addZoneRules(icalcomponent *calendar, const QByteArray &id, UtcMs firstStart)
{
    icaltimezone *zone = icaltimezone_get_builtin_timezone(id.constData());
    if (!zone)
        return;
    icalcomponent *rules = icalcomponent_new_clone(icaltimezone_get_component(zone));
    const QDateTime from = QDateTime::fromMSecsSinceEpoch(firstStart, Qt::UTC).addYears(-1);
    icaltimetype start = ical::wallTime(from.date(), from.time());
    start.zone = icaltimezone_get_utc_timezone();
    icaltimezone_truncate_vtimezone(rules, start, icaltime_null_time(), 1);
    if (icalproperty *tzid = icalcomponent_get_first_property(rules, ICAL_TZID_PROPERTY))
        icalproperty_set_tzid(tzid, id.constData());
    icalcomponent_add_component(calendar, rules);
}

icalcomponent *eventComponent(const ScheduleEvent &e, int index, UtcMs stamp)
{
    icalcomponent *c = icalcomponent_new_vevent();
    const QByteArray uid = QStringLiteral("%1-%2@orvane")
                               .arg(index + 1)
                               .arg(e.start.date().toString(QStringLiteral("yyyyMMdd")))
                               .toUtf8();
    icalcomponent_add_property(c, icalproperty_new_uid(uid.constData()));
    const QDateTime stampTime = QDateTime::fromMSecsSinceEpoch(stamp, Qt::UTC);
    icaltimetype dtstamp = ical::wallTime(stampTime.date(), stampTime.time());
    dtstamp.zone = icaltimezone_get_utc_timezone();
    icalcomponent_add_property(c, icalproperty_new_dtstamp(dtstamp));
    if (!e.name.isEmpty())
        icalcomponent_add_property(c, icalproperty_new_summary(e.name.toUtf8().constData()));
    icalcomponent_add_property(
        c, withTime(icalproperty_new(ICAL_DTSTART_PROPERTY), e, e.start, icalproperty_set_dtstart));
    const QString rule = rruleText(e);
    if (!rule.isEmpty()) {
        icalcomponent_add_property(
            c, icalproperty_new_rrule(icalrecurrencetype_from_string(rule.toLatin1().constData())));
    }
    for (const QDateTime &ex : e.exdates) {
        icalcomponent_add_property(
            c, withTime(icalproperty_new(ICAL_EXDATE_PROPERTY), e, ex, icalproperty_set_exdate));
    }
    return c;
}

} // namespace

QByteArray writeCalendar(const QList<ScheduleEvent> &events, UtcMs stamp)
{
    const ical::Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(kProductId));
    // Each zone named, with the earliest start that needs its rules.
    QMap<QByteArray, UtcMs> zones;
    for (const ScheduleEvent &e : events) {
        if (e.allDay || e.start.timeSpec() != Qt::TimeZone)
            continue;
        const UtcMs start = instantOf(e.start, QTimeZone::utc());
        const QByteArray id = e.start.timeZone().id();
        if (!zones.contains(id) || start < zones.value(id))
            zones.insert(id, start);
    }
    for (auto it = zones.cbegin(); it != zones.cend(); ++it)
        addZoneRules(calendar.get(), it.key(), it.value());
    for (int i = 0; i < events.size(); ++i)
        icalcomponent_add_component(calendar.get(), eventComponent(events.at(i), i, stamp));
    char *text = icalcomponent_as_ical_string_r(calendar.get());
    QByteArray result(text);
    icalmemory_free_buffer(text);
    return result;
}

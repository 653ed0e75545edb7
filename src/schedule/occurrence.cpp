#include "occurrence.h"

#include "icalsupport.h"
#include "platform/datetime.h"
#include "walltime.h"

#include <algorithm>
#include <utility>

namespace {

constexpr qint64 kMsPerDay = 86'400'000;
// A rule libical can never satisfy ends its own search; this bounds a rule
// that keeps matching without reaching now (a daily repeat from long ago
// under COUNT, which cannot skip ahead).
constexpr int kMaxSteps = 500'000;

using WallKey = std::pair<qint64, int>; // Julian day, msecs of the day

QTimeZone wallZone(const ScheduleEvent &event, const QTimeZone &localZone)
{
    if (event.allDay || event.start.timeSpec() == Qt::LocalTime)
        return localZone;
    if (event.start.timeSpec() == Qt::UTC)
        return QTimeZone::utc();
    return event.start.timeZone();
}

WallKey wallKey(const QDate &date, const QTime &time, bool allDay)
{
    return {date.toJulianDay(), allDay ? 0 : time.msecsSinceStartOfDay()};
}

class Walk
{
public:
    Walk(const ScheduleEvent &event, const QTimeZone &localZone, UtcMs seekTo)
        : m_event(event),
          m_zone(wallZone(event, localZone)),
          m_notBefore(QDateTime::fromMSecsSinceEpoch(seekTo, m_zone).date())
    {
        const WallTime start = wallTimeIn(event.start, m_zone, localZone);
        m_first = ical::wallTime(start.date, event.allDay ? QTime() : start.time);
        for (const QDateTime &ex : event.exdates) {
            const WallTime wall = wallTimeIn(ex, m_zone, localZone);
            m_excluded.append(wallKey(wall.date, wall.time, event.allDay));
        }
        if (event.repeat.frequency == RepeatFrequency::None)
            return;
        icalrecurrencetype rule
            = icalrecurrencetype_from_string(rruleText(event).toLatin1().constData());
        if (event.repeat.until) {
            // The walk is in wall time, so the limit is too.
            const WallTime until = wallTimeIn(*event.repeat.until, m_zone, localZone);
            rule.until = ical::wallTime(until.date, event.allDay ? QTime() : until.time);
        }
        m_iterator.reset(icalrecur_iterator_new(rule, m_first));
        // Skipping ahead is only possible without COUNT, which counts from the start.
        if (m_iterator && event.repeat.count == 0 && m_notBefore > start.date)
            icalrecur_iterator_set_start(m_iterator.get(),
                ical::wallTime(m_notBefore, event.allDay ? QTime() : QTime(0, 0)));
    }

    // The next start as an instant, excluded ones skipped.
    std::optional<UtcMs> next()
    {
        while (m_steps++ < kMaxSteps) {
            icaltimetype t;
            if (!m_iterator) {
                if (m_singleDone)
                    return std::nullopt;
                m_singleDone = true;
                t = m_first;
            } else {
                t = icalrecur_iterator_next(m_iterator.get());
                if (icaltime_is_null_time(t))
                    return std::nullopt;
            }
            const QDate date = ical::dateOf(t);
            const QTime time = ical::timeOf(t);
            // Days before the seek are over; they need no passage to an instant.
            if (!date.isValid() || date < m_notBefore
                || m_excluded.contains(wallKey(date, time, m_event.allDay)))
                continue;
            return utcFromWall(date, time, m_zone);
        }
        return std::nullopt;
    }

private:
    const ScheduleEvent &m_event;
    QTimeZone m_zone;
    QDate m_notBefore;
    icaltimetype m_first {};
    QList<WallKey> m_excluded;
    ical::Iterator m_iterator;
    bool m_singleDone = false;
    int m_steps = 0;
};

UtcMs endOfDay(UtcMs instant, const QTimeZone &zone)
{
    return QDateTime::fromMSecsSinceEpoch(instant, zone)
        .date()
        .addDays(1)
        .startOfDay(zone)
        .toMSecsSinceEpoch();
}

} // namespace

std::optional<Occurrence> occurrenceInEffect(
    const QList<ScheduleEvent> &events, int index, UtcMs now, const ScheduleOptions &options)
{
    const ScheduleEvent &event = events.at(index);
    // A zone's wall time a change of the clocks skips is an invalid QDateTime
    // that keeps its date and time: those are what count.
    if (!event.start.date().isValid() || !event.start.time().isValid()
        || !options.localZone.isValid())
        return std::nullopt;
    // Three days back covers the hold of one day and any two zones' offsets.
    Walk walk(event, options.localZone, now - 3 * kMsPerDay);
    while (const std::optional<UtcMs> start = walk.next()) {
        const UtcMs heldUntil
            = options.holdToEndOfDay ? endOfDay(*start, options.localZone) : *start;
        if (heldUntil > now)
            return Occurrence {index, *start, heldUntil};
    }
    return std::nullopt;
}

bool occursBefore(const Occurrence &a, const Occurrence &b)
{
    return std::pair(a.start, a.event) < std::pair(b.start, b.event);
}

QList<Occurrence> upcomingOccurrences(
    const QList<ScheduleEvent> &events, UtcMs now, const ScheduleOptions &options)
{
    QList<Occurrence> result;
    for (int i = 0; i < events.size(); ++i) {
        if (const auto occurrence = occurrenceInEffect(events, i, now, options))
            result.append(*occurrence);
    }
    std::sort(result.begin(), result.end(), occursBefore);
    return result;
}

std::optional<Occurrence> countedOccurrence(const QList<Occurrence> &upcoming, UtcMs now)
{
    std::optional<Occurrence> held, ahead;
    for (const Occurrence &o : upcoming) {
        if (o.start <= now) {
            held = o;
        } else {
            ahead = o;
            break;
        }
    }
    if (held && (!ahead || ahead->start >= held->heldUntil))
        return held;
    return ahead;
}

std::optional<Occurrence> occurrenceCounted(
    const QList<ScheduleEvent> &events, UtcMs now, const ScheduleOptions &options)
{
    return countedOccurrence(upcomingOccurrences(events, now, options), now);
}

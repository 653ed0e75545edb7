#include "boardschedule.h"

#include "schedule/cyclepick.h"

#include <algorithm>

namespace {

// The occurrences a rotation shows: the one in effect and those after it. A
// held one that already yielded to a later start is over for the board.
QList<Occurrence> rotated(const QList<Occurrence> &upcoming, const Occurrence &inEffect)
{
    const auto first = std::find(upcoming.begin(), upcoming.end(), inEffect);
    return first == upcoming.end() ? QList<Occurrence> {inEffect}
                                   : QList<Occurrence>(first, upcoming.end());
}

std::optional<QString> dayLine(const ScheduleSettings &settings, UtcMs now, const QDate &today)
{
    if (settings.linesMinutes > 0)
        return lineOfPeriod(settings.lines, now, settings.linesMinutes);
    return lineOfDay(settings.lines, today);
}

// A title line of the settings (1 or 2) as an index; -1 for none.
int titleIndex(int line)
{
    return line == 1 || line == 2 ? line - 1 : -1;
}

} // namespace

ScheduleOptions scheduleOptions(const ScheduleSettings &settings)
{
    ScheduleOptions options;
    options.holdToEndOfDay = settings.holdToDayEnd;
    return options;
}

BoardSchedule boardScheduleAt(const ScheduleSettings &settings, const QList<ScheduleEvent> &events,
    const QList<Occurrence> &upcoming, UtcMs now, const QDate &today)
{
    BoardSchedule result;
    if (const int t = titleIndex(settings.linesTitle); t >= 0)
        result.titles[t] = dayLine(settings, now, today);

    result.inEffect = countedOccurrence(upcoming, now);
    if (!result.inEffect)
        return result;
    result.counted = result.inEffect;
    if (settings.rotateSeconds > 0) {
        const QList<Occurrence> turns = rotated(upcoming, *result.inEffect);
        if (const auto i = rotationIndex(int(turns.size()), now, settings.rotateSeconds))
            result.counted = turns.at(*i);
    }
    // An event left unnamed leaves the title as it was.
    const QString name = events.value(result.counted->event).name;
    if (const int t = titleIndex(settings.titleLine); t >= 0 && !name.trimmed().isEmpty())
        result.titles[t] = name;
    return result;
}

DateTime scheduledTarget(const BoardSchedule &schedule, DateTime ownTarget)
{
    return schedule.counted ? localFromUtc(schedule.counted->start) : ownTarget;
}

QString scheduledTitle(const BoardSchedule &schedule, int title, const QString &ownCaption)
{
    return schedule.titles.at(title).value_or(ownCaption);
}

QList<ScheduleEvent> boardEvents(
    const ScheduleSettings &settings, const QList<ScheduleEvent> &calendarEvents)
{
    return settings.events + calendarEvents;
}

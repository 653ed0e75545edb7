#include "printedtext.h"

#include "boardschedule.h"
#include "tick.h"

#include "dialog/boardelements.h"
#include "platform/datetime.h"
#include "platform/errorreport.h"
#include "schedule/calendarsource.h"
#include "settings/inifile.h"
#include "settings/settingsgroup.h"

#include <QFileInfo>

namespace {

// The calendar's events as the board would have them now; what is wrong with
// the file goes to stderr, the count still prints.
QList<ScheduleEvent> calendarEvents(const IniFile &ini, const QString &calendar)
{
    CalendarSource source;
    QObject::connect(&source, &CalendarSource::problem, &logErrorReport);
    source.setSource(calendar, QFileInfo(ini.path()).absolutePath());
    source.poll();
    return source.events();
}

} // namespace

QString printedBoardText(const IniFile &ini, UtcMs instant)
{
    const ConstSettingsGroup system(ini, kSystemSection);
    const ScheduleSettings settings = readScheduleSettings(ini);
    const QList<ScheduleEvent> events
        = boardEvents(settings, calendarEvents(ini, settings.calendar));
    const LocalInstant local = localAt(instant);
    const BoardSchedule schedule = boardScheduleAt(settings, events,
        upcomingOccurrences(events, instant, scheduleOptions(settings)), instant,
        calendarDate(decodeDateTime(local.value)));

    const DateTime target = scheduledTarget(schedule, countTarget(system, instant));
    // A format the board does not know leaves its count label as it was built.
    const QString count
        = countText(system.read(systemkey::cbbDiff), local, target, settings.countToday)
              .value_or(QString::fromUtf8(boardElement(kDiff)->designText));
    return scheduledTitle(schedule, 0, system.read(systemkey::caption1)) + u'\n'
        + scheduledTitle(schedule, 1, system.read(systemkey::caption2)) + u'\n' + count + u'\n';
}

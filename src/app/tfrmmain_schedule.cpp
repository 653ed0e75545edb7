// The schedule on the board: the event in effect counted to, its name and the
// line of the day in the titles, a calendar file's events with the list's.
#include "tfrmmain.h"

#include "tick.h"

#include "platform/errorreport.h"
#include "platform/programtitle.h"
#include "schedule/calendarsource.h"
#include "settings/inifile.h"
#include "settings/settingsgroup.h"
#include "widgets/aalabel.h"

#include <QFileInfo>
#include <QLoggingCategory>

namespace {

// Each change of what the schedule shows, for checks of the running program
// (QT_LOGGING_RULES="orvane.schedule.debug=true").
Q_LOGGING_CATEGORY(lcSchedule, "orvane.schedule", QtWarningMsg)

} // namespace

void Tfrmmain::applySchedule(UtcMs now)
{
    if (!m_calendar) {
        m_calendar = new CalendarSource(this);
        connect(m_calendar, &CalendarSource::eventsChanged, this,
            [this] { m_cursor.setEvents(boardEvents(m_scheduleSettings, m_calendar->events())); });
        connect(m_calendar, &CalendarSource::problem, this, &Tfrmmain::reportCalendarProblem);
    }
    m_ownTarget = countTarget(ConstSettingsGroup(*m_ini, kSystemSection), now);
    m_scheduleSettings = readScheduleSettings(*m_ini);
    m_calendar->setSource(m_scheduleSettings.calendar, QFileInfo(m_ini->path()).absolutePath());
    m_cursor = ScheduleCursor(
        boardEvents(m_scheduleSettings, m_calendar->events()), scheduleOptions(m_scheduleSettings));
    m_schedule = scheduleAt(now, calendarDate(decodeDateTime(localFromUtc(now))));
    TargetDateTime = scheduledTarget(m_schedule, m_ownTarget);
    showScheduledTitles();
    logSchedule(now);
}

void Tfrmmain::followSchedule(UtcMs now, const QDate &today)
{
    if (!m_calendar)
        return; // the settings never came into effect
    m_calendar->poll();
    BoardSchedule schedule = scheduleAt(now, today);
    if (schedule == m_schedule)
        return;
    const bool titlesMoved = schedule.titles != m_schedule.titles;
    m_schedule = std::move(schedule);
    TargetDateTime = scheduledTarget(m_schedule, m_ownTarget);
    if (titlesMoved) {
        showScheduledTitles();
        centerTitles();
    }
    m_notice.setTarget(noticeTarget(), now);
    logSchedule(now);
}

BoardSchedule Tfrmmain::scheduleAt(UtcMs now, const QDate &today)
{
    return boardScheduleAt(
        m_scheduleSettings, m_cursor.events(), m_cursor.upcoming(now), now, today);
}

void Tfrmmain::showScheduledTitles()
{
    const ConstSettingsGroup system(*m_ini, kSystemSection);
    lbl_1->setText(scheduledTitle(m_schedule, 0, system.read(systemkey::caption1)));
    lbl_2->setText(scheduledTitle(m_schedule, 1, system.read(systemkey::caption2)));
}

void Tfrmmain::logSchedule(UtcMs now)
{
    // "schedule <now> <target> | <title 1> | <title 2>", instants in ms.
    qCDebug(lcSchedule).noquote() << "schedule" << now << utcFromLocal(TargetDateTime) << "|"
                                  << lbl_1->text() << "|" << lbl_2->text();
}

void Tfrmmain::reportCalendarProblem(const QString &text)
{
    // A wall board has nobody to answer a box: a line on stderr and a notice
    // that goes away on its own.
    logErrorReport(text);
    sendBoardNotice(programTitle(), text, QString());
}

UtcMs Tfrmmain::noticeTarget() const
{
    return m_schedule.inEffect ? m_schedule.inEffect->start : utcFromLocal(TargetDateTime);
}

/*
 * Moves events between a calendar file and the settings list. importCalendar flattens each event
 * to a name, a local wall-clock start and its repeat frequency, and gathers notes on unread
 * problems, simplified repeats or an empty file. exportCalendar writes the list as a calendar file
 * in one atomic replacement. askCalendarToSave asks for the export path, or takes the answer from
 * saveCalendarSeam when one is set.
 */
#include "calendartransfer.h"

#include "platform/apperror.h"
#include "platform/atomicfile.h"
#include "platform/datetime.h"
#include "platform/filestamp.h"
#include "schedule/walltime.h"
#include "widgets/qtdialogs.h"

#include <QFileInfo>
#include <QTimeZone>

namespace {

// More of a list than a message box can show helps nobody.
constexpr int kListedAtMost = 8;

void appendListed(QStringList &notes, const QStringList &items)
{
    notes += items.mid(0, kListedAtMost);
    // Ten items list the first eight, then one line counting the two more.
    if (items.size() > kListedAtMost)
        notes << QStringLiteral("……另有 %1 项").arg(items.size() - kListedAtMost);
}

// Whether the repeat says more than its frequency alone.
bool isRicherThanPlain(const ScheduleEvent &event)
{
    const Repeat &r = event.repeat;
    // A one-off event (frequency None) never counts as simplified, whatever its other fields hold;
    // exdates alone make a repeating one richer.
    return r.frequency != RepeatFrequency::None
        && (r.interval != 1 || r.count != 0 || r.until || !r.byDay.isEmpty()
            || !r.byMonthDay.isEmpty() || !r.byMonth.isEmpty() || !event.exdates.isEmpty());
}

// The start as this board's wall shows it, floating, as the list stores it.
QDateTime localWall(const ScheduleEvent &event)
{
    // An all-day event starts at local midnight of its date, whatever zone it came with.
    if (event.allDay)
        return QDateTime(event.start.date(), QTime(0, 0), Qt::LocalTime);
    // A floating start is already wall time and passes through unchanged.
    if (event.start.timeSpec() == Qt::LocalTime)
        return event.start;
    // A floating start was answered above, so the zone given for one is never used.
    const CivilDateTime c
        = decodeDateTime(localFromUtc(instantOf(event.start, QTimeZone::systemTimeZone())));
    return QDateTime(
        QDate(c.year, c.month, c.day), QTime(c.hour, c.minute, c.second), Qt::LocalTime);
}

QString eventLabel(const ScheduleEvent &event)
{
    const QString name = event.name.isEmpty() ? QStringLiteral("（无名称）") : event.name;
    return QStringLiteral("%1（%2）")
        .arg(name, localWall(event).toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

} // namespace

CalendarImport importCalendar(const CalendarContents &contents, const QString &fileName)
{
    CalendarImport result;
    QStringList simplified;
    for (const ScheduleEvent &event : contents.events) {
        ScheduleEvent plain;
        plain.name = event.name;
        plain.start = localWall(event);
        plain.repeat.frequency = event.repeat.frequency;
        // The frequency is kept even when the rule is richer, so a weekly event with an interval
        // of 2 comes in as plain weekly.
        if (isRicherThanPlain(event))
            simplified << eventLabel(event);
        result.events.append(plain);
    }
    if (!contents.problems.isEmpty()) {
        result.notes << QStringLiteral("以下内容无法读取，未导入：");
        QStringList lines;
        for (const CalendarProblem &problem : contents.problems)
            lines << problemText(fileName, problem);
        appendListed(result.notes, lines);
    }
    if (!simplified.isEmpty()) {
        result.notes << QStringLiteral("以下日程的重复规则更细，已按每天、每周、每月或每年导入：");
        appendListed(result.notes, simplified);
        result.notes << QStringLiteral("要完全按文件中的规则计算，请把这个文件填在“日历文件”里。");
    }
    // The empty-file note appears only when nothing came over and nothing failed; a file whose
    // every event failed reports its problems instead.
    if (result.events.isEmpty() && contents.problems.isEmpty())
        result.notes << QStringLiteral("%1 中没有日程。").arg(fileName);
    return result;
}

void exportCalendar(const QString &path, const QList<ScheduleEvent> &events, UtcMs stamp)
{
    // A false result from the replacement becomes the AppError the header promises.
    if (!replaceFileAtomically(path, writeCalendar(events, stamp), statFile(path)))
        throwWriteFailure(path);
}

QString askCalendarToSave(QWidget *parent, const QString &dir)
{
    if (saveCalendarSeam())
        return saveCalendarSeam()(dir);
    return chooseFileToSave(parent, QStringLiteral("导出日历"), dir,
        QStringLiteral("日历文件 (*.ics)"), QStringLiteral("ics"));
}

Seam<QString(const QString &dir)> &saveCalendarSeam()
{
    // A single seam shared by every caller, created on first use and empty until set.
    static Seam<QString(const QString &dir)> seam;
    return seam;
}

/*
 * Reads and writes the [Schedule] section: single rows through a ConstSettingsGroup, with their
 * defaults and range checks, and the event and day-line lists as numbered keys under a count key.
 * A list write first builds every entry, then writeList sends them to the file in one writeEntries
 * call, together with removals of numbered keys past the new end. A list read walks the numbers
 * from 1 to the stored count and skips entries that do not parse or are blank, so the list it
 * returns can be shorter than the count.
 */
#include "schedulesettings.h"

#include "settings/inifile.h"
#include "settings/settingsgroup.h"

#include <algorithm>

namespace {

QString numberedKey(const NumberedKey &key, int n)
{
    // For example, eventName with n = 3 gives "Event3Name", and line with n = 2 gives "Line2",
    // because its suffix is empty.
    return QString::fromLatin1(key.prefix) + QString::number(n) + QString::fromLatin1(key.suffix);
}

QString read(const IniFile &ini, const NumberedKey &key, int n)
{
    // A key the file does not hold reads as an empty string, which the callers then skip.
    return ini.readString(kScheduleSection, numberedKey(key, n), QString());
}

// A list's keys in one write: the new entries, then the old ones past the end
// taken out, so a shorter list leaves nothing behind.
void writeList(IniFile &ini, const IntKey &countKey, int oldCount,
    const QList<QList<IniFile::Entry>> &items, const QList<NumberedKey> &keys)
{
    QList<IniFile::Entry> entries;
    // A file that never had the list stays without its count.
    if (!items.isEmpty() || ConstSettingsGroup(ini, kScheduleSection).held(countKey.name))
        entries.append({QString::fromLatin1(countKey.name), QString::number(items.size())});
    for (const auto &item : items)
        entries += item;
    // With an old count of 5 and 3 new items, numbers 4 and 5 of each key go in as entries without
    // a value, which removes them.
    for (int n = int(items.size()) + 1; n <= oldCount; ++n) {
        for (const NumberedKey &key : keys)
            entries.append({numberedKey(key, n), std::nullopt});
    }
    if (!entries.isEmpty())
        ini.writeEntries(kScheduleSection, entries);
}

} // namespace

QString scheduleTimeText(const QDateTime &wallTime)
{
    return wallTime.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

ScheduleSettings readScheduleSettings(const IniFile &ini)
{
    const ConstSettingsGroup g(ini, kScheduleSection);
    ScheduleSettings s;
    s.events = readScheduleEvents(ini);
    s.holdToDayEnd = g.read(schedulekey::holdToDayEnd) != 0;
    // Any stored value other than 2, a missing or unreadable one included, becomes 1.
    s.titleLine = g.read(schedulekey::titleLine) == 2 ? 2 : 1;
    s.rotateSeconds = std::max(0, g.read(schedulekey::rotateSeconds));
    s.calendar = g.read(schedulekey::calendar).trimmed();
    s.countToday = g.read(schedulekey::countToday) != 0;
    s.lines = readDayLines(ini);
    const int linesTitle = g.read(schedulekey::linesTitle);
    s.linesTitle = linesTitle == 1 || linesTitle == 2 ? linesTitle : 0;
    s.linesMinutes = std::max(0, g.read(schedulekey::linesMinutes));
    return s;
}

QList<ScheduleEvent> readScheduleEvents(const IniFile &ini)
{
    const ConstSettingsGroup g(ini, kScheduleSection);
    QList<ScheduleEvent> events;
    const int count = g.read(schedulekey::count);
    for (int n = 1; n <= count; ++n) {
        const QString time = read(ini, schedulekey::eventTime, n).trimmed();
        QDateTime start = QDateTime::fromString(time, Qt::ISODate);
        if (!start.isValid())
            continue;
        // This keeps the date and clock time as written and marks them local, so an offset in the
        // text does not move the wall time.
        start.setTimeSpec(Qt::LocalTime);
        ScheduleEvent event;
        event.name = read(ini, schedulekey::eventName, n);
        event.start = start;
        const int repeat
            = ini.readInteger(kScheduleSection, numberedKey(schedulekey::eventRepeat, n), 0);
        // Only 1 up to Yearly is taken; any other number leaves the event's default repeat.
        if (repeat > 0 && repeat <= int(RepeatFrequency::Yearly))
            event.repeat.frequency = RepeatFrequency(repeat);
        events.append(event);
    }
    return events;
}

void writeScheduleEvents(IniFile &ini, const QList<ScheduleEvent> &events)
{
    QList<QList<IniFile::Entry>> items;
    int n = 0;
    for (const ScheduleEvent &event : events) {
        ++n;
        // A time of another zone is kept as this board's wall shows it.
        const QDateTime local = event.allDay || event.start.timeSpec() == Qt::LocalTime
            ? event.start
            : event.start.toLocalTime();
        // An all-day event is stored at 00:00 of its date.
        const QDateTime wall(local.date(), event.allDay ? QTime(0, 0) : local.time());
        items.append({{numberedKey(schedulekey::eventTime, n), scheduleTimeText(wall)},
            {numberedKey(schedulekey::eventName, n), event.name},
            {numberedKey(schedulekey::eventRepeat, n),
                QString::number(int(event.repeat.frequency))}});
    }
    // The count is read before the write, so the removals cover the previous list's numbers.
    const int oldCount = ConstSettingsGroup(ini, kScheduleSection).read(schedulekey::count);
    writeList(ini, schedulekey::count, oldCount, items,
        {schedulekey::eventTime, schedulekey::eventName, schedulekey::eventRepeat});
}

QStringList readDayLines(const IniFile &ini)
{
    QStringList lines;
    const int count = ConstSettingsGroup(ini, kScheduleSection).read(schedulekey::lineCount);
    for (int n = 1; n <= count; ++n) {
        const QString line = read(ini, schedulekey::line, n);
        // A blank line is left out, so the lines after it move up one place.
        if (!line.trimmed().isEmpty())
            lines.append(line);
    }
    return lines;
}

void writeDayLines(IniFile &ini, const QStringList &lines)
{
    QList<QList<IniFile::Entry>> items;
    for (const QString &line : lines)
        items.append({{numberedKey(schedulekey::line, int(items.size()) + 1), line}});
    const int oldCount = ConstSettingsGroup(ini, kScheduleSection).read(schedulekey::lineCount);
    writeList(ini, schedulekey::lineCount, oldCount, items, {schedulekey::line});
}

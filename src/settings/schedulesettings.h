#pragma once

#include "schedule/event.h"

#include <QList>
#include <QString>
#include <QStringList>

class IniFile;

// The [Schedule] section as the board and the dialog use it. The lists are
// numbered keys (settingsschema.h); the other rows read through a
// SettingsGroup as any other.
struct ScheduleSettings
{
    QList<ScheduleEvent> events; // the list's own, not the calendar file's
    bool holdToDayEnd = true;
    int titleLine = 1; // 1 or 2
    int rotateSeconds = 0;
    QString calendar;
    bool countToday = false;
    QStringList lines;
    int linesTitle = 0; // 0, 1 or 2
    int linesMinutes = 0;
    bool operator==(const ScheduleSettings &) const = default;
};

ScheduleSettings readScheduleSettings(const IniFile &ini);

// The list's events: floating local date-times (all-day ones at 00:00) with a
// plain repeat. An entry whose time does not read is left out; a repeat
// outside the five is none.
QList<ScheduleEvent> readScheduleEvents(const IniFile &ini);
// The whole list in one write, its count included; keys of events past the
// new end are taken out. Only the name, the wall time and the repeat's
// frequency are kept. Throws AppError as any write.
void writeScheduleEvents(IniFile &ini, const QList<ScheduleEvent> &events);

QStringList readDayLines(const IniFile &ini);
void writeDayLines(IniFile &ini, const QStringList &lines);

// "2027-06-07T09:00:00", as the list stores a time.
QString scheduleTimeText(const QDateTime &wallTime);

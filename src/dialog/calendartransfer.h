#pragma once

#include "platform/seam.h"
#include "schedule/calendarfile.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// A calendar file's events as the settings file's list can hold them: a name, a wall
// time of this board and a plain repeat. notes says what was left out or simplified.
struct CalendarImport
{
    QList<ScheduleEvent> events;
    QStringList notes; // empty when everything came over as it was
};

CalendarImport importCalendar(const CalendarContents &contents, const QString &fileName);

// The events as a calendar file, replacing `path` whole or not at all. Throws AppError.
void exportCalendar(const QString &path, const QList<ScheduleEvent> &events, UtcMs stamp);

// The file to export to, empty when cancelled; the test's answer when one is set.
QString askCalendarToSave(QWidget *parent, const QString &dir);
Seam<QString(const QString &dir)> &saveCalendarSeam();

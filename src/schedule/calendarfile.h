#pragma once

#include "event.h"
#include "platform/clock.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Something in a calendar file the board could not use. line is the file's
// own line (1-based, before unfolding); 0 when no line can be told.
struct CalendarProblem
{
    int line = 0;
    QString message;
    bool operator==(const CalendarProblem &) const = default;
};

// The events a calendar file yields; a broken event is left out and named in
// problems, the others still count.
struct CalendarContents
{
    QList<ScheduleEvent> events;
    QList<CalendarProblem> problems;
};

// The VEVENTs of an iCalendar text: SUMMARY as the name, DTSTART with its
// TZID, in UTC or floating (a date: all day), RRULE and EXDATE. A moved or
// cancelled occurrence (RECURRENCE-ID) leaves its repeat and, unless
// cancelled, counts as an event of its own.
CalendarContents readCalendar(const QByteArray &text);
CalendarContents readCalendarFile(const QString &path);

// A problem as the user reads it: "file:line: message", or "file: message".
QString problemText(const QString &fileName, const CalendarProblem &problem);

// The events as an iCalendar text that calendar programs read (CRLF, folded
// lines, a VTIMEZONE for every zone used). stamp is the DTSTAMP.
QByteArray writeCalendar(const QList<ScheduleEvent> &events, UtcMs stamp);

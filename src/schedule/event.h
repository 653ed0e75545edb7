#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

enum class RepeatFrequency { None, Daily, Weekly, Monthly, Yearly };

// A day of the week in a repeat, optionally the nth of the month or year
// (2 = second, -1 = last; 0 = every one).
struct WeekdayNum
{
    Qt::DayOfWeek day = Qt::Monday;
    int position = 0;
    bool operator==(const WeekdayNum &) const = default;
};

// The parts of a repeat the board understands; anything else in a calendar
// file's rule is refused rather than half understood.
struct Repeat
{
    RepeatFrequency frequency = RepeatFrequency::None;
    int interval = 1;
    int count = 0; // 0: no limit
    // The last start allowed: for an all-day event only its date counts.
    std::optional<QDateTime> until;
    QList<WeekdayNum> byDay;
    QList<int> byMonthDay; // 1..31, or -1 for the last day
    QList<int> byMonth; // 1..12
    bool operator==(const Repeat &) const = default;
};

// start's time spec says where its wall time lives: Qt::UTC, a QTimeZone, or
// Qt::LocalTime for a floating time read in the board's own zone (a fixed
// offset repeats on its own wall, and is written to a file in UTC). An all-day
// event starts at 00:00 of start's date in the board's zone.
struct ScheduleEvent
{
    QString name;
    QDateTime start;
    bool allDay = false;
    Repeat repeat;
    QList<QDateTime> exdates; // starts left out of the repeat
    bool operator==(const ScheduleEvent &) const = default;
};

// The repeat as the RRULE value of iCalendar ("FREQ=WEEKLY;BYDAY=MO,WE"), the
// one form libical expands and calendar files carry; empty without a repeat.
// UNTIL is written as iCalendar wants it for this start: a date for an
// all-day event, floating for a floating start, UTC otherwise.
QString rruleText(const ScheduleEvent &event);

#pragma once

#include "platform/clock.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

// The schedule keeps times as a calendar wrote them: a QDateTime in UTC, in a
// zone, or floating (Qt::LocalTime, read in a zone the caller names). Qt
// leaves a zone's wall time that a change of the clocks skips invalid and
// takes the second pass of a repeated hour, so every passage between wall
// times and instants goes through here and follows utcFromWall instead.

struct WallTime
{
    QDate date;
    QTime time;
};

UtcMs instantOf(const QDateTime &value, const QTimeZone &floatingZone);

// The date and time value shows on zone's wall.
WallTime wallTimeIn(const QDateTime &value, const QTimeZone &zone, const QTimeZone &floatingZone);

#pragma once

#include "clock.h"

#include <optional>

class QDate;
class QTime;
class QTimeZone;

// A date-time is days since 1899-12-30, with the time of day as the fraction.
// Before that day the integer part still names the day and the fraction's
// absolute value is the time: -1.25 is 1899-12-29 06:00.
using DateTime = double;

DateTime nowLocal(); // the local date-time of the system clock, to the millisecond

// A calendar date and time of day, proleptic Gregorian, years 1 to 9999.
struct CivilDateTime
{
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, msec = 0;
    bool operator==(const CivilDateTime &) const = default;
};

// The first and last day that encode and decode accept (0001-01-01, 9999-12-31).
constexpr double kMinDateTimeDay = -693593.0;
constexpr double kMaxDateTimeDay = 2958465.0;

// nullopt when a field lies outside its range (day 31 of April, hour 24, year 0 ...).
std::optional<DateTime> encodeDateTime(
    int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0);
std::optional<DateTime> encodeDateTime(const CivilDateTime &civil);

// Rounds to the nearest millisecond, so float error never shows as xx:xx:59.999.
// Values outside the calendar range (and NaN) are clamped to its ends.
CivilDateTime decodeDateTime(DateTime value);

// 0 = Sunday ... 6 = Saturday, the index of the weekday name tables.
int weekDay(DateTime value);

// The date of one value joined with the time of day of another.
DateTime composeDateTime(DateTime date, DateTime time);

// The local wall clock at an instant: the date-time and the UTC offset in
// force (seconds), worked out once.
struct LocalInstant
{
    DateTime value = 0;
    int utcOffset = 0;
};
LocalInstant localAt(UtcMs instant);
DateTime localFromUtc(UtcMs instant);

// The instant of a local date-time, to the millisecond. A local time that a
// change of the clocks skips (spring) or holds twice (autumn) is read with the
// offset in force just before the change, in every zone: 2:30 on the night New
// York skips from 2:00 to 3:00 is 3:30 daylight time, and a repeated hour is
// its first pass.
UtcMs utcFromLocal(DateTime local);

// The same reading of a wall time in a given zone (Qt leaves a skipped time
// invalid and takes the second pass of a repeated hour).
UtcMs utcFromWall(const QDate &date, const QTime &time, const QTimeZone &zone);

// The UTC offset in seconds in force at a local date-time, by the same rule:
// what a change of the clocks between two local date-times adds or takes away.
int utcOffsetAt(DateTime local);

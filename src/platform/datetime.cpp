/*
 * Converts between the day-count DateTime, calendar fields and UTC milliseconds. Every reading of
 * a value goes through split, which rounds it to a whole day plus milliseconds and clamps it to
 * the calendar range. encodeDateTime and fromWallMs build values with the same
 * days-plus-or-minus-fraction expression, so a round trip gives the same double. Local time is the
 * wall clock counted as UTC milliseconds, shifted by the offset Qt reports. resolveWall turns a
 * wall time back into an instant by probing the offsets on either side of it.
 */
#include "datetime.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::int64_t kMsPerDay = 86400000;
// Days from 1970-01-01 (the civil algorithm's origin) to 1899-12-30.
constexpr std::int64_t kEpochShift = 25569;

// Proleptic Gregorian day count relative to 1970-01-01 (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Counts years from March, so February's leap day ends the year: January and February belong
    // to the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int &year, int &month, int &day)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

bool isLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// A day number plus milliseconds into the day, after rounding.
struct DayAndMs
{
    std::int64_t day;
    std::int64_t ms;
};

DayAndMs split(DateTime value)
{
    // NaN reads as day 0, 1899-12-30 00:00.
    if (std::isnan(value))
        value = 0;
    // Anything a whole day or more outside the range pins to its first instant or its last
    // millisecond.
    if (value <= kMinDateTimeDay - 1)
        return {static_cast<std::int64_t>(kMinDateTimeDay), 0};
    if (value >= kMaxDateTimeDay + 1)
        return {static_cast<std::int64_t>(kMaxDateTimeDay), kMsPerDay - 1};
    const double whole = std::trunc(value);
    // Exact: subtracting the integer part of a double loses nothing.
    const double frac = std::fabs(value - whole);
    auto day = static_cast<std::int64_t>(whole);
    // Example: 0.25 gives 21600000 ms, 06:00; -1.25 gives day -1 and the same 21600000.
    std::int64_t ms = std::llround(frac * static_cast<double>(kMsPerDay));
    // A fraction within half a millisecond of 1 rounds to 86400000, so 0.9999999999 becomes day 1,
    // 00:00.
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        ++day; // the next calendar day, whichever side of the origin we are on
    }
    // Only the carry out of the last day gets here; it pins to that day's last millisecond.
    if (day > static_cast<std::int64_t>(kMaxDateTimeDay))
        return {static_cast<std::int64_t>(kMaxDateTimeDay), kMsPerDay - 1};
    return {day, ms};
}

// Milliseconds of the wall clock counted as if it were UTC, and back. The
// same float expression as encodeDateTime, so both give identical values.
std::int64_t wallMs(DateTime value)
{
    const DayAndMs dm = split(value);
    // Day 25569 is 1970-01-01, so 25569.5 gives 43200000.
    return (dm.day - kEpochShift) * kMsPerDay + dm.ms;
}

DateTime fromWallMs(std::int64_t ms)
{
    // Floor division: -1 ms becomes day -1 and 86399999 ms, the last millisecond of 1969-12-31.
    std::int64_t day = ms / kMsPerDay;
    std::int64_t rest = ms % kMsPerDay;
    if (rest < 0) {
        rest += kMsPerDay;
        --day;
    }
    day += kEpochShift;
    // Instants out of range pin to the first day's midnight or the last day's final millisecond.
    if (day < static_cast<std::int64_t>(kMinDateTimeDay))
        return kMinDateTimeDay;
    if (day > static_cast<std::int64_t>(kMaxDateTimeDay))
        return kMaxDateTimeDay + static_cast<double>(kMsPerDay - 1) / kMsPerDay;
    const auto days = static_cast<double>(day);
    const double time = static_cast<double>(rest) / static_cast<double>(kMsPerDay);
    // Before day 0 the fraction is subtracted, so its magnitude stays the time of day, as split
    // expects.
    return days < 0 ? days - time : days + time;
}

int offsetAtInstant(UtcMs instant)
{
    // Seconds east of UTC in force in the system's local zone at that instant.
    return QDateTime::fromMSecsSinceEpoch(instant, Qt::LocalTime).offsetFromUtc();
}

// Far enough either side of a local time to reach past any one change of the
// clocks, even a skipped day; near enough not to reach the next change.
constexpr std::int64_t kProbeMs = std::int64_t(36) * 3600 * 1000;

} // namespace

DateTime nowLocal()
{
    return localFromUtc(systemNow());
}

std::optional<DateTime> encodeDateTime(
    int year, int month, int day, int hour, int minute, int second, int msec)
{
    // The month is range-checked before daysInMonth is called, because that function indexes its
    // table by month.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1
        || day > daysInMonth(year, month))
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0
        || msec > 999)
        return std::nullopt;
    const auto days = static_cast<double>(
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day))
        + kEpochShift);
    const double time = static_cast<double>(((hour * 60 + minute) * 60 + second) * 1000 + msec)
        / static_cast<double>(kMsPerDay);
    return days < 0 ? days - time : days + time;
}

std::optional<DateTime> encodeDateTime(const CivilDateTime &c)
{
    return encodeDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, c.msec);
}

CivilDateTime decodeDateTime(DateTime value)
{
    const DayAndMs dm = split(value);
    CivilDateTime c;
    civilFromDays(dm.day - kEpochShift, c.year, c.month, c.day);
    auto ms = static_cast<int>(dm.ms);
    c.msec = ms % 1000;
    ms /= 1000;
    c.second = ms % 60;
    ms /= 60;
    c.minute = ms % 60;
    c.hour = ms / 60;
    return c;
}

int weekDay(DateTime value)
{
    // 1899-12-30 was a Saturday.
    const std::int64_t day = split(value).day;
    // Day 0 gives 6, Saturday; the extra +7 keeps negative days in 0..6, so day -1 gives 5,
    // Friday.
    return static_cast<int>(((day + 6) % 7 + 7) % 7);
}

DateTime composeDateTime(DateTime date, DateTime time)
{
    CivilDateTime d = decodeDateTime(date);
    const CivilDateTime t = decodeDateTime(time);
    d.hour = t.hour;
    d.minute = t.minute;
    d.second = t.second;
    d.msec = t.msec;
    // decodeDateTime only yields fields inside encode's ranges, so the optional always holds a
    // value.
    return *encodeDateTime(d);
}

LocalInstant localAt(UtcMs instant)
{
    const int offset = offsetAtInstant(instant);
    // One offset serves both the value and utcOffset, so the two cannot disagree across a change
    // of the clocks.
    return {fromWallMs(instant + std::int64_t(offset) * 1000), offset};
}

DateTime localFromUtc(UtcMs instant)
{
    return localAt(instant).value;
}

namespace {

template<typename OffsetAt> UtcMs resolveWall(std::int64_t wall, OffsetAt offsetAt)
{
    // The offset 36 hours earlier is the one before any change near this wall time. For New York's
    // skipped 2:30, before is -18000 and withBefore is 7:30 UTC. Because -14400 holds at 7:30 UTC,
    // this check fails. Then after is -14400, and withAfter, 6:30 UTC, still has -18000. So 7:30
    // UTC, which is 3:30 daylight time, is returned.
    const int before = offsetAt(wall - kProbeMs);
    const std::int64_t withBefore = wall - std::int64_t(before) * 1000;
    // An ordinary time, or the first pass of a repeated hour.
    if (offsetAt(withBefore) == before)
        return withBefore;
    const int after = offsetAt(wall + kProbeMs);
    const std::int64_t withAfter = wall - std::int64_t(after) * 1000;
    // Reached by ordinary times after a change: 3:30 that night gives 7:30 UTC under -14400.
    if (after != before && offsetAt(withAfter) == after)
        return withAfter;
    return withBefore; // skipped: the offset from before the gap
}

} // namespace

UtcMs utcFromLocal(DateTime local)
{
    return resolveWall(wallMs(local), offsetAtInstant);
}

UtcMs utcFromWall(const QDate &date, const QTime &time, const QTimeZone &zone)
{
    // The wall time is read as if it were UTC, so resolveWall can subtract an offset from it.
    const std::int64_t wall = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
    return resolveWall(wall, [&zone](UtcMs instant) {
        return zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(instant, Qt::UTC));
    });
}

int utcOffsetAt(DateTime local)
{
    // For New York's skipped 2:30 the instant is 7:30 UTC, so the result is -18000.
    return static_cast<int>((wallMs(local) - utcFromLocal(local)) / 1000);
}

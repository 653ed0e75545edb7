/*
 * Turns the board's clock and count target into the texts of the once-a-second update.
 * diffTotalSeconds counts the real seconds between two instants, splitDiffSeconds breaks that
 * count into days, hours, minutes and seconds, and diffText lays them out in one of nine formats.
 * countText runs this chain for a local instant, or counts dates for the day-only format. Weekday
 * names, the date-redraw test and the delay to the next tick sit beside it, and no function keeps
 * state between calls.
 */
#include "tick.h"

#include "schedule/daycount.h"
#include "settings/lib_common.h"
#include "settings/settingsgroup.h"

#include <QStringList>

#include <cmath>

namespace {

// DateTime differences are in days, so this scales them to seconds.
constexpr qint64 kSecondsPerDay = 86400;

QString num(qint64 value)
{
    return QString::number(value);
}

QString two(qint64 value)
{
    return PadText(QString::number(value), QStringLiteral("0"), 2, false);
}

qint64 totalFromSignedSeconds(double secondsAhead)
{
    // Truncation follows the floating-point value, as the display always has.
    auto total = static_cast<qint64>(std::trunc(std::fabs(secondsAhead)));
    // A target still ahead rounds up: 2.4 s ahead gives 2 + 1 = 3, while 2.4 s past gives 2, and
    // exactly 0 gives 0.
    if (secondsAhead > 0)
        ++total;
    return total;
}

// Late enough that a timer firing a few milliseconds early is already in the
// new second; early enough that nobody sees the second change late.
constexpr int kTickMarginMs = 15;

} // namespace

std::optional<QString> countText(
    int format, const LocalInstant &now, DateTime target, bool countToday)
{
    // Counting by dates needs no seconds, so the clock-change correction below is skipped here.
    if (format == kDayOnlyFormat && countToday)
        return num(dayCountWithToday(now.value, target)) + QStringLiteral("天");
    // Real elapsed seconds, so a change of the clocks in between counts as it is.
    return diffText(
        format, diffTotalSeconds(now.value, target, now.utcOffset, utcOffsetAt(target)));
}

std::optional<QString> weekdayName(int style, int dayOfWeek)
{
    static const QStringList names[3] = {
        {QStringLiteral("星期日"), QStringLiteral("星期一"), QStringLiteral("星期二"),
            QStringLiteral("星期三"), QStringLiteral("星期四"), QStringLiteral("星期五"),
            QStringLiteral("星期六")},
        {QStringLiteral("Sunday"), QStringLiteral("Monday"), QStringLiteral("Tuesday"),
            QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
            QStringLiteral("Saturday")},
        {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
            QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")},
    };
    // Either index out of range would read past the table.
    if (style < 0 || style > 2 || dayOfWeek < 0 || dayOfWeek > 6)
        return std::nullopt;
    return names[style].at(dayOfWeek);
}

QDate calendarDate(const CivilDateTime &value)
{
    return {value.year, value.month, value.day};
}

bool dateRedrawDue(bool refreshPending, const CivilDateTime &now, const QDate &lastRedrawDate)
{
    if (refreshPending)
        return true;
    // A two-second window still catches midnight when that tick lands late, at 00:00:01.
    if (now.hour == 0 && now.minute == 0 && now.second < 2)
        return true;
    return calendarDate(now) != lastRedrawDate;
}

int nextTickDelay(UtcMs now)
{
    // If msUntilNextSecond gives 600, the timer waits 615 ms.
    return msUntilNextSecond(now) + kTickMarginMs;
}

qint64 diffTotalSeconds(DateTime now, DateTime target, int nowUtcOffset, int targetUtcOffset)
{
    // A clock change between the two instants moves local time but not real time.
    const double shift = static_cast<double>(targetUtcOffset - nowUtcOffset);
    // Take one day apart with the clocks put forward an hour: 86400 * 1 - 3600 = 82800, then one
    // more because the target is ahead, giving 82801.
    return totalFromSignedSeconds(static_cast<double>(kSecondsPerDay) * (target - now) - shift);
}

DiffParts splitDiffSeconds(qint64 total)
{
    DiffParts p;
    // Example: 90061 gives 1 day, leaving 3661, which is 1 hour, 1 minute and 1 second.
    p.days = total / kSecondsPerDay;
    qint64 rest = total - p.days * kSecondsPerDay;
    p.hours = rest / 3600;
    rest -= p.hours * 3600;
    p.minutes = rest / 60;
    p.seconds = rest - p.minutes * 60;
    return p;
}

std::optional<QString> diffText(int format, qint64 total)
{
    const DiffParts p = splitDiffSeconds(total);
    const bool hasDays = p.days != 0;
    // Hours show whenever days do, even at zero: format 2 gives 1天0时5分0秒 rather than dropping the
    // hour.
    const bool hasHours = hasDays || p.hours != 0;
    const QString D = num(p.days);
    const QString day = QStringLiteral("天"), hour = QStringLiteral("时"),
                  minute = QStringLiteral("分"), second = QStringLiteral("秒"),
                  colon = QStringLiteral(":");

    switch (format) {
    case 0:
    case 1:
    case 2:
    case 3: {
        // Formats 0 and 1 pad, and even formats add seconds: 2 h 5 min gives 02时05分 in format 1
        // and 2时5分0秒 in format 2.
        const bool padded = format <= 1;
        const bool withSeconds = format % 2 == 0;
        const auto f = [padded](qint64 v) { return padded ? two(v) : num(v); };
        QString t;
        if (hasDays)
            t += D + day;
        if (hasHours)
            t += f(p.hours) + hour;
        t += f(p.minutes) + minute;
        if (withSeconds)
            t += f(p.seconds) + second;
        return t;
    }
    case 4:
    case 6: {
        // Format 4 pads and 6 doesn't: 65 seconds gives 01:05 and 1:5.
        const auto f = [format](qint64 v) { return format == 4 ? two(v) : num(v); };
        QString t;
        if (hasDays)
            t += D + colon;
        if (hasHours)
            t += f(p.hours) + colon;
        return t + f(p.minutes) + colon + f(p.seconds);
    }
    case 5:
    case 7: {
        // No seconds here, so hours and minutes always show.
        const auto f = [format](qint64 v) { return format == 5 ? two(v) : num(v); };
        QString t;
        if (hasDays)
            t += D + colon;
        return t + f(p.hours) + colon + f(p.minutes);
    }
    case kDayOnlyFormat:
        // Whole days only, truncated: 86399 seconds gives 0天.
        return D + day;
    default:
        return std::nullopt;
    }
}

DateTime countTarget(const ConstSettingsGroup &system, UtcMs start)
{
    return system.read(systemkey::dateTime, localFromUtc(wholeSecond(start)));
}

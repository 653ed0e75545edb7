#include "tick.h"

#include <QStringList>

namespace {

// Late enough that a timer firing a few milliseconds early is already in the
// new second; early enough that nobody sees the second change late.
constexpr int kTickMarginMs = 15;

} // namespace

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
    if (now.hour == 0 && now.minute == 0 && now.second < 2)
        return true;
    return calendarDate(now) != lastRedrawDate;
}

int nextTickDelay(UtcMs now)
{
    return msUntilNextSecond(now) + kTickMarginMs;
}

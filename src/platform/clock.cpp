/*
 * Supplies the system clock as the default time source and aligns instants to whole seconds.
 */
#include "clock.h"

#include <QDateTime>

UtcMs systemNow()
{
    return QDateTime::currentMSecsSinceEpoch();
}

TimeSource timeSourceOrSystem(TimeSource source)
{
    if (source)
        return source;
    return &systemNow;
}

int msUntilNextSecond(UtcMs now)
{
    // Non-negative remainder: -1 gives 999.
    const auto intoSecond = static_cast<int>(((now % 1000) + 1000) % 1000);
    return 1000 - intoSecond;
}

UtcMs wholeSecond(UtcMs now)
{
    return now + msUntilNextSecond(now) - 1000;
}

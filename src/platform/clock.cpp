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

#pragma once

#include <QString>

// The program's name as its user sees it: the task bar, error boxes, the About
// window, the notice at the target and the session's autostart entry.
inline QString programTitle()
{
    return QStringLiteral("Orvane计时牌");
}

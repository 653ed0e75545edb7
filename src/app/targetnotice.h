#pragma once

#include "platform/clock.h"

#include <optional>

// When the count reaches its target: once per target, and only when the board
// saw the target ahead of it, so a board started after the target, or
// settings applied again with the same target, announce nothing.
class TargetNotice
{
public:
    // Each time the settings take effect.
    void setTarget(UtcMs target, UtcMs now);
    // Each tick: true at the first tick at or past an armed target.
    bool due(UtcMs now);

private:
    std::optional<UtcMs> m_target;
    bool m_armed = false;
};

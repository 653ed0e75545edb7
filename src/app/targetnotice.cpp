#include "targetnotice.h"

void TargetNotice::setTarget(UtcMs target, UtcMs now)
{
    if (m_target == target)
        return;
    m_target = target;
    m_armed = now < target;
}

bool TargetNotice::due(UtcMs now)
{
    if (!m_armed || !m_target || now < *m_target)
        return false;
    // A clock set back afterwards does not announce the same target again.
    m_armed = false;
    return true;
}

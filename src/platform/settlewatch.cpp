#include "settlewatch.h"

bool SettleWatch::settled(const FileStamp &stamp, qint64 nowMs)
{
    // A clock set back restarts the spell rather than holding it off for good.
    if (stamp != m_seen || nowMs < m_seenAt) {
        m_seen = stamp;
        m_seenAt = nowMs;
    }
    return stamp.exists && stamp.size > 0 && nowMs - m_seenAt >= m_quietMs;
}

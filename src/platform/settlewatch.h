#pragma once

#include "filestamp.h"

#include <QtGlobal>

// Tells a finished version of a file from one that another program is still
// writing, copying or replacing: a version counts once the file has shown
// the same stamp for a quiet spell. A file that is missing or empty never
// counts; nothing takes an empty settings file or picture for a new one.
class SettleWatch
{
public:
    explicit SettleWatch(qint64 quietMs) : m_quietMs(quietMs) { }

    // What stat says at `nowMs` (any clock that counts milliseconds). True
    // when this stamp has been seen for at least the quiet spell.
    bool settled(const FileStamp &stamp, qint64 nowMs);

private:
    qint64 m_quietMs;
    FileStamp m_seen;
    qint64 m_seenAt = 0;
};

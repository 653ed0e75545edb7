#pragma once

#include "platform/datetime.h"
#include "schedule/event.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

// Writing times as a person reads them: "2027-03-28 02:30" on a zone's wall.
inline QDateTime wallIn(const char *zone, const char *text)
{
    const QDateTime parsed = QDateTime::fromString(QString::fromLatin1(text), "yyyy-MM-dd HH:mm");
    return QDateTime(parsed.date(), parsed.time(), QTimeZone(zone));
}

// A skipped wall time reads with the offset before the change, a repeated
// one as its first pass.
inline qint64 instantIn(const char *zone, const char *text)
{
    const QDateTime wall = wallIn(zone, text);
    return utcFromWall(wall.date(), wall.time(), wall.timeZone());
}

// The instant as "yyyy-MM-dd HH:mm" on a zone's wall, for messages that read.
inline std::string shownIn(const char *zone, qint64 instant)
{
    return QDateTime::fromMSecsSinceEpoch(instant, QTimeZone(zone))
        .toString("yyyy-MM-dd HH:mm t")
        .toStdString();
}

#pragma once

#include "platform/datetime.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// The parts of a time difference: days unbounded, the rest within a day.
struct DiffParts
{
    qint64 days = 0, hours = 0, minutes = 0, seconds = 0;
    bool operator==(const DiffParts &) const = default;
};

// Whole seconds between now and the target, never negative: the truncated
// floating-point product 86400 * |now - target|, plus one while the target is
// still ahead, so a countdown never shows zero before the target.
qint64 diffTotalSeconds(DateTime now, DateTime target);

// The same rule on real elapsed time: the UTC offsets in force at now and at
// the target (in seconds) take out a change of the clocks in between. With equal
// offsets the result is the one above, bit for bit.
qint64 diffTotalSeconds(DateTime now, DateTime target, int nowUtcOffset, int targetUtcOffset);

DiffParts splitDiffSeconds(qint64 total);

// The text of difference format 0 to 8; nullopt for any other index, which
// leaves the label as it is.
std::optional<QString> diffText(int format, qint64 total);

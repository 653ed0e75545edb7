#include "cyclepick.h"

namespace {

// Days count from here; any fixed day would do, but it may never change or
// every board's line moves.
const qint64 kEpochJulianDay = QDate(2000, 1, 1).toJulianDay();

std::optional<QString> pick(const QStringList &lines, std::optional<int> index)
{
    if (!index)
        return std::nullopt;
    return lines.at(*index);
}

} // namespace

std::optional<int> cycleIndex(qint64 position, qint64 period, int count)
{
    if (count <= 0 || period <= 0)
        return std::nullopt;
    // Floor division, so positions before zero keep the same turn order.
    qint64 turn = position / period;
    if (position % period < 0)
        --turn;
    const qint64 index = turn % count;
    return static_cast<int>(index < 0 ? index + count : index);
}

std::optional<QString> lineOfDay(const QStringList &lines, const QDate &date)
{
    if (!date.isValid())
        return std::nullopt;
    return pick(lines, cycleIndex(date.toJulianDay() - kEpochJulianDay, 1, lines.size()));
}

std::optional<QString> lineOfPeriod(const QStringList &lines, UtcMs now, int minutes)
{
    return pick(lines, cycleIndex(now, qint64(minutes) * 60'000, lines.size()));
}

std::optional<int> rotationIndex(int count, UtcMs now, int seconds)
{
    return cycleIndex(now, qint64(seconds) * 1000, count);
}

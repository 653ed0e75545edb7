#pragma once

#include <QtGlobal>

#include <functional>

// An instant: milliseconds since 1970-01-01 00:00:00 UTC. Local date-times are
// derived from it (datetime.h), so the two passes of a repeated autumn hour
// stay apart.
using UtcMs = qint64;

// Where "now" comes from. The board, its clock and the settings dialog share
// one; tests hand in their own.
using TimeSource = std::function<UtcMs()>;

// The system clock. The only place the program reads it for "now".
UtcMs systemNow();

// Milliseconds from now to the next whole second, 1 to 1000. Every UTC offset
// is whole seconds, so local seconds turn over at the same instants; a count of
// milliseconds since midnight works as well.
int msUntilNextSecond(UtcMs now);

// The instant at the start of its second.
UtcMs wholeSecond(UtcMs now);

// The given source, or the system clock when it is empty.
TimeSource timeSourceOrSystem(TimeSource source);

#pragma once

#include "event.h"
#include "platform/clock.h"

#include <QList>
#include <QTimeZone>

#include <optional>

struct ScheduleOptions
{
    // The board's zone: floating and all-day times are read in it, and a day
    // ends at its midnight.
    QTimeZone localZone = QTimeZone::systemTimeZone();
    // A passed occurrence stays in effect until the end of its day.
    bool holdToEndOfDay = true;
};

struct Occurrence
{
    int event = -1; // index in the event list
    UtcMs start = 0; // the instant counted to
    UtcMs heldUntil = 0; // the instant it stops being in effect
    bool operator==(const Occurrence &) const = default;
};

// The occurrence of one event in effect at now: its earliest one not yet
// past, a passed one counting until its hold ends. nullopt when every
// occurrence is over or the start is invalid.
std::optional<Occurrence> occurrenceInEffect(
    const QList<ScheduleEvent> &events, int index, UtcMs now, const ScheduleOptions &options);

// The ordering of occurrences: by start, then by list order.
bool occursBefore(const Occurrence &a, const Occurrence &b);

// Each event's occurrence in effect, in the order above, for a rotation.
QList<Occurrence> upcomingOccurrences(
    const QList<ScheduleEvent> &events, UtcMs now, const ScheduleOptions &options);

// The one the board counts to, from the list above: the earliest occurrence
// not yet past, a held one counting as not past. On a day of two exams a held
// one yields to the next that starts before its hold ends (so the board counts
// down to the afternoon's exam instead of staying on the morning's), and of
// several held ones the latest started holds.
std::optional<Occurrence> countedOccurrence(const QList<Occurrence> &upcoming, UtcMs now);

// Both of the above at once, without a cache.
std::optional<Occurrence> occurrenceCounted(
    const QList<ScheduleEvent> &events, UtcMs now, const ScheduleOptions &options);

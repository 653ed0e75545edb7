/*
 * Caches each event's occurrence in effect in one slot per event. A slot is recomputed only when
 * it was never computed, its hold has passed, or the clock went back. upcoming and inEffect read
 * only these slots.
 */
#include "schedulecursor.h"

#include <algorithm>
#include <utility>

ScheduleCursor::ScheduleCursor(QList<ScheduleEvent> events, ScheduleOptions options)
    : m_events(std::move(events)), m_options(std::move(options)), m_slots(m_events.size())
{ }

void ScheduleCursor::setEvents(QList<ScheduleEvent> events)
{
    m_events = std::move(events);
    // Every slot is reset, because the cached occurrences came from the old list.
    m_slots = QList<Slot>(m_events.size());
}

void ScheduleCursor::setOptions(ScheduleOptions options)
{
    m_options = std::move(options);
    // New options can change zones and holds, so all cached occurrences are dropped.
    m_slots = QList<Slot>(m_events.size());
}

void ScheduleCursor::refresh(UtcMs now)
{
    for (int i = 0; i < m_slots.size(); ++i) {
        Slot &slot = m_slots[i];
        const bool passed = slot.occurrence && slot.occurrence->heldUntil <= now;
        // A now earlier than computedAt means the clock went back, so the cached result is
        // recomputed.
        if (slot.known && !passed && now >= slot.computedAt)
            continue;
        slot.occurrence = occurrenceInEffect(m_events, i, now, m_options);
        slot.computedAt = now;
        slot.known = true;
    }
}

std::optional<Occurrence> ScheduleCursor::inEffect(UtcMs now)
{
    return countedOccurrence(upcoming(now), now);
}

QList<Occurrence> ScheduleCursor::upcoming(UtcMs now)
{
    refresh(now);
    QList<Occurrence> result;
    for (const Slot &slot : std::as_const(m_slots)) {
        if (slot.occurrence)
            result.append(*slot.occurrence);
    }
    std::sort(result.begin(), result.end(), occursBefore);
    return result;
}

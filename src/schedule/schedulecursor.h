#pragma once

#include "occurrence.h"

#include <QList>

#include <optional>

// The schedule as the board asks it once a second: each event's occurrence in
// effect is kept until its hold ends (or the clock goes back), so a tick
// costs a comparison per event and a repeat is expanded only when one passes.
class ScheduleCursor
{
public:
    explicit ScheduleCursor(QList<ScheduleEvent> events = {}, ScheduleOptions options = {});

    void setEvents(QList<ScheduleEvent> events);
    void setOptions(ScheduleOptions options);
    const QList<ScheduleEvent> &events() const { return m_events; }

    // What the board counts to at now (countedOccurrence); nullopt with no
    // event left.
    std::optional<Occurrence> inEffect(UtcMs now);
    // Every event's occurrence in effect, by start (upcomingOccurrences).
    QList<Occurrence> upcoming(UtcMs now);

private:
    struct Slot
    {
        std::optional<Occurrence> occurrence;
        UtcMs computedAt = 0;
        bool known = false;
    };
    void refresh(UtcMs now);

    QList<ScheduleEvent> m_events;
    ScheduleOptions m_options;
    QList<Slot> m_slots;
};

#pragma once

#include "platform/clock.h"
#include "platform/datetime.h"
#include "schedule/occurrence.h"
#include "settings/schedulesettings.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// What the schedule puts on the board at an instant. With no event in effect
// and no lines of the day it is empty, and the board is as without a schedule.
struct BoardSchedule
{
    // The occurrence in effect: the one the notice at the target announces.
    std::optional<Occurrence> inEffect;
    // The occurrence the count runs to: the one in effect, or during a
    // rotation the one whose turn it is.
    std::optional<Occurrence> counted;
    // The text of title 1 and title 2; none: the board's own caption.
    std::array<std::optional<QString>, 2> titles;
    bool operator==(const BoardSchedule &) const = default;
};

// How the schedule's settings read the events.
ScheduleOptions scheduleOptions(const ScheduleSettings &settings);

// The schedule at now. upcoming is every event's occurrence in effect at now,
// by start (ScheduleCursor::upcoming); events names them; today is now's
// local date. The event's name takes its title line; the line of the day
// takes its own, unless the event's name is there: a count without the name
// of what it counts to says nothing, so the line yields while an event is in
// effect and shows again when none is.
BoardSchedule boardScheduleAt(const ScheduleSettings &settings, const QList<ScheduleEvent> &events,
    const QList<Occurrence> &upcoming, UtcMs now, const QDate &today);

// The target the count runs to: the counted occurrence's start, else the
// board's own target.
DateTime scheduledTarget(const BoardSchedule &schedule, DateTime ownTarget);

// The text of a title (0: title 1, 1: title 2).
QString scheduledTitle(const BoardSchedule &schedule, int title, const QString &ownCaption);

// The events the board counts to: the list's, then the calendar file's, so
// an occurrence's event index stays put while the file changes.
QList<ScheduleEvent> boardEvents(
    const ScheduleSettings &settings, const QList<ScheduleEvent> &calendarEvents);

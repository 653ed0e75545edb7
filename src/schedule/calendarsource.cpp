#include "calendarsource.h"

// A first stand: the file and address handling follows.
struct CalendarSource::Private
{
    QList<ScheduleEvent> events;
};

CalendarSource::CalendarSource(QObject *parent) : QObject(parent), d(std::make_unique<Private>())
{ }

CalendarSource::~CalendarSource() = default;

void CalendarSource::setSource(const QString &, const QString &)
{ }

void CalendarSource::poll()
{ }

const QList<ScheduleEvent> &CalendarSource::events() const
{
    return d->events;
}

#pragma once

// What the schedule's sources share about libical: owning pointers and the
// passage between its wall times and Qt's. Not for use outside src/schedule/.

#include <libical/ical.h>

#include <QDate>
#include <QTime>

#include <memory>

namespace ical {

struct ComponentFree
{
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
struct PropertyFree
{
    void operator()(icalproperty *p) const { icalproperty_free(p); }
};
struct IteratorFree
{
    void operator()(icalrecur_iterator *i) const { icalrecur_iterator_free(i); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;
using Property = std::unique_ptr<icalproperty, PropertyFree>;
using Iterator = std::unique_ptr<icalrecur_iterator, IteratorFree>;

// libical reads later years but writes them as zeros.
constexpr int kLastYear = 3000;

// A floating wall time (no zone), or a date when time is null.
icaltimetype wallTime(const QDate &date, const QTime &time = {});

QDate dateOf(const icaltimetype &t);
QTime timeOf(const icaltimetype &t); // 00:00 for a date

} // namespace ical

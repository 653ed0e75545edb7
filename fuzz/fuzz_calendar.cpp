// The calendar reader on arbitrary bytes (a school's published calendar comes
// from the network), and the writer on what it read. Checks:
//  - reading never crashes, whatever the bytes;
//  - the events read, written and read again, are as many and keep their
//    names and first starts;
//  - expanding their repeats ends, with an occurrence not yet over.
//
// The seeds are the unit tests' calendars and the inputs that once failed.
// fuzz-corpus: tests/fixtures/calendar
#include "schedule/calendarfile.h"
#include "schedule/occurrence.h"
#include "schedule/walltime.h"

#include <QByteArray>
#include <QTimeZone>

#include <cstdio>
#include <cstdlib>

namespace {

#define check(ok) checkAt((ok), __LINE__)
void checkAt(bool ok, int line)
{
    if (!ok) {
        std::fprintf(stderr, "check failed at fuzz_calendar.cpp:%d\n", line);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const CalendarContents read = readCalendar(
        QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    const CalendarContents again = readCalendar(writeCalendar(read.events, 0));
    check(again.events.size() == read.events.size());
    const QTimeZone utc = QTimeZone::utc();
    for (qsizetype i = 0; i < read.events.size() && i < again.events.size(); ++i) {
        check(again.events[i].name == read.events[i].name);
        check(instantOf(again.events[i].start, utc) == instantOf(read.events[i].start, utc));
    }
    const UtcMs now = 1'812'000'000'000; // June 2027
    const ScheduleOptions options {QTimeZone("Asia/Shanghai"), true};
    for (qsizetype i = 0; i < read.events.size(); ++i) {
        if (const auto o = occurrenceInEffect(read.events, int(i), now, options))
            check(o->heldUntil > now && o->start <= o->heldUntil);
    }
    return 0;
}

// One tick's question "what is in effect now" for a school year's list: the
// cursor that keeps each event's occurrence, against the rule asked afresh;
// and reading a large calendar file.
//
//   bench_schedule [--benchmark_filter=...]
#include "schedule/calendarfile.h"
#include "schedule/schedulecursor.h"

#include <benchmark/benchmark.h>

namespace {

const QTimeZone kZone("Asia/Shanghai");

// Repeats that started long ago cost the most to expand afresh.
QList<ScheduleEvent> schoolYear()
{
    QList<ScheduleEvent> events;
    const auto add = [&](const char *name, QDate date, RepeatFrequency f, int count = 0) {
        ScheduleEvent e;
        e.name = QString::fromUtf8(name);
        e.start = QDateTime(date, QTime(8, 0), kZone);
        e.repeat.frequency = f;
        e.repeat.count = count;
        events.append(e);
    };
    add("周测", QDate(2020, 9, 2), RepeatFrequency::Weekly);
    add("早读", QDate(2020, 9, 1), RepeatFrequency::Daily, 5000);
    add("月考", QDate(2020, 9, 30), RepeatFrequency::Monthly);
    add("高考", QDate(2021, 6, 7), RepeatFrequency::Yearly);
    add("期末", QDate(2027, 1, 20), RepeatFrequency::None);
    return events;
}

const qint64 kNow = QDateTime(QDate(2027, 1, 6), QTime(9, 0), kZone).toMSecsSinceEpoch();

void cursorTick(benchmark::State &state)
{
    ScheduleCursor cursor(schoolYear(), {kZone, true});
    qint64 now = kNow;
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(cursor.inEffect(now));
        now += 1000;
    }
}
BENCHMARK(cursorTick);

void ruleAfresh(benchmark::State &state)
{
    const QList<ScheduleEvent> events = schoolYear();
    qint64 now = kNow;
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(upcomingOccurrences(events, now, {kZone, true}));
        now += 1000;
    }
}
BENCHMARK(ruleAfresh);

// A followed calendar file is read again whenever it changes: a school's
// year of a thousand events, written as calendar programs write them.
void readYear(benchmark::State &state)
{
    QList<ScheduleEvent> events;
    for (int i = 0; i < 1000; ++i) {
        ScheduleEvent e;
        e.name = QStringLiteral("第%1节 期末考试").arg(i);
        e.start = QDateTime(QDate(2027, 1, 1).addDays(i % 365), QTime(8, 0), kZone);
        if (i % 10 == 0)
            e.repeat.frequency = RepeatFrequency::Weekly;
        events.append(e);
    }
    const QByteArray text = writeCalendar(events, 0);
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(readCalendar(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(readYear)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

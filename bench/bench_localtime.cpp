// What the tick spends on time: the instant's local time and the target's
// offset, against the one local-time conversion any clock display makes
// (QtLocalNow). Europe/Berlin, so the zone rules are looked up for real.
#include "platform/clock.h"
#include "platform/datetime.h"

#include <benchmark/benchmark.h>

#include <QDateTime>

#include <cstdlib>
#include <ctime>

namespace {

void useBerlin()
{
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
}

void BM_QtLocalNow(benchmark::State &state)
{
    useBerlin();
    for (auto _ : state)
        benchmark::DoNotOptimize(QDateTime::currentDateTime().time().second());
}
BENCHMARK(BM_QtLocalNow);

void BM_LocalAtInstant(benchmark::State &state)
{
    useBerlin();
    UtcMs now = systemNow();
    for (auto _ : state)
        benchmark::DoNotOptimize(localAt(now += 1000).utcOffset);
}
BENCHMARK(BM_LocalAtInstant);

void BM_TargetOffset(benchmark::State &state)
{
    useBerlin();
    const DateTime target = *encodeDateTime(2027, 6, 7, 9);
    for (auto _ : state)
        benchmark::DoNotOptimize(utcOffsetAt(target));
}
BENCHMARK(BM_TargetOffset);

} // namespace

BENCHMARK_MAIN();

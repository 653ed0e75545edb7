// What one tick formats, measured against Qt formatting the same fields.
#include "platform/datetimetext.h"
#include "platform/formatdatetime.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QLocale>

namespace {

// Both constants hold the same instant, 2024-03-07 09:05:03.045, so the formatter and Qt sides
// format identical fields.
const DateTime kValue = *encodeDateTime(2024, 3, 7, 9, 5, 3, 45);
const QDateTime kQtValue(QDate(2024, 3, 7), QTime(9, 5, 3, 45));

void qtTime(benchmark::State &state)
{
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(kQtValue.time().toString(QStringLiteral("hh:mm:ss")));
}
BENCHMARK(qtTime);

void qtDate(benchmark::State &state)
{
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(kQtValue.date().toString(QStringLiteral("yyyy-MM-dd")));
}
BENCHMARK(qtDate);

// The pattern comes in through BENCHMARK_CAPTURE and is turned into a QString once, before the
// loop, so the conversion stays out of the timed part.
void formatPattern(benchmark::State &state, const char16_t *pattern)
{
    const FormatSettings fs = FormatSettings::neutral();
    const QString p = QString::fromUtf16(pattern);
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(FormatDateTime(p, kValue, fs));
}
// Each capture is the formatter's spelling of fields that the Qt benchmarks above format with Qt's
// own pattern letters.
BENCHMARK_CAPTURE(formatPattern, time, u"hh:nn:ss");
BENCHMARK_CAPTURE(formatPattern, date, u"yyyy-mm-dd");
BENCHMARK_CAPTURE(formatPattern, chinese_date, u"yyyy年m月d日");
BENCHMARK_CAPTURE(formatPattern, c, u"c");
// A long quoted literal followed by the year, so this case times the copying of quoted text rather
// than field formatting.
BENCHMARK_CAPTURE(formatPattern, at_limit,
    u"'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
    u"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
    u"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
    u"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx' yyyy");

void writeSettingsText(benchmark::State &state)
{
    const FormatSettings fs = FormatSettings::neutral();
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(formatSettingsDateTime(kValue, fs));
}
BENCHMARK(writeSettingsText);

// The text is made by the settings writer from the same value before the loop, so the loop times
// only the parse of what the writer produces.
void readSettingsText(benchmark::State &state)
{
    const FormatSettings fs = FormatSettings::neutral();
    const QString text = formatSettingsDateTime(kValue, fs);
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(parseSettingsDateTime(text, fs));
}
BENCHMARK(readSettingsText);

void settingsFromLocale(benchmark::State &state)
{
    // The locale is built once outside the loop, so only the derivation of the settings from it is
    // timed.
    const QLocale locale(QStringLiteral("zh_CN"));
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(FormatSettings::fromLocale(locale));
}
BENCHMARK(settingsFromLocale);

} // namespace

// BENCHMARK_MAIN supplies main, and this program creates no QApplication.
BENCHMARK_MAIN();

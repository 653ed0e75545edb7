// The date-time pattern formatter and the settings date-time reader on
// arbitrary patterns and texts. Input: one byte choosing the value and the
// settings, then a pattern, optionally followed by a NUL and a pattern that
// stands in for the regional short date and long time. Checks:
//  - no result is longer than 256 GBK bytes;
//  - a result is a prefix of the result for the same (non-empty) pattern with
//    quoted text appended, so the limit cuts and nothing else changes;
//  - a text the reader accepts is written back and read again to the same second.
//
// fuzz-corpus: fuzz/corpus/formatter
#include "platform/datetimetext.h"
#include "platform/formatdatetime.h"
#include "platform/textcodec.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

#define check(ok) checkAt((ok), __LINE__)
void checkAt(bool ok, int line)
{
    if (!ok) {
        std::fprintf(stderr, "check failed at fuzz_formatter.cpp:%d\n", line);
        std::abort();
    }
}

const double kValues[] = {
    45358.0 + (9 * 3600 + 5 * 60 + 3.045) / 86400, // 2024-03-07 09:05:03.045
    45358.0 + (21 * 3600 + 5 * 60 + 3.045) / 86400, // the same evening
    45358.0, // midnight
    0.5, // noon of the origin day
    -1.25, // before the origin
    -693593.0, // the first day
    2958465.99999999, // the last moment
    std::numeric_limits<double>::quiet_NaN(),
    1e300,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t selector = data[0];
    const QByteArray bytes(
        reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArray first = nul < 0 ? bytes : bytes.left(nul);
    // Odd selectors read the pattern as UTF-16, which lets lone surrogates in.
    const QString pattern = (selector & 0x80) != 0
        ? QString(reinterpret_cast<const QChar *>(first.constData()), first.size() / 2)
        : QString::fromUtf8(first);
    const DateTime value = kValues[selector % std::size(kValues)];

    FormatSettings fs = FormatSettings::neutral();
    if (nul >= 0) {
        const QString regional = QString::fromUtf8(bytes.mid(nul + 1));
        fs.shortDateFormat = regional;
        fs.longTimeFormat = regional;
        fs.longDateFormat = regional;
        fs.shortTimeFormat = regional;
    }

    const QString out = FormatDateTime(pattern, value, fs);
    check(gbkByteCount(out) <= 256);
    const QString longer = FormatDateTime(pattern + u'\'' + QString(300, u'x') + u'\'', value, fs);
    check(gbkByteCount(longer) <= 256);
    // An empty pattern formats as c, so only a non-empty one has this property.
    check(pattern.isEmpty() || longer.startsWith(out));

    if (const auto read = parseSettingsDateTime(pattern, fs)) {
        check(*read >= kMinDateTimeDay - 1 && *read < kMaxDateTimeDay + 1);
        CivilDateTime c = decodeDateTime(*read);
        c.msec = 0;
        const auto again = parseSettingsDateTime(formatSettingsDateTime(*read, fs), fs);
        // Regional patterns from the input need not be readable, so only the
        // fixed settings must round-trip.
        if (nul < 0) {
            check(again.has_value());
            check(decodeDateTime(*again) == c);
        }
    }
    return 0;
}

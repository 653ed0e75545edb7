/*
 * Tests the two functions that write and read a date-time in the settings file's text form.
 * formatSettingsDateTime renders a DateTime by a FormatSettings, and parseSettingsDateTime turns
 * text back into an optional DateTime. The tables check writing, then reading by the settings' own
 * pattern, then reading ISO 8601 and other locales' numeric forms where the fields can be told
 * apart. Further tests check the two-digit-year window around the current year, and a round trip
 * across years 1 to 9999 for several locales. show turns each result into a plain string, so a
 * failed expectation prints the date rather than a serial value.
 */
#include "platform/datetimetext.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

#include <optional>
#include <string>

namespace {

// Renders a parse result as zero-padded "yyyy-mm-dd hh:nn:ss.zzz", or "nullopt" when it is empty,
// so results compare as text; 1 May 2010 9:30 gives "2010-05-01 09:30:00.000".
std::string show(const std::optional<DateTime> &v)
{
    if (!v)
        return "nullopt";
    const CivilDateTime c = decodeDateTime(*v);
    // A year up to 9999 gives 23 characters plus the terminator, well inside 64.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", c.year, c.month, c.day,
        c.hour, c.minute, c.second, c.msec);
    return buf;
}

struct WriteCase
{
    CivilDateTime value;
    const char *text;
};

class SettingsDateTimeWrite : public testing::TestWithParam<WriteCase>
{
};

// The expected texts show the neutral short date, a blank, then the long time; the time is left
// out when the time of day, with milliseconds dropped, is zero, as the 0:00:00.500 row shows.
TEST_P(SettingsDateTimeWrite, ShortDateThenLongTime)
{
    const WriteCase &c = GetParam();
    EXPECT_EQ(
        formatSettingsDateTime(*encodeDateTime(c.value), FormatSettings::neutral()).toStdString(),
        c.text);
}

// Year 99 is written with four digits as 0099; the window test below shows that a bare "99" would
// be read as a year near the present.
INSTANTIATE_TEST_SUITE_P(Table, SettingsDateTimeWrite,
    testing::Values(WriteCase {{2010, 5, 1, 9, 30, 0, 0}, "2010-5-1 9:30:00"},
        WriteCase {{2010, 5, 1, 0, 0, 0, 0}, "2010-5-1"},
        // Fractions are dropped, not rounded.
        WriteCase {{2010, 5, 1, 9, 30, 0, 999}, "2010-5-1 9:30:00"},
        WriteCase {{2010, 5, 1, 0, 0, 0, 500}, "2010-5-1"},
        WriteCase {{2010, 5, 1, 0, 0, 1, 0}, "2010-5-1 0:00:01"},
        WriteCase {{99, 1, 2, 13, 4, 5, 0}, "0099-1-2 13:04:05"},
        WriteCase {{1800, 1, 1, 6, 0, 0, 0}, "1800-1-1 6:00:00"},
        WriteCase {{9999, 12, 31, 23, 59, 59, 999}, "9999-12-31 23:59:59"}));

struct ReadCase
{
    const char *text;
    const char *expected; // "nullopt" when the text doesn't parse
};

// gtest uses this overload to name each parameter in failure output, so only the input text is
// printed.
void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class SettingsDateTimeRead : public testing::TestWithParam<ReadCase>
{
};

// The reader gets the same neutral settings as the writer above, so "2010-5-1 9:30:00" is read
// back from exactly what the first WriteCase writes.
TEST_P(SettingsDateTimeRead, ParsesByTheSameSettings)
{
    const ReadCase &c = GetParam();
    EXPECT_EQ(show(parseSettingsDateTime(QString::fromUtf8(c.text), FormatSettings::neutral())),
        c.expected);
}

// Accepted: extra blanks, missing seconds or minutes, and am/pm before or after the hour.
// Rejected: impossible dates such as 2023-2-29, years 0 and 10000, hours 13 or 0 with a marker,
// trailing text, and full-width digits.
INSTANTIATE_TEST_SUITE_P(Table, SettingsDateTimeRead,
    testing::Values(ReadCase {"2010-5-1 9:30:00", "2010-05-01 09:30:00.000"},
        ReadCase {"2010-5-1", "2010-05-01 00:00:00.000"},
        ReadCase {"2010-05-01 09:30", "2010-05-01 09:30:00.000"},
        ReadCase {"  2010-5-1   23:59:59 ", "2010-05-01 23:59:59.000"},
        ReadCase {"2010 - 5 - 1", "2010-05-01 00:00:00.000"},
        ReadCase {"0099-1-2 13:04:05", "0099-01-02 13:04:05.000"},
        ReadCase {"0001-1-1", "0001-01-01 00:00:00.000"},
        ReadCase {"2010-5-1 9", "2010-05-01 09:00:00.000"},
        ReadCase {"2010-5-1 9:30:00 PM", "2010-05-01 21:30:00.000"},
        ReadCase {"2010-5-1 12:00 am", "2010-05-01 00:00:00.000"},
        ReadCase {"2010-5-1 PM 1:02:03", "2010-05-01 13:02:03.000"},
        // What doesn't parse.
        ReadCase {"", "nullopt"}, ReadCase {"   ", "nullopt"}, ReadCase {"abc", "nullopt"},
        ReadCase {"2010-13-1", "nullopt"}, ReadCase {"2023-2-29", "nullopt"},
        ReadCase {"2010-4-31", "nullopt"}, ReadCase {"0000-1-1", "nullopt"},
        ReadCase {"10000-1-1", "nullopt"}, ReadCase {"2010-5", "nullopt"},
        ReadCase {"2010-5-1 24:00:00", "nullopt"}, ReadCase {"2010-5-1 9:60:00", "nullopt"},
        ReadCase {"2010-5-1 9:30:00 junk", "nullopt"}, ReadCase {"2010-5-1 13:00 PM", "nullopt"},
        ReadCase {"2010-5-1 0:30 AM", "nullopt"}, ReadCase {"2010-5-1 9:", "nullopt"},
        ReadCase {"2010-5-1x", "nullopt"}, ReadCase {"2010-5-1 9:30:00 2010-5-1", "nullopt"},
        // Not by these settings, but ISO 8601.
        ReadCase {"2010/5/1", "2010-05-01 00:00:00.000"}, ReadCase {"１２３", "nullopt"}));

// Text that the reader's own settings don't read: ISO 8601 and other
// locales' numeric forms, where their reading is not in doubt.
struct OtherCase
{
    const char *locale; // the reader's
    const char *text;
    const char *expected;
};

void PrintTo(const OtherCase &c, std::ostream *os)
{
    *os << c.locale << " \"" << c.text << '"';
}

class SettingsDateTimeOther : public testing::TestWithParam<OtherCase>
{
};

// The settings come from the named locale, so each text is read by a reader whose own pattern
// doesn't match it.
TEST_P(SettingsDateTimeOther, ParsesWhereItCanBeToldApart)
{
    const OtherCase &c = GetParam();
    const FormatSettings fs = FormatSettings::fromLocale(QLocale(QString::fromUtf8(c.locale)));
    EXPECT_EQ(show(parseSettingsDateTime(QString::fromUtf8(c.text), fs)), c.expected);
}

// A T may join date and time, and a fraction is read but dropped to the whole second (.250 gives
// .000); a Z or +08:00 suffix is refused, since the result has no zone.
INSTANTIATE_TEST_SUITE_P(Iso, SettingsDateTimeOther,
    testing::Values(OtherCase {"en_US", "2026-12-07", "2026-12-07 00:00:00.000"},
        OtherCase {"de_DE", "2026-12-07 19:35", "2026-12-07 19:35:00.000"},
        OtherCase {"zh_CN", "2026-12-07T19:35:12", "2026-12-07 19:35:12.000"},
        OtherCase {"en_GB", "2026-12-07T19:35:12.250", "2026-12-07 19:35:12.000"},
        OtherCase {"en_US", "2026-2-7 7:05:00", "2026-02-07 07:05:00.000"},
        OtherCase {"fr_FR", "2026/12/07", "2026-12-07 00:00:00.000"},
        // Not a local date-time, or not a whole one.
        OtherCase {"en_US", "2026-12-07T19:35:12Z", "nullopt"},
        OtherCase {"en_US", "2026-12-07T19:35:12+08:00", "nullopt"},
        OtherCase {"en_US", "2026-12-07T", "nullopt"},
        OtherCase {"en_US", "2026-12-07 19:", "nullopt"},
        OtherCase {"en_US", "2026-12-07 24:00", "nullopt"},
        OtherCase {"en_US", "2026-13-07", "nullopt"}, OtherCase {"en_US", "2026-02-30", "nullopt"},
        OtherCase {"en_US", "2026-12/07", "nullopt"}, OtherCase {"en_US", "20261-12-07", "nullopt"},
        OtherCase {"en_US", "2026-12-07x", "nullopt"}));

// 12/13/2026 can only be month 12, day 13, and 13/12/2026 only day 13, month 12; 12/12 reads the
// same either way, which is why de_DE and zh_CN agree on it.
INSTANTIATE_TEST_SUITE_P(OtherLocale, SettingsDateTimeOther,
    testing::Values(OtherCase {"zh_CN", "12/12/2026 7:35:12 PM", "2026-12-12 19:35:12.000"},
        OtherCase {"de_DE", "12/12/2026 7:35:12 PM", "2026-12-12 19:35:12.000"},
        OtherCase {"zh_CN", "12/13/2026 7:35 AM", "2026-12-13 07:35:00.000"},
        OtherCase {"zh_CN", "13/12/2026 19:35:12", "2026-12-13 19:35:12.000"},
        OtherCase {"en_US", "07.12.2026 19:35:12", "2026-12-07 19:35:12.000"},
        OtherCase {"en_US", "7.12.2026. 19.35.12", "2026-12-07 19:35:12.000"},
        OtherCase {"en_US", "2026/12/7 下午7:35:12", "2026-12-07 19:35:12.000"},
        OtherCase {"en_US", "2026年12月7日 19:35", "2026-12-07 19:35:00.000"},
        OtherCase {"en_US", "2026. 12. 7. 오후 7:35:12", "2026-12-07 19:35:12.000"},
        // Month or day first can't be told: the reader's default, not a guess.
        OtherCase {"zh_CN", "7/12/2026", "nullopt"},
        OtherCase {"zh_CN", "7-12-2026 19:35", "nullopt"},
        // No four-digit year, no telling which number is the year.
        OtherCase {"de_DE", "12/12/26", "nullopt"},
        OtherCase {"zh_CN", "12/12/2026 13:00 PM", "nullopt"},
        OtherCase {"zh_CN", "12/12/2026 7:35:12 XM", "nullopt"},
        OtherCase {"zh_CN", "12/12/2026T19:35", "nullopt"},
        OtherCase {"en_US", "2026年12年7", "nullopt"},
        OtherCase {"en_US", "7年12月2026日", "nullopt"},
        OtherCase {"en_US", "2026年12月7", "nullopt"}));

// The expected year depends on today's date, so the test checks the rule rather than fixed years:
// the last two digits are kept and the result lies within 50 years of the current year.
TEST(SettingsDateTimeRead, TwoDigitYearsFallWithinFiftyYearsOfNow)
{
    const int thisYear = QDate::currentDate().year();
    for (int yy = 0; yy < 100; ++yy) {
        const QString text = QString::asprintf("%d-6-15", yy);
        const std::optional<DateTime> v = parseSettingsDateTime(text, FormatSettings::neutral());
        ASSERT_TRUE(v.has_value()) << yy;
        const int year = decodeDateTime(*v).year;
        EXPECT_EQ(year % 100, yy);
        EXPECT_LE(std::abs(year - thisYear), 50) << yy;
    }
}

// Settings of several shapes: separators of their own, literal text, am/pm
// before or after the hour, right-to-left marks.
class SettingsDateTimeRoundTrip : public testing::TestWithParam<const char *>
{
protected:
    // The parameter "fixed" selects the neutral settings; any other parameter is a locale name.
    FormatSettings settings() const
    {
        const QString name = QString::fromUtf8(GetParam());
        return name == u"fixed" ? FormatSettings::neutral()
                                : FormatSettings::fromLocale(QLocale(name));
    }
};

TEST_P(SettingsDateTimeRoundTrip, ReadsBackToTheSecondAcrossTheRange)
{
    const FormatSettings fs = settings();
    int failures = 0;
    // A stride of 113 days, 7919 minutes and 13 seconds visits times all
    // over the day and dates all over the years 1 to 9999.
    const double step = 113 + (7919.0 * 60 + 13) / 86400;
    // Running to kMaxDateTimeDay + 1 keeps values inside the last day; stopping after five
    // failures keeps the output short.
    for (double v = kMinDateTimeDay; v < kMaxDateTimeDay + 1 && failures < 5; v += step) {
        CivilDateTime c = decodeDateTime(v);
        // The writer drops milliseconds, so the expected value is truncated to the second before
        // it is compared.
        c.msec = 0;
        const QString text = formatSettingsDateTime(v, fs);
        const std::optional<DateTime> back = parseSettingsDateTime(text, fs);
        // The comparison uses the decoded calendar fields, not the raw serial value, so a
        // read-back counts as equal when it matches to the second.
        if (!back || decodeDateTime(*back) != c) {
            ADD_FAILURE() << text.toStdString() << " read as " << show(back);
            ++failures;
        }
    }
}

// The locales give date and time separators of their own, literal text, am/pm on either side of
// the hour, and right-to-left marks.
INSTANTIATE_TEST_SUITE_P(Table, SettingsDateTimeRoundTrip,
    testing::Values("fixed", "zh_CN", "en_US", "de_DE", "ko_KR", "fr_CA", "ar_EG", "bg_BG", "hu_HU",
        "zh_TW", "fi_FI", "th_TH"));

} // namespace

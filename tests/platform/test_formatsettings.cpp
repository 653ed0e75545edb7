/*
 * Tests FormatSettings: fromLocale turns a QLocale's formats into this code's pattern letters,
 * separators, names and am/pm texts; neutral holds fixed values; system picks a locale from
 * LC_ALL, LC_TIME and LANG. Each locale row also writes one date-time through
 * formatSettingsDateTime to show the pattern in use. One test runs every locale Qt lists through a
 * write-then-read round trip with parseSettingsDateTime. The environment test relies on its
 * fixture to clear the three variables first and restore them afterwards.
 */
#include "platform/datetimetext.h"
#include "platform/formatdatetime.h"
#include "platform/formatsettings.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace {

struct LocaleCase
{
    const char *locale;
    const char *shortDate, *dateSeparator;
    const char *longTime, *timeSeparator;
    const char *written; // 2024-03-07 21:05:03 as the settings file writes it
};

void PrintTo(const LocaleCase &c, std::ostream *os)
{
    *os << c.locale;
}

class FormatSettingsFromLocale : public testing::TestWithParam<LocaleCase>
{
};

// Patterns use / and : as placeholders that are filled from dateSeparator and timeSeparator:
// de_DE's "dd/mm/yyyy" with "." writes 07.03.2024, and ko_KR's trailing "/" becomes ". ".
TEST_P(FormatSettingsFromLocale, ConvertsToDelphiStylePatterns)
{
    const LocaleCase &c = GetParam();
    const FormatSettings fs = FormatSettings::fromLocale(QLocale(QString::fromUtf8(c.locale)));
    EXPECT_EQ(fs.shortDateFormat.toStdString(), c.shortDate);
    EXPECT_EQ(fs.dateSeparator.toStdString(), c.dateSeparator);
    EXPECT_EQ(fs.longTimeFormat.toStdString(), c.longTime);
    EXPECT_EQ(fs.timeSeparator.toStdString(), c.timeSeparator);
    EXPECT_EQ(
        formatSettingsDateTime(*encodeDateTime(2024, 3, 7, 21, 5, 3), fs).toStdString(), c.written);
}

INSTANTIATE_TEST_SUITE_P(Table, FormatSettingsFromLocale,
    testing::Values(LocaleCase {"zh_CN", "yyyy/m/d", "/", "hh:nn:ss", ":", "2024/3/7 21:05:03"},
        // Two-digit years become four; the time zone is dropped.
        LocaleCase {"en_US", "m/d/yyyy", "/", "h:nn:ss ampm", ":", "3/7/2024 9:05:03 PM"},
        LocaleCase {"de_DE", "dd/mm/yyyy", ".", "hh:nn:ss", ":", "07.03.2024 21:05:03"},
        LocaleCase {"fi_FI", "d/m/yyyy", ".", "h:nn:ss", ".", "7.3.2024 21.05.03"},
        // Letters of literal text are quoted so they aren't read as specifiers.
        LocaleCase {"fr_CA", "yyyy/mm/dd", "-", "hh \"h\" nn \"min\" ss \"s\"", ":",
            "2024-03-07 21 h 05 min 03 s"},
        // The am/pm text before the hour still makes it a 12-hour clock.
        LocaleCase {
            "ko_KR", "yyyy/ m/ d/", ".", "ampm h시 n분 s초", ":", "2024. 3. 7. 오후 9시 5분 3초"},
        LocaleCase {"zh_CN.UTF-8", "yyyy/m/d", "/", "hh:nn:ss", ":", "2024/3/7 21:05:03"}));

// The long date pattern dddddd for zh_CN ends with the weekday name, so Thursday's 星期四 follows the
// date.
TEST(FormatSettingsFromLocale, NamesAndTexts)
{
    const FormatSettings fs = FormatSettings::fromLocale(QLocale("zh_CN"));
    EXPECT_EQ(fs.longDayNames.front(), "星期日"); // Sunday first
    EXPECT_EQ(fs.longDayNames.back(), "星期六");
    EXPECT_EQ(fs.longMonthNames.front(), "一月");
    EXPECT_EQ(fs.timeAMString, "上午");
    EXPECT_EQ(fs.timePMString, "下午");
    EXPECT_EQ(fs.eraName, "公元");
    EXPECT_EQ(FormatDateTime("dddddd", *encodeDateTime(2024, 3, 7), fs), "2024年3月7日星期四");

    const FormatSettings en = FormatSettings::fromLocale(QLocale("en_US"));
    EXPECT_EQ(en.shortDayNames.front(), "Sun");
    EXPECT_EQ(en.longMonthNames.back(), "December");
    EXPECT_EQ(en.eraName, "AD");
}

// Every locale Qt knows: settings that write a date-time it can't read back
// would lose the target, so whatever the locale, the text must round-trip.
TEST(FormatSettingsFromLocale, EveryLocaleWritesWhatItReadsBack)
{
    // The test fails if no more than 100 locales are listed, so the loop can't pass on a short
    // list.
    const QList<QLocale> locales
        = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(locales.size(), 100);
    // The samples cover year 1, the two-digit year 99, noon, the last second of a day, and the
    // last day at midnight, which is written without a time; all milliseconds are zero because the
    // writer drops them.
    const CivilDateTime samples[] = {
        {2010, 5, 1, 9, 30, 0, 0},
        {1, 1, 1, 0, 0, 1, 0},
        {99, 12, 31, 12, 0, 0, 0},
        {1800, 2, 3, 23, 59, 59, 0},
        {9999, 12, 31, 0, 0, 0, 0},
        {2024, 10, 27, 11, 22, 33, 0},
    };
    int failures = 0;
    for (const QLocale &locale : locales) {
        const FormatSettings fs = FormatSettings::fromLocale(locale);
        // Formatting picks names by month and weekday index, so each list must have exactly 12 or
        // 7 entries.
        ASSERT_EQ(fs.shortMonthNames.size(), 12);
        ASSERT_EQ(fs.longMonthNames.size(), 12);
        ASSERT_EQ(fs.shortDayNames.size(), 7);
        ASSERT_EQ(fs.longDayNames.size(), 7);
        for (const CivilDateTime &c : samples) {
            const QString text = formatSettingsDateTime(*encodeDateTime(c), fs);
            const std::optional<DateTime> back = parseSettingsDateTime(text, fs);
            // Every failure is counted, but only the first five are reported.
            if ((!back || decodeDateTime(*back) != c) && ++failures <= 5)
                ADD_FAILURE() << locale.name().toStdString() << ": " << text.toStdString();
        }
    }
}

// The short date uses / as a placeholder, with "-" as the separator, which is why neutral settings
// write "2010-5-1".
TEST(FormatSettingsNeutral, KnownValues)
{
    const FormatSettings fs = FormatSettings::neutral();
    EXPECT_EQ(fs.dateSeparator, "-");
    EXPECT_EQ(fs.timeSeparator, ":");
    EXPECT_EQ(fs.shortDateFormat, "yyyy/M/d");
    EXPECT_EQ(fs.longTimeFormat, "H:nn:ss");
    EXPECT_EQ(fs.shortMonthNames.size(), 12);
    EXPECT_EQ(fs.longDayNames.size(), 7);
    EXPECT_EQ(fs.longDayNames.front(), "Sunday");
}

// Sets the locale variables for one test and restores them afterwards.
class FormatSettingsSystem : public testing::Test
{
protected:
    // Each variable is saved if set and then unset, so system() starts with none of the three
    // present.
    void SetUp() override
    {
        for (const char *var : kVars) {
            if (const char *value = std::getenv(var))
                m_saved[var] = value;
            unsetenv(var);
        }
    }
    // Variables that were set are restored to their saved value; variables that were unset are
    // unset again.
    void TearDown() override
    {
        for (const char *var : kVars) {
            const auto it = m_saved.find(var);
            if (it != m_saved.end())
                setenv(var, it->second.c_str(), 1);
            else
                unsetenv(var);
        }
    }

    static constexpr const char *kVars[] = {"LC_ALL", "LC_TIME", "LANG"};

private:
    // Holds only the variables that had a value at SetUp; a name missing here is unset on
    // teardown.
    std::map<std::string, std::string> m_saved;
};

TEST_F(FormatSettingsSystem, FollowsTheTimeLocaleVariables)
{
    const FormatSettings zh = FormatSettings::fromLocale(QLocale("zh_CN"));
    const FormatSettings de = FormatSettings::fromLocale(QLocale("de_DE"));
    const FormatSettings neutral = FormatSettings::neutral();

    // With all three variables unset, system() falls back to the neutral settings; C, POSIX and
    // their UTF-8 forms below do the same.
    EXPECT_EQ(FormatSettings::system().shortDateFormat, neutral.shortDateFormat);
    setenv("LANG", "zh_CN.UTF-8", 1);
    EXPECT_EQ(FormatSettings::system().longDayNames, zh.longDayNames);
    setenv("LC_TIME", "de_DE.UTF-8", 1); // LC_TIME wins over LANG
    EXPECT_EQ(FormatSettings::system().shortDateFormat, de.shortDateFormat);
    setenv("LC_ALL", "C", 1); // and LC_ALL over both
    EXPECT_EQ(FormatSettings::system().shortDateFormat, neutral.shortDateFormat);
    for (const char *name : {"POSIX", "C.UTF-8", "C.utf8"}) {
        setenv("LC_ALL", name, 1);
        EXPECT_EQ(FormatSettings::system().longMonthNames, neutral.longMonthNames) << name;
    }
}

} // namespace

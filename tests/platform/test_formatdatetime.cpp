/*
 * Tests FormatDateTime, which expands a pattern of specifier letters against a DateTime and a
 * FormatSettings, and gbkByteCount, which measures text in GB18030 bytes. Table suites pin down
 * each specifier under neutral settings, then the effect of letter case and runs, and the rule
 * that m right after h means minutes. They also cover am/pm markers that switch the hour to a
 * 12-hour clock, quoting, and the dialog presets. Separate tests show that regional values come
 * from the settings and that regional patterns expand one level only. Others show that missing
 * names give empty text, that out-of-range values are clamped, and that the output is capped at
 * 256 bytes without splitting a character.
 */
#include "platform/formatdatetime.h"
#include "platform/textcodec.h"

#include <gtest/gtest.h>

#include "common/testutil.h"

#include <string>

namespace {

using testutil::at;

// Thursday 7 March 2024, morning and evening, midnight and noon.
const DateTime kMorning = at(2024, 3, 7, 9, 5, 3, 45);
// Same instant as kMorning but at 21h, so 12-hour output differs from 24-hour output.
const DateTime kEvening = at(2024, 3, 7, 21, 5, 3, 45);
// Zero time of day, so c and the empty pattern write the date alone, and h with a marker shows 12.
const DateTime kMidnight = at(2024, 3, 7);
const DateTime kNoon = at(2024, 3, 7, 12);
// Single-digit fields everywhere, which shows the padding each run length adds: yy gives 05, yyyy
// gives 0005, zzz gives 006.
const DateTime kYear5 = at(5, 1, 2, 3, 4, 5, 6);

struct FormatCase
{
    const char *pattern;
    DateTime value;
    const char *expected;
};

// Prints the pattern and value so that each failing row names itself.
void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << '"' << c.pattern << "\" at " << c.value;
}

class FormatDateTimeTable : public testing::TestWithParam<FormatCase>
{
};

TEST_P(FormatDateTimeTable, Formats)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.pattern), c.value, FormatSettings::neutral())
                  .toStdString(),
        c.expected);
}

// y and yy give two digits, three or more give four; m runs past four stay the long name; ddddd is
// the short date, and six or more d give the long date. An a run longer than four is aaaa plus a
// literal a, as "Thursdaya" shows; / and : become the settings' separators.
INSTANTIATE_TEST_SUITE_P(Specifiers, FormatDateTimeTable,
    testing::Values(
        // Years.
        FormatCase {"y", kMorning, "24"}, FormatCase {"yy", kMorning, "24"},
        FormatCase {"yyy", kMorning, "2024"}, FormatCase {"yyyy", kMorning, "2024"},
        FormatCase {"yyyyy", kMorning, "2024"}, FormatCase {"yy", kYear5, "05"},
        FormatCase {"yyyy", kYear5, "0005"},
        // Months.
        FormatCase {"m", kMorning, "3"}, FormatCase {"mm", kMorning, "03"},
        FormatCase {"mmm", kMorning, "Mar"}, FormatCase {"mmmm", kMorning, "March"},
        FormatCase {"mmmmmm", kMorning, "March"},
        // Days, weekdays, regional dates.
        FormatCase {"d", kMorning, "7"}, FormatCase {"dd", kMorning, "07"},
        FormatCase {"ddd", kMorning, "Thu"}, FormatCase {"dddd", kMorning, "Thursday"},
        FormatCase {"ddddd", kMorning, "2024-3-7"}, FormatCase {"dddddd", kMorning, "2024年3月7日"},
        FormatCase {"ddddddddd", kMorning, "2024年3月7日"}, FormatCase {"aaa", kMorning, "Thu"},
        FormatCase {"aaaa", kMorning, "Thursday"}, FormatCase {"AAA", kMorning, "Thu"},
        FormatCase {"aaaaa", kMorning, "Thursdaya"},
        // Hours, minutes, seconds, milliseconds.
        FormatCase {"h", kMorning, "9"}, FormatCase {"hh", kMorning, "09"},
        FormatCase {"hhhh", kMorning, "09"}, FormatCase {"h", kEvening, "21"},
        FormatCase {"h", kMidnight, "0"}, FormatCase {"n", kMorning, "5"},
        FormatCase {"nn", kMorning, "05"}, FormatCase {"nnn", kMorning, "05"},
        FormatCase {"s", kMorning, "3"}, FormatCase {"ss", kMorning, "03"},
        FormatCase {"sss", kMorning, "03"}, FormatCase {"z", kMorning, "45"},
        FormatCase {"zz", kMorning, "45"}, FormatCase {"zzz", kMorning, "045"},
        FormatCase {"zzzz", kMorning, "045"}, FormatCase {"z", kYear5, "6"},
        FormatCase {"zz", kYear5, "06"}, FormatCase {"zzz", kYear5, "006"},
        // Regional times and c.
        FormatCase {"t", kMorning, "9:05"}, FormatCase {"tt", kMorning, "9:05:03"},
        FormatCase {"ttt", kEvening, "21:05:03"}, FormatCase {"c", kMorning, "2024-3-7 9:05:03"},
        FormatCase {"cc", kMorning, "2024-3-7 9:05:03"}, FormatCase {"c", kMidnight, "2024-3-7"},
        FormatCase {"c", at(2024, 3, 7, 0, 0, 0, 500), "2024-3-7"},
        FormatCase {"c", at(2024, 3, 7, 0, 0, 1), "2024-3-7 0:00:01"},
        FormatCase {"", kEvening, "2024-3-7 21:05:03"}, FormatCase {"", kMidnight, "2024-3-7"},
        // Eras: the Gregorian era year is the year.
        FormatCase {"e", kMorning, "2024"}, FormatCase {"ee", kYear5, "05"},
        FormatCase {"e", kYear5, "5"}, FormatCase {"g", kMorning, "A"},
        FormatCase {"gg", kMorning, "AD"}, FormatCase {"ggggg", kMorning, "AD"},
        // Separators and other characters.
        FormatCase {"/", kMorning, "-"}, FormatCase {":", kMorning, ":"},
        FormatCase {"x-.,;!#1", kMorning, "x-.,;!#1"}, FormatCase {"年月日", kMorning, "年月日"},
        FormatCase {"𝒜y", kMorning, "𝒜24"}));

// Letter case doesn't change a specifier, but a change of case ends a run: "Dd" is two one-letter
// day runs, giving "77".
INSTANTIATE_TEST_SUITE_P(CaseAndRuns, FormatDateTimeTable,
    testing::Values(FormatCase {"YYYY-MM-DD", kMorning, "2024-03-07"},
        FormatCase {"HH:NN:SS", kMorning, "09:05:03"},
        FormatCase {"Dd", kMorning, "77"}, // two runs of one each
        FormatCase {"yY", kMorning, "2424"}, FormatCase {"Mm", kMorning, "33"},
        FormatCase {"MMMM", kMorning, "March"}, FormatCase {"ZZZ", kMorning, "045"},
        FormatCase {"C", kMidnight, "2024-3-7"}, FormatCase {"T", kMorning, "9:05"}));

// m counts as minutes when the nearest letter before it is h; blanks, punctuation and quoted text
// are skipped in that search. Any other letter in between, including a non-ASCII one such as 年,
// makes it a month again.
INSTANTIATE_TEST_SUITE_P(MinutesAfterHours, FormatDateTimeTable,
    testing::Values(FormatCase {"hh:mm", kMorning, "09:05"}, FormatCase {"h:m", kMorning, "9:5"},
        FormatCase {"hmm", kMorning, "905"}, FormatCase {"hhmmm", kMorning, "0905"},
        FormatCase {"h mm", kMorning, "9 05"}, FormatCase {"H:MM", kMorning, "9:05"},
        FormatCase {"h'x'm", kMorning, "9x5"}, // quoted text doesn't count
        FormatCase {"h\"ab\"mm", kMorning, "9ab05"},
        FormatCase {"h年m", kMorning, "9年3"}, // non-ASCII in between: month
        FormatCase {"hxm", kMorning, "9x3"}, // another letter: month
        FormatCase {"hnm", kMorning, "953"}, // n is the nearest letter
        FormatCase {"hh:nn:mm", kMorning, "09:05:03"},
        FormatCase {"hMm", kMorning, "953"}, // only the run right after h
        FormatCase {"mm:hh", kMorning, "03:09"}, // h after m changes nothing
        FormatCase {"yyyy-mm-dd hh:mm", kMorning, "2024-03-07 09:05"}));

// am/pm and a/p echo their own letters' case per half ("Am/pM" gives Am or pM), while ampm prints
// the settings' AM and PM strings. Noon counts as pm, midnight as am, and hour 0 prints as 12.
INSTANTIATE_TEST_SUITE_P(TwelveHourClock, FormatDateTimeTable,
    testing::Values(FormatCase {"am/pm", kMorning, "am"}, FormatCase {"am/pm", kEvening, "pm"},
        FormatCase {"AM/PM", kEvening, "PM"}, FormatCase {"Am/pM", kMorning, "Am"},
        FormatCase {"Am/pM", kEvening, "pM"}, FormatCase {"am/pm", kNoon, "pm"},
        FormatCase {"am/pm", kMidnight, "am"}, FormatCase {"a/p", kMorning, "a"},
        FormatCase {"a/p", kEvening, "p"}, FormatCase {"A/P", kEvening, "P"},
        FormatCase {"ampm", kMorning, "AM"}, FormatCase {"AMPM", kEvening, "PM"},
        FormatCase {"h am/pm", kEvening, "9 pm"}, FormatCase {"h am/pm", kMidnight, "12 am"},
        FormatCase {"h am/pm", kNoon, "12 pm"}, FormatCase {"hh:nn a/p", kEvening, "09:05 p"},
        FormatCase {"h:nn ampm", kEvening, "9:05 PM"}, FormatCase {"hh AMPM", kMorning, "09 AM"},
        FormatCase {"h x am/pm", kEvening, "9 x pm"},
        // The first a ahead decides, and it must come before another h.
        FormatCase {"h day am/pm", kEvening, "21 7a24 pm"},
        FormatCase {"h h am/pm", kEvening, "21 9 pm"},
        // A marker in quotes is text.
        FormatCase {"h 'am/pm'", kEvening, "21 am/pm"},
        FormatCase {"h \"ampm\"", kEvening, "21 ampm"},
        FormatCase {"h 'x' am/pm", kEvening, "9 x pm"},
        // A marker before the hour makes it 12-hour as well.
        FormatCase {"ampm h:nn", kEvening, "PM 9:05"}, FormatCase {"a/p h", kMidnight, "a 12"},
        // After a marker, m is no longer right after h.
        FormatCase {"h am/pm m", kEvening, "9 pm 3"},
        // a that begins no marker is text.
        FormatCase {"a", kMorning, "a"}, FormatCase {"ab", kMorning, "ab"},
        FormatCase {"am", kMorning, "a3"}, FormatCase {"a/", kMorning, "a-"}));

// Either quote mark opens literal text that the other kind of quote cannot end; an unclosed quote
// runs to the end of the pattern; a quoted / or : is copied as it is, not replaced by a separator.
INSTANTIATE_TEST_SUITE_P(Quotes, FormatDateTimeTable,
    testing::Values(FormatCase {"'yyyy'", kMorning, "yyyy"}, FormatCase {"\"hh\"", kMorning, "hh"},
        FormatCase {"'a\"b'", kMorning, "a\"b"}, FormatCase {"\"a'b\"", kMorning, "a'b"},
        FormatCase {"''", kMorning, ""}, FormatCase {"'abc", kMorning, "abc"},
        FormatCase {"yyyy'年'm'月'", kMorning, "2024年3月"},
        FormatCase {"'/:'/:", kMorning, "/:-:"}));

// The presets of the settings dialog.
INSTANTIATE_TEST_SUITE_P(Presets, FormatDateTimeTable,
    testing::Values(FormatCase {"yyyy年mm月dd日", kMorning, "2024年03月07日"},
        FormatCase {"yyyy年m月d日", kMorning, "2024年3月7日"},
        FormatCase {"yyyy-mm-dd", kMorning, "2024-03-07"},
        FormatCase {"yyyy-m-d", kMorning, "2024-3-7"},
        FormatCase {"yyyy.mm.dd", kMorning, "2024.03.07"},
        FormatCase {"yyyy.m.d", kMorning, "2024.3.7"},
        FormatCase {"yyyy/mm/dd", kMorning, "2024-03-07"},
        FormatCase {"yyyy/m/d", kMorning, "2024-3-7"},
        FormatCase {"mm月dd日", kMorning, "03月07日"}, FormatCase {"m月d日", kMorning, "3月7日"},
        FormatCase {"hh时nn分ss秒", kMorning, "09时05分03秒"},
        FormatCase {"hh时nn分", kMorning, "09时05分"},
        FormatCase {"h时n分s秒", kMorning, "9时5分3秒"}, FormatCase {"h时n分", kEvening, "21时5分"},
        FormatCase {"hh:nn:ss", kMorning, "09:05:03"}, FormatCase {"hh:nn", kMorning, "09:05"},
        FormatCase {"h:n:s", kMorning, "9:5:3"}, FormatCase {"h:n", kMorning, "9:5"}));

// Every field differs from neutral, including a letter as time separator and a marker before the
// hour, so each output shows which setting it came from.
FormatSettings customSettings()
{
    FormatSettings fs = FormatSettings::neutral();
    fs.dateSeparator = QStringLiteral(".");
    fs.timeSeparator = QStringLiteral("h");
    fs.timeAMString = QStringLiteral("上午");
    fs.timePMString = QStringLiteral("下午");
    fs.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    fs.longTimeFormat = QStringLiteral("ampm h:nn:ss");
    fs.eraName = QStringLiteral("公元");
    return fs;
}

// For c at 21h: the short date dd/mm/yyyy with "." gives 07.03.2024. Then the long time "ampm
// h:nn:ss" gives 下午 9h05h03, because the marker before h makes the hour 12-hour.
TEST(FormatDateTimeSettings, RegionalValuesComeFromTheSettings)
{
    const FormatSettings fs = customSettings();
    EXPECT_EQ(FormatDateTime("yyyy/mm/dd", kMorning, fs), "2024.03.07");
    EXPECT_EQ(FormatDateTime("hh:nn", kMorning, fs), "09h05");
    EXPECT_EQ(FormatDateTime("c", kEvening, fs), "07.03.2024 下午 9h05h03");
    EXPECT_EQ(FormatDateTime("ampm", kMorning, fs), "上午");
    // g writes the first character of the era name and gg the whole name.
    EXPECT_EQ(FormatDateTime("g gg", kMorning, fs), "公 公元");
    // A separator that is itself a letter is copied, not read as a specifier.
    EXPECT_EQ(FormatDateTime(":m", kMorning, fs), "h3");
}

TEST(FormatDateTimeSettings, RegionalPatternsExpandOneLevelOnly)
{
    FormatSettings fs = FormatSettings::neutral();
    fs.shortDateFormat = QStringLiteral("c|ddddd|t");
    fs.shortTimeFormat = QStringLiteral("t");
    // Inside the regional date, c, ddddd and t expand to nothing; c still adds
    // its blank because the time of day isn't zero.
    EXPECT_EQ(FormatDateTime("ddddd", kMorning, fs), " ||");
    // t expands shortTimeFormat "t", whose inner t expands to nothing, so the result is empty.
    EXPECT_EQ(FormatDateTime("t", kMorning, fs), "");
    EXPECT_EQ(FormatDateTime("c", kMorning, fs), " || 9:05:03");
}

// A month or day index past the end of its name list yields empty text: the short month list is
// empty, and Thursday is index 4 of a one-name day list.
TEST(FormatDateTimeSettings, MissingNamesGiveNothing)
{
    FormatSettings fs = FormatSettings::neutral();
    fs.shortMonthNames.clear();
    fs.longDayNames = {QStringLiteral("only one")};
    EXPECT_EQ(FormatDateTime("[mmm][dddd][aaaa]", kMorning, fs), "[][][]");
}

// 1e300 comes out as the last millisecond of 9999-12-31, and -1e300 as the first day of year 1.
TEST(FormatDateTimeSettings, OutOfRangeValueIsClampedNotACrash)
{
    const FormatSettings fs = FormatSettings::neutral();
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", 1e300, fs), "9999-12-31 23:59:59.999");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", -1e300, fs), "0001-01-01");
}

struct LimitCase
{
    const char *what;
    QString pattern;
    QString expected;
};

void PrintTo(const LimitCase &c, std::ostream *os)
{
    *os << c.what;
}

class FormatDateTimeLimit : public testing::TestWithParam<LimitCase>
{
};

// Each row checks both the exact cut and that the output stays within 256 GB18030 bytes.
TEST_P(FormatDateTimeLimit, CutAt256GbkBytesOnACharacterBoundary)
{
    const QString out = FormatDateTime(GetParam().pattern, kMorning, FormatSettings::neutral());
    EXPECT_EQ(out, GetParam().expected);
    EXPECT_LE(gbkByteCount(out), 256);
}

const QString x255 = QString(255, u'x');
const QString emoji = QStringLiteral("😀");

// 255 x plus 年 would be 257 bytes, so 年 is dropped; 254 x plus 年 is exactly 256. A 4-byte emoji
// fits after 252 x but not after 253. After 254 x, only "20" of a four-digit year fits.
INSTANTIATE_TEST_SUITE_P(Table, FormatDateTimeLimit,
    testing::Values(LimitCase {"300 ASCII", QString(300, u'x'), QString(256, u'x')},
        LimitCase {"exactly 256", QString(256, u'x'), QString(256, u'x')},
        LimitCase {"two-byte char on the edge", x255 + "年x", x255},
        LimitCase {"two-byte char fits", QString(254, u'x') + "年x", QString(254, u'x') + "年"},
        LimitCase {"128 CJK", QString(129, u'年'), QString(128, u'年')},
        LimitCase {
            "4-byte char fits", QString(252, u'x') + emoji + "x", QString(252, u'x') + emoji},
        LimitCase {"4-byte char on the edge", QString(253, u'x') + emoji, QString(253, u'x')},
        LimitCase {
            "cut inside a specifier", QString(254, u'x') + "yyyy", QString(254, u'x') + "20"},
        LimitCase {
            "cut inside quoted text", "'" + QString(300, u'q') + "'yyyy", QString(256, u'q')}));

// "24 " is 3 bytes and each 月 is 2, so 126 of them reach 255 bytes; a 127th would make 257.
TEST(FormatDateTimeNames, LongNamesAreCutAtTheLimitToo)
{
    FormatSettings fs = FormatSettings::neutral();
    fs.longMonthNames[2] = QString(200, u'月'); // 400 bytes
    const QString out = FormatDateTime("yy mmmm", kMorning, fs);
    EXPECT_EQ(out, "24 " + QString(126, u'月'));
}

struct ByteCountCase
{
    QString text;
    qsizetype bytes;
};

// ASCII counts 1 byte, other BMP characters such as é or 年 count 2, and a surrogate pair counts 4.
TEST(GbkByteCount, CountsGb18030Lengths)
{
    const ByteCountCase cases[] = {
        {"", 0}, {"abc", 3}, {"年", 2}, {"a年b", 4}, {"é", 2}, {emoji, 4}, {emoji + "年", 6},
        {QString(QChar(0xD800)), 2}, // a lone surrogate counts as one BMP unit
    };
    for (const ByteCountCase &c : cases)
        EXPECT_EQ(gbkByteCount(c.text), c.bytes) << c.text.toStdString();
}

} // namespace

// The three lines --print writes: the titles as stored and the count the tick
// would show at the same instant.
#include "app/printedtext.h"

#include "platform/formatsettings.h"
#include "settings/inifile.h"

#include <gtest/gtest.h>

#include "common/testutil.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

struct PrintCase
{
    const char *name;
    const char *zone;
    QByteArray system; // the lines of [SYSTEM], GBK
    QString text;
};

// 2027-06-01 08:00:00.500 UTC: the half second keeps the count off a rounding edge.
const UtcMs kUtcNow
    = QDateTime(QDate(2027, 6, 1), QTime(8, 0, 0, 500), Qt::UTC).toMSecsSinceEpoch();

// "高考" and "距高考还有" as the board stores them.
const QByteArray kTitles = "Caption1=\xb8\xdf\xbf\xbc\r\n"
                           "Caption2=\xbe\xe0\xb8\xdf\xbf\xbc\xbb\xb9\xd3\xd0\r\n";
const QString kTitleLines = QStringLiteral("高考\n距高考还有\n");

TEST(PrintedText, TitlesAndTheCountOfTheTick)
{
    const PrintCase cases[] = {
        {"ahead, padded", "UTC0", kTitles + "DateTime=2027-06-07 09:01:02\r\ncbb_diff=0\r\n",
            kTitleLines + QStringLiteral("6天01时01分02秒\n")},
        {"ahead, days only", "UTC0", kTitles + "DateTime=2027-06-07 09:01:02\r\ncbb_diff=8\r\n",
            kTitleLines + QStringLiteral("6天\n")},
        {"ahead, colons", "UTC0", kTitles + "DateTime=2027-06-07 09:01:02\r\ncbb_diff=4\r\n",
            kTitleLines + QStringLiteral("6:01:01:02\n")},
        {"passed counts up", "UTC0", kTitles + "DateTime=2027-05-31 07:00:00\r\ncbb_diff=0\r\n",
            kTitleLines + QStringLiteral("1天01时00分00秒\n")},
        {"no titles", "UTC0", "DateTime=2027-06-01 09:00:00\r\ncbb_diff=5\r\n",
            QStringLiteral("\n\n01:00\n")},
        // The board leaves its count label as built for a format it does not know.
        {"unknown format", "UTC0", kTitles + "DateTime=2027-06-07 09:01:02\r\ncbb_diff=9\r\n",
            kTitleLines + QStringLiteral("Orvane工作室\n")},
        {"no target: ten days on", "UTC0", "cbb_diff=8\r\n", QStringLiteral("\n\n10天\n")},
        // Across the spring change the count is of real time: 23 hours, not 24.
        {"across a change of the clocks", testutil::kCentralEurope,
            "DateTime=2027-03-28 12:00:00\r\ncbb_diff=0\r\n", QStringLiteral("\n\n23时00分00秒\n")},
    };
    const UtcMs beforeSpring
        = QDateTime(QDate(2027, 3, 27), QTime(11, 0, 0, 500), Qt::UTC).toMSecsSinceEpoch();
    for (const PrintCase &c : cases) {
        SCOPED_TRACE(c.name);
        const testutil::ScopedTimeZone zone(c.zone);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Orvane.ini"));
        testutil::writeAll(path, "[SYSTEM]\r\n" + c.system);
        const IniFile ini(path, FormatSettings::neutral());
        const UtcMs now = QByteArray(c.zone) == "UTC0" ? kUtcNow : beforeSpring;
        EXPECT_EQ(printedBoardText(ini, now), c.text);
        EXPECT_EQ(testutil::readAll(path), "[SYSTEM]\r\n" + c.system) << "the file was written";
    }
}

TEST(PrintedText, MissingFileShowsTheDefaultsAndStaysMissing)
{
    const testutil::ScopedTimeZone zone("UTC0");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("none/Orvane.ini"));
    const IniFile ini(path, FormatSettings::neutral());
    // The defaults: no titles and the count in the board's first format.
    const QString text = printedBoardText(ini, kUtcNow);
    EXPECT_TRUE(text.startsWith(QStringLiteral("\n\n10天00时00分0"))) << text.toStdString();
    EXPECT_EQ(text.count(u'\n'), 3);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("none"))));
}

} // namespace

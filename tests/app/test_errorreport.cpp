#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#ifdef ORVANE_HELPER_ERRORREPORT

// The helper posts four events: two whose handlers throw while a recorder is
// installed, one plain one, and one that throws into the real message box; once
// the box is closed, one more event runs. Every line must come, in order:
// nothing ends the loop early.
TEST(ErrorReport, ThrowingHandlersAreReportedAndTheLoopGoesOn)
{
    QProcess helper;
    helper.start(QStringLiteral(ORVANE_HELPER_ERRORREPORT), {});
    ASSERT_TRUE(helper.waitForFinished(60000)) << "helper did not finish";
    EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(helper.exitCode(), 0) << helper.readAllStandardError().toStdString();

    const QStringList lines
        = QString::fromUtf8(helper.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    const QStringList expected = {
        QStringLiteral("report|Unknown picture file extension (.gif)"),
        QStringLiteral("report|Unable to write to /x/Orvane.ini"),
        QStringLiteral("after errors"),
        QStringLiteral("box|Orvane计时牌|JPEG error #53|critical,ontop"),
        QStringLiteral("alive"),
    };
    EXPECT_EQ(lines.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}

#endif

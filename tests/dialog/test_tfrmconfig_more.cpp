// The 更多 page: the desktop's choices in section Desktop, which leave the rest of the
// file as the other platform's board wrote it.
#include "configfixture.h"

#include "dialog/desktopsettings.h"
#include "platform/autostart.h"
#include "platform/desktopid.h"
#include "settings/settingsschema.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

namespace {

// The file without its Desktop section: what the other platform reads.
QByteArray withoutDesktopSection(const QByteArray &bytes)
{
    return withoutSection(bytes, "[Desktop]");
}

void clickOk(TfrmConfig &d)
{
    QTest::mouseClick(d.btnok, Qt::LeftButton);
}

TEST(ConfigMore, TheFourthPageHoldsTheDesktopChoicesAtTheirDefaults)
{
    ConfigFixture f;
    TfrmConfig &d = f.open();
    // ASSERT rather than EXPECT, because the checks that follow read tab 3 and would otherwise
    // look at a page that is not there.
    ASSERT_GE(d.PageControl1->count(), 4);
    EXPECT_EQ(d.PageControl1->tabText(3), QStringLiteral("更多"));
    EXPECT_EQ(d.cb_notice->text(), QStringLiteral("到点提醒（桌面通知）"));
    EXPECT_EQ(d.cb_allWorkspaces->text(), QStringLiteral("在所有工作区显示"));
    EXPECT_EQ(d.cb_autostart->text(), QStringLiteral("随系统启动"));
    EXPECT_FALSE(d.cb_notice->isChecked());
    EXPECT_FALSE(d.cb_noticeFlash->isChecked());
    EXPECT_FALSE(d.cb_allWorkspaces->isChecked());
    EXPECT_FALSE(d.cb_autostart->isChecked());
    // The spin box and the slider both start at the default of 100, and the spin box will not go
    // below 20.
    EXPECT_EQ(d.sp_opacity->value(), 100);
    EXPECT_EQ(d.sp_opacity->minimum(), 20);
    EXPECT_EQ(d.tb_opacity->value(), 100);
    // Every control lies inside the page.
    for (QWidget *w : d.TabSheet4->findChildren<QWidget *>()) {
        // mapTo gives the child's top-left corner in page coordinates. The rectangle is then
        // tested against the whole tab widget's size, so a control fails only if it spills past
        // the tab widget itself.
        const QRect inPage(w->mapTo(d.TabSheet4, QPoint()), w->size());
        EXPECT_TRUE(QRect(QPoint(), d.PageControl1->size()).contains(inPage))
            << w->objectName().toStdString();
    }
}

TEST(ConfigMore, StoredChoicesLoadAndOpacityStaysInRange)
{
    // Each row pairs a stored Opacity text with what both controls must show. 60 loads as it is, 5
    // is raised to the minimum of 20, 1000 is lowered to 100, and text that is not a number falls
    // back to the default of 100.
    const struct
    {
        const char *opacity;
        int shown;
    } rows[] = {{"60", 60}, {"5", 20}, {"1000", 100}, {"abc", 100}};
    for (const auto &r : rows) {
        // A fresh fixture for each row, so no row's file or dialog carries over into the next.
        ConfigFixture f;
        f.writeRaw(QByteArray("[Desktop]\r\nNotice=1\r\nNoticeFlash=1\r\nAllWorkspaces=1\r\n"
                              "Opacity=")
            + r.opacity + "\r\n");
        TfrmConfig &d = f.open();
        EXPECT_TRUE(d.cb_notice->isChecked());
        EXPECT_TRUE(d.cb_noticeFlash->isChecked());
        EXPECT_TRUE(d.cb_allWorkspaces->isChecked());
        // The stored text is streamed into the message, so a failing row names itself.
        EXPECT_EQ(d.sp_opacity->value(), r.shown) << r.opacity;
        EXPECT_EQ(d.tb_opacity->value(), r.shown) << r.opacity;
    }
}

TEST(ConfigMore, OkWithTheDefaultsAddsNoSection)
{
    ConfigFixture f;
    TfrmConfig &d = f.open();
    clickOk(d);
    // With every choice at its default, OK writes no Desktop header at all.
    EXPECT_FALSE(f.fileBytes().contains("[Desktop]"));
}

// A file as the other platform writes it: CRLF lines, GBK text, sections of fonts.
TEST(ConfigMore, UsingThePageLeavesTheRestOfTheFileByteForByte)
{
    ConfigFixture f;
    f.writeRaw(QByteArray("[SYSTEM]\r\nShowMode=0\r\nWidth=640\r\nCaption1=")
        + QByteArray("\xbe\xe0\xc0\xeb\xb8\xdf\xbf\xbc") // 距离高考 in GBK
        + "\r\n\r\n[lbl_1]\r\nFontName=\xcb\xce\xcc\xe5\r\nFontSize=36\r\n");
    {
        TfrmConfig &d = f.open();
        clickOk(d); // the first OK stores what the dialog shows
    }
    // Taken after a first OK has already stored the SYSTEM keys, so from here on only the Desktop
    // section can differ.
    const QByteArray before = f.fileBytes();
    TfrmConfig &d = f.open();
    d.cb_notice->setChecked(true);
    d.cb_allWorkspaces->setChecked(true);
    d.sp_opacity->setValue(60);
    clickOk(d);
    const QByteArray after = f.fileBytes();
    EXPECT_TRUE(after.contains("[Desktop]"));
    // Converted to std::string so that a mismatch prints both files as text.
    EXPECT_EQ(withoutDesktopSection(after).toStdString(), before.toStdString());
    const IniFile ini = f.reader();
    const DesktopSettings s = readDesktopSettings(ini);
    EXPECT_TRUE(s.notice);
    // noticeFlash was never touched, so it stays off even though notice is on.
    EXPECT_FALSE(s.noticeFlash);
    EXPECT_TRUE(s.allWorkspaces);
    EXPECT_EQ(s.opacity, 60);

    // Back to the defaults: the keys stay, with the default values.
    TfrmConfig &again = f.open();
    // cb_allWorkspaces is left on, so the Desktop section is still written; the check below
    // compares only what lies outside it.
    again.cb_notice->setChecked(false);
    again.sp_opacity->setValue(100);
    clickOk(again);
    EXPECT_EQ(withoutDesktopSection(f.fileBytes()).toStdString(), before.toStdString());
    const IniFile reread = f.reader();
    EXPECT_FALSE(readDesktopSettings(reread).notice);
    EXPECT_EQ(readDesktopSettings(reread).opacity, 100);
}

TEST(ConfigMore, OpacityAndWorkspacesArePreviewedOnTheBoard)
{
    ConfigFixture f;
    TfrmConfig &d = f.open();
    d.sp_opacity->setValue(45);
    // The board's windowOpacity is a fraction from 0 to 1, so 45 in the spin box reads back as
    // 0.45, give or take rounding.
    EXPECT_NEAR(f.board().windowOpacity(), 0.45, 0.01);
    d.tb_opacity->setValue(70);
    // Moving the slider drags the spin box with it, and the board follows either control.
    EXPECT_EQ(d.sp_opacity->value(), 70);
    EXPECT_NEAR(f.board().windowOpacity(), 0.70, 0.01);
    // The fixture has not saved anything yet, so the file must still be absent after both changes.
    EXPECT_FALSE(QFile::exists(f.iniPath())) << "a preview writes nothing";
}

TEST(ConfigMore, AutostartWritesAndRemovesTheSessionEntry)
{
    ConfigFixture f;
    // The entry's path is derived from the desktop id; an empty path would make the existence
    // checks below prove nothing.
    const QString entry = autostartFilePath(QString::fromLatin1(kDesktopId));
    ASSERT_FALSE(entry.isEmpty());
    // With no entry there to begin with, the checkbox can only become checked through the click
    // below.
    ASSERT_FALSE(QFile::exists(entry));
    {
        TfrmConfig &d = f.open();
        EXPECT_FALSE(d.cb_autostart->isChecked());
        d.cb_autostart->setChecked(true);
        clickOk(d);
    }
    ASSERT_TRUE(QFile::exists(entry));
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The entry must start the board with --config and this fixture's own settings file, so it
    // comes up with the same configuration.
    EXPECT_TRUE(text.contains(QStringLiteral("--config"))) << text.toStdString();
    EXPECT_TRUE(text.contains(f.iniPath())) << text.toStdString();
    // -1 is the fallback value, which tells a missing key apart from a stored 0.
    EXPECT_EQ(f.reader().readInteger(kDesktopSection, QStringLiteral("Autostart"), -1), 1);

    TfrmConfig &d = f.open();
    EXPECT_TRUE(d.cb_autostart->isChecked());
    d.cb_autostart->setChecked(false);
    clickOk(d);
    // Unticking deletes the entry file and stores 0, rather than removing the key.
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_EQ(f.reader().readInteger(kDesktopSection, QStringLiteral("Autostart"), -1), 0);
}

// The session's own switch counts: an entry removed behind the board's back shows as off.
TEST(ConfigMore, AutostartShowsTheEntryNotTheKey)
{
    ConfigFixture f;
    // The key says 1, but the session folder has no entry, and the checkbox follows the folder.
    f.writeRaw("[Desktop]\r\nAutostart=1\r\n");
    TfrmConfig &d = f.open();
    EXPECT_FALSE(d.cb_autostart->isChecked());
}

} // namespace

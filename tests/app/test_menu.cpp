// The board's context menu and its commands: help, About, settings, minimise, close.
#include "test_board_fixture.h"

#include "app/boardservices.h"
#include "app/tfrm_about.h"
#include "dialog/tfrmconfig.h"
#include "platform/apperror.h"
#include "widgets/aalabel.h"
#include "widgets/analogclock.h"
#include "widgets/picturebox.h"

#include "common/testutil.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

// Extends BoardFixture with a board in user-size mode and two seams that record instead of acting.
// Opened URLs land in m_opened and warning boxes in m_warnings, so the help tests can check what
// the board tried to show without any real window or shell.
class MenuFixture : public BoardFixture
{
protected:
    // The settings are stored before makeBoard is called, so the board starts in mode 0 as a
    // 640x480 window at (30,20) instead of the fixture's default full-screen board.
    Tfrmmain &userSizeBoard()
    {
        set("ShowMode", 0);
        set("Width", 640);
        set("Height", 480);
        set("Left", 30);
        set("Top", 20);
        return makeBoard();
    }

    QList<QUrl> m_opened;
    QStringList m_warnings;
    // Each URL handed to the shell seam is appended here, so a test sees every open, in order.
    const SeamGuard<void(const QUrl &)> m_shell {
        shellSeam(), [this](const QUrl &url) { m_opened << url; }};
    // Each warning is kept as "title|text" in one string, so a single comparison checks both
    // parts.
    const SeamGuard<void(const QString &, const QString &)> m_warningBox {warningBoxSeam(),
        [this](const QString &title, const QString &text) { m_warnings << title + u'|' + text; }};
};

// Checks all eight actions of PopupMenu1 in their order. Every action must be enabled, visible and
// without an '&' access key, and only N_adjust may be checkable.
TEST_F(MenuFixture, ItemsCaptionsAndOrder)
{
    Tfrmmain &board = makeBoard();
    const QList<QAction *> actions = board.PopupMenu1->actions();
    const QList<QAction *> expected = {
        board.N2, board.N1, board.N7, board.N_adjust, board.N3, board.N6, board.N_about, board.N8};
    EXPECT_EQ(actions, expected);
    // These captions run parallel to the expected actions. An empty caption marks a separator,
    // which the loop checks with isSeparator.
    const QStringList captions
        = {QStringLiteral("关闭"), QStringLiteral("最小化"), QString(), QStringLiteral("允许调整"),
            QStringLiteral("设置"), QString(), QStringLiteral("关于"), QStringLiteral("帮助")};
    for (int i = 0; i < actions.size(); ++i) {
        EXPECT_EQ(actions[i]->text(), captions[i]) << i;
        EXPECT_EQ(actions[i]->isSeparator(), captions[i].isEmpty()) << i;
        EXPECT_FALSE(actions[i]->text().contains(u'&')) << "no access keys";
        EXPECT_TRUE(actions[i]->isEnabled());
        EXPECT_TRUE(actions[i]->isVisible());
        EXPECT_EQ(actions[i]->isCheckable(), actions[i] == board.N_adjust) << i;
    }
    EXPECT_FALSE(board.N_adjust->isChecked());
}

// A background picture is stored first so board.Image has something to show. Adjust mode is
// switched on so lbl_info is visible, and each of the ten widgets can then receive a right-click
// at its own (1,1).
TEST_F(MenuFixture, RightClickOnEveryElementOpensTheBoardMenu)
{
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    ASSERT_TRUE(picture.save(filePath(QStringLiteral("back.png"))));
    set("backjpg", filePath(QStringLiteral("back.png")));
    Tfrmmain &board = userSizeBoard();
    board.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    board.N_adjustClick(); // shows the readout too

    QWidget *const elements[] = {&board, board.lbl_1, board.lbl_2, board.lbl_nyr, board.lbl_week,
        board.lbl_sfm, board.lbl_diff, board.Clock, board.Image, board.lbl_info};
    for (QWidget *element : elements) {
        ASSERT_TRUE(element->isVisible()) << element->objectName().toStdString();
        QContextMenuEvent event(
            QContextMenuEvent::Mouse, QPoint(1, 1), element->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(element, &event);
        EXPECT_TRUE(board.PopupMenu1->isVisible()) << element->objectName().toStdString();
        // The menu is hidden after each check, so the next widget's check cannot pass on a menu
        // left open by the previous one.
        board.PopupMenu1->hide();
    }
}

// The layout is written only when adjust mode is left. The first trigger must leave ClockTop out
// of the file, which may not exist yet, and the second must write it.
TEST_F(MenuFixture, CheckingTheItemSwitchesAdjustModeOnce)
{
    Tfrmmain &board = userSizeBoard();
    board.N_adjust->trigger();
    EXPECT_TRUE(board.isAdjusting());
    EXPECT_FALSE(board.lbl_info->isHidden());
    EXPECT_FALSE(QFileInfo::exists(iniPath()) && testutil::readAll(iniPath()).contains("ClockTop"));
    board.N_adjust->trigger();
    EXPECT_FALSE(board.isAdjusting());
    EXPECT_TRUE(board.lbl_info->isHidden());
    EXPECT_TRUE(testutil::readAll(iniPath()).contains("ClockTop="));
}

// ---------------------------------------------------------------- help

TEST_F(MenuFixture, HelpOpensTheFileOrSaysItIsMissing)
{
    Tfrmmain &board = makeBoard();
    const QString help = filePath(QStringLiteral("Orvane.chm"));

    // With no help file beside the settings, one warning is shown and nothing is opened. The
    // settings file is not created either.
    board.N8Click();
    EXPECT_EQ(m_warnings, QStringList {QStringLiteral("提示|帮助文件不存在！")});
    EXPECT_TRUE(m_opened.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(iniPath())) << "changes nothing else";

    // A folder of that name is no help file.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Orvane.chm")));
    m_warnings.clear();
    board.N8Click();
    EXPECT_EQ(m_warnings.size(), 1);
    EXPECT_TRUE(m_opened.isEmpty());
    // The folder is removed so that the help file can be written at the same path in the next
    // step.
    ASSERT_TRUE(QDir(m_dir.path()).rmdir(QStringLiteral("Orvane.chm")));

    testutil::writeAll(help, "ITSF");
    m_warnings.clear();
    board.N8Click();
    EXPECT_TRUE(m_warnings.isEmpty());
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened[0], QUrl::fromLocalFile(help));
    EXPECT_FALSE(m_opened[0].toLocalFile().contains(QStringLiteral("//")));
}

// The help file beside the settings comes first, then the shipped manual; the
// warning only when neither is there.
TEST_F(MenuFixture, HelpFallsBackToTheShippedManual)
{
    // The manual goes under the first entry of XDG_DATA_DIRS, so the test needs that variable set
    // to a non-empty value.
    const QString data = qEnvironmentVariable("XDG_DATA_DIRS").section(u':', 0, 0);
    ASSERT_FALSE(data.isEmpty());
    const QString manual = data + QStringLiteral("/orvane/manual/index.html");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(manual).path()));
    testutil::writeAll(manual, "<html></html>");
    Tfrmmain &board = makeBoard();

    board.N8Click();
    EXPECT_TRUE(m_warnings.isEmpty());
    EXPECT_EQ(m_opened, QList<QUrl> {QUrl::fromLocalFile(manual)});

    // Once the help file exists beside the settings, it is opened instead of the manual.
    const QString help = filePath(QStringLiteral("Orvane.chm"));
    testutil::writeAll(help, "ITSF");
    m_opened.clear();
    board.N8Click();
    EXPECT_EQ(m_opened, QList<QUrl> {QUrl::fromLocalFile(help)});
}

// The Menu key reaches the board as a key when Qt's context-menu event for it
// went to a closed menu that kept the focus; it opens the menu in adjust mode
// too, the keyboard user's way out of it.
TEST_F(MenuFixture, MenuKeyOpensTheMenuInAndOutOfAdjustMode)
{
    Tfrmmain &board = userSizeBoard();
    board.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    // Adjust mode is switched on only in the second pass, so the Menu key is tried once outside
    // adjust mode and once inside it.
    for (const bool adjusting : {false, true}) {
        SCOPED_TRACE(adjusting ? "adjust mode" : "outside adjust mode");
        if (adjusting)
            board.N_adjustClick();
        QTest::keyClick(&board, Qt::Key_Menu);
        ASSERT_TRUE(board.PopupMenu1->isVisible());
        // The menu must pop up at a point inside the board, not at some unrelated screen position.
        EXPECT_TRUE(board.geometry().contains(board.PopupMenu1->pos()));
        board.PopupMenu1->hide();
    }
    // Any other key leaves it closed.
    QTest::keyClick(&board, Qt::Key_A);
    EXPECT_FALSE(board.PopupMenu1->isVisible());
}

// ---------------------------------------------------------------- About

TEST_F(MenuFixture, AboutHidesTheBoardAndBringsItBackInItsState)
{
    struct Case
    {
        const char *name;
        bool fullScreen;
    };
    const Case cases[] = {{"user size", false}, {"full screen", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // userSizeBoard gives the window case; makeBoard alone, with no ShowMode stored, gives the
        // full-screen one.
        if (!c.fullScreen)
            userSizeBoard();
        else
            makeBoard();
        Tfrmmain &board = *m_board;
        board.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
        // Adjust mode and a double-click give About a state to restore. Afterwards the board must
        // still be adjusting, with element 7 selected and the clock where it was.
        board.N_adjustClick();
        board.FormDblClick();
        const Qt::WindowStates state = board.windowState();
        const QRect geometry = board.geometry();
        const QPoint clock = board.Clock->pos();

        bool ran = false;
        // The modal seam replaces the dialog's run. It checks that the dialog is the About window,
        // that the board is hidden, and that the dialog's centre lies within 2 px (Manhattan) of
        // the board's centre. It then returns Rejected.
        const SeamGuard modal(modalSeam(), [&](QDialog &dialog) {
            ran = true;
            EXPECT_NE(qobject_cast<Tfrm_about *>(&dialog), nullptr);
            EXPECT_FALSE(board.isVisible()) << "hidden while the About window is open";
            const QPoint centre = dialog.frameGeometry().center();
            EXPECT_LE((centre - geometry.center()).manhattanLength(), 2);
            return int(QDialog::Rejected);
        });
        board.N_aboutClick();
        EXPECT_TRUE(ran);
        EXPECT_TRUE(board.isVisible());
        // WindowActive is masked off on both sides, because activation can differ after the board
        // is hidden and shown again.
        EXPECT_EQ(board.windowState() & ~Qt::WindowActive, state & ~Qt::WindowActive);
        EXPECT_TRUE(board.isAdjusting());
        EXPECT_EQ(board.selectedElement(), 7);
        EXPECT_EQ(board.Clock->pos(), clock);
        // The board, the settings file and the ini are all dropped, so the full-screen case starts
        // from fresh settings.
        m_board.reset();
        m_file.reset();
        QFile::remove(iniPath());
    }
}

// The menu was open on the board, so it is on screen whatever Qt last heard of
// a minimise: a restore by a taskbar need not reach Qt's window state.
TEST_F(MenuFixture, AboutAfterAMinimiseBringsTheBoardBackNotMinimised)
{
    Tfrmmain &board = userSizeBoard();
    board.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    board.N1Click();
    ASSERT_TRUE(board.isMinimized());
    const SeamGuard modal(modalSeam(), [](QDialog &) { return int(QDialog::Rejected); });
    board.N_aboutClick();
    EXPECT_TRUE(board.isVisible());
    EXPECT_FALSE(board.isMinimized());
}

// ---------------------------------------------------------------- settings

TEST_F(MenuFixture, SettingsDialogThenApplySettingsWhateverItsResult)
{
    // The loop runs once for each dialog result, because ApplySettings must run whether the dialog
    // was rejected or accepted.
    const int results[] = {QDialog::Rejected, QDialog::Accepted};
    for (int result : results) {
        SCOPED_TRACE(result);
        Tfrmmain &board = userSizeBoard();
        board.N_adjustClick();
        // The click, with lbl_nyr as its sender, selects that label; the test later expects
        // selected element 3. The label is then moved by hand and the clock resized.
        board.lbl_diffClick(board.lbl_nyr);
        board.lbl_nyr->move(5, 6);
        const QSize clockSize(90, 80);
        board.Clock->resize(clockSize);
        int runs = 0;
        const SeamGuard modal(modalSeam(), [&](QDialog &dialog) {
            ++runs;
            EXPECT_NE(qobject_cast<TfrmConfig *>(&dialog), nullptr);
            // Stored while the dialog is open, as its font buttons store.
            set("Caption2", QStringLiteral("新标题"));
            return result;
        });
        board.N3Click();
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(board.lbl_2->text(), QStringLiteral("新标题")) << "ApplySettings ran";
        EXPECT_TRUE(board.isAdjusting());
        EXPECT_EQ(board.selectedElement(), 3);
        // Applying the settings must not read the layout again, so positions and sizes set by hand
        // survive.
        EXPECT_EQ(board.lbl_nyr->pos(), QPoint(5, 6)) << "positions are not read again";
        EXPECT_EQ(board.Clock->size(), clockSize);
        m_board.reset();
        m_file.reset();
        QFile::remove(iniPath());
    }
}

// ---------------------------------------------------------------- minimise and close

TEST_F(MenuFixture, MinimiseKeepsTheWindowStateForTheRestore)
{
    Tfrmmain &board = makeBoard();
    board.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    const Qt::WindowStates before = board.windowState();
    board.N1Click();
    EXPECT_TRUE(board.windowState().testFlag(Qt::WindowMinimized));
    // Apart from the minimised flag, the state must match the one before, without WindowActive. A
    // full-screen flag, for example, must survive for the restore.
    EXPECT_EQ(board.windowState() & ~Qt::WindowMinimized, before & ~Qt::WindowActive);
}

// adjust enters adjust mode before closing. failingFile puts a folder at the ini path so a write
// fails. accepted is the expected answer to the close, and layoutWritten says whether the ini must
// exist afterwards.
struct CloseCase
{
    const char *name;
    bool adjust;
    bool failingFile;
    bool accepted;
    bool layoutWritten;
};

class BoardClose : public MenuFixture, public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(BoardClose, SavesInAdjustModeThenReleasesTheSettings)
{
    const CloseCase &c = GetParam();
    // A directory named like the settings file takes its path, so any write of the settings fails.
    if (c.failingFile) {
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Orvane.ini")));
    }
    Tfrmmain &board = makeBoard();
    if (c.adjust)
        board.N_adjustClick();
    ASSERT_TRUE(board.settingsOpen());

    QCloseEvent event;
    bool threw = false;
    try {
        // FormClose is called directly. A failed save comes out as an AppError whose text starts
        // with "Unable to write to ".
        board.FormClose(&event);
    } catch (const AppError &e) {
        threw = true;
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Unable to write to ")));
    }
    EXPECT_EQ(threw, !c.accepted);
    EXPECT_EQ(event.isAccepted(), c.accepted);
    // The settings stay open exactly when the close is refused. The timer is stopped in every
    // case, including the refused one.
    EXPECT_EQ(board.settingsOpen(), !c.accepted);
    EXPECT_EQ(board.Timer1->isActive(), false);
    // When the path is a directory, isFile says nothing about a write, so the check is skipped.
    if (!c.failingFile) {
        EXPECT_EQ(QFileInfo(iniPath()).isFile(), c.layoutWritten);
    }
    if (!c.accepted) {
        EXPECT_TRUE(board.isAdjusting()) << "the board stays as it was";
    }
}

// The case names use underscores because they become gtest test names. In the last case nothing is
// written outside adjust mode, so the blocking folder never matters.
INSTANTIATE_TEST_SUITE_P(Table, BoardClose,
    ::testing::Values(CloseCase {"outside_adjust_mode", false, false, true, false},
        CloseCase {"in_adjust_mode", true, false, true, true},
        CloseCase {"failed_write", true, true, false, false},
        CloseCase {"failing_file_unused_outside_adjust_mode", false, true, true, false}),
    [](const ::testing::TestParamInfo<CloseCase> &info) { return std::string(info.param.name); });

// Closing from adjust mode saves the layout. The tick five seconds later must leave lbl_sfm
// exactly as it was.
TEST_F(MenuFixture, CloseCommandClosesTheBoardAndStopsTheTick)
{
    Tfrmmain &board = userSizeBoard();
    board.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    board.N_adjustClick();
    board.N2Click();
    EXPECT_FALSE(board.isVisible());
    EXPECT_FALSE(board.settingsOpen());
    EXPECT_TRUE(testutil::readAll(iniPath()).contains("ClockTop="));
    // A tick that was already queued finds the settings gone and does nothing.
    const QString before = board.lbl_sfm->text();
    tickAt(plusSeconds(m_now, 5));
    EXPECT_EQ(board.lbl_sfm->text(), before);
}

} // namespace

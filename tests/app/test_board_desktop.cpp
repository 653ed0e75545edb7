// The desktop's part of the board: the notice at the target, opacity, and a
// settings file that another process rewrites.
#include "test_board_fixture.h"

#include "app/boardservices.h"
#include "app/targetnotice.h"
#include "dialog/desktopsettings.h"
#include "platform/desktopnotice.h"
#include "platform/filestamp.h"
#include "settings/settingsschema.h"
#include "widgets/aalabel.h"
#include "widgets/picturebox.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>

#include <functional>

using testutil::readAll;

namespace {

// ---- the rule of the notice --------------------------------------------------------------

struct NoticeStep
{
    const char *what;
    UtcMs target; // given to setTarget before the tick, when not 0
    UtcMs now;
    bool due;
};

struct NoticeCase
{
    const char *name;
    std::vector<NoticeStep> steps;
};

// ctest lists the cases by name, not by their bytes.
void PrintTo(const NoticeCase &c, std::ostream *os)
{
    *os << c.name;
}

class TargetNoticeRule : public ::testing::TestWithParam<NoticeCase>
{
};

TEST_P(TargetNoticeRule, OncePerTargetSeenAhead)
{
    TargetNotice notice;
    for (const NoticeStep &s : GetParam().steps) {
        if (s.target)
            notice.setTarget(s.target, s.now);
        EXPECT_EQ(notice.due(s.now), s.due) << s.what;
    }
}

constexpr UtcMs kT = 1'800'000'000'000;

INSTANTIATE_TEST_SUITE_P(Steps, TargetNoticeRule,
    ::testing::Values(NoticeCase {"reached",
                          {{"ahead", kT, kT - 5000, false}, {"a second before", 0, kT - 1, false},
                              {"at the target", 0, kT, true}, {"after", 0, kT + 1000, false}}},
        NoticeCase {"tickMissed", {{"ahead", kT, kT - 5000, false}, {"late", 0, kT + 3000, true}}},
        NoticeCase {"startedAfter", {{"after", kT, kT + 1, false}, {"later", 0, kT + 9000, false}}},
        NoticeCase {"startedAtTarget", {{"at", kT, kT, false}}},
        NoticeCase {"sameTargetAgain",
            {{"ahead", kT, kT - 5000, false}, {"at", 0, kT, true},
                {"applied again", kT, kT + 1000, false}}},
        NoticeCase {"clockSetBack",
            {{"ahead", kT, kT - 5000, false}, {"at", 0, kT, true}, {"back", 0, kT - 60000, false},
                {"at again", 0, kT, false}}},
        NoticeCase {"newTargetAhead",
            {{"ahead", kT, kT - 5000, false}, {"at", 0, kT, true},
                {"new", kT + 60000, kT + 1000, false}, {"at new", 0, kT + 60000, true}}},
        NoticeCase {"movedBeforeReached",
            {{"ahead", kT, kT - 5000, false}, {"moved later", kT + 60000, kT - 4000, false},
                {"at old", 0, kT, false}, {"at new", 0, kT + 60000, true}}}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- the board ---------------------------------------------------------------------------

class BoardDesktop : public BoardFixture
{
protected:
    void setDesktop(const IntKey &key, int value)
    {
        file().writeInteger(kDesktopSection, QString::fromLatin1(key.name), value);
    }
    void setTarget(DateTime target)
    {
        file().writeDateTime(QStringLiteral("SYSTEM"), QStringLiteral("DateTime"), target);
    }
    // The tick that sees a changed file, and the next one, which takes it.
    void tickToFollow()
    {
        tickAt(plusSeconds(m_now, 1));
        tickAt(plusSeconds(m_now, 1));
    }

    QList<DesktopNotice> m_notices;
    const SeamGuard<void(const DesktopNotice &)> m_noticeGuard {
        desktopNoticeSeam(), [this](const DesktopNotice &n) { m_notices << n; }};
};

TEST_F(BoardDesktop, NoticeAtTheTargetOnceWithTitleAndTarget)
{
    const DateTime target = plusSeconds(m_now, 3);
    setTarget(target);
    set("Caption1", QStringLiteral("距离高考还有"));
    setDesktop(desktopkey::notice, 1);
    Tfrmmain &b = makeBoard();
    for (int s = 0; s < 3; ++s)
        tickAt(plusSeconds(target, s - 2.5));
    EXPECT_TRUE(m_notices.isEmpty());
    tickAt(plusSeconds(target, 0.5));
    ASSERT_EQ(m_notices.size(), 1);
    const DesktopNotice &n = m_notices.front();
    EXPECT_EQ(n.summary, QStringLiteral("距离高考还有"));
    EXPECT_EQ(n.body, QStringLiteral("已到达目标时间：2024-03-07 09:05:06"));
    EXPECT_EQ(n.soundName, QStringLiteral("alarm-clock-elapsed"));
    EXPECT_EQ(n.desktopEntry, QStringLiteral("io.github.orvane.Orvane"));
    EXPECT_FALSE(b.isFlashing()) << "flashing is a choice of its own";

    // A dialog's OK that keeps the target, and the seconds after: nothing more.
    b.ApplySettings();
    for (int s = 1; s < 4; ++s)
        tickAt(plusSeconds(target, s + 0.5));
    EXPECT_EQ(m_notices.size(), 1);
}

TEST_F(BoardDesktop, EmptyTitleNamesTheProgram)
{
    setTarget(plusSeconds(m_now, 2));
    set("Caption1", QStringLiteral("   "));
    setDesktop(desktopkey::notice, 1);
    makeBoard();
    tickAt(plusSeconds(m_now, 3));
    ASSERT_EQ(m_notices.size(), 1);
    EXPECT_EQ(m_notices.front().summary, QStringLiteral("Orvane计时牌"));
}

// Each row: Notice, NoticeFlash, when the board starts (seconds from the
// target), and what the tick at the target does.
struct NoticeChoice
{
    const char *name;
    int notice, flash;
    double startAt;
    bool notified, flashing;
};

void PrintTo(const NoticeChoice &c, std::ostream *os)
{
    *os << c.name;
}

class BoardNoticeChoice : public BoardDesktop, public ::testing::WithParamInterface<NoticeChoice>
{
};

TEST_P(BoardNoticeChoice, AtTheTarget)
{
    const NoticeChoice &c = GetParam();
    const DateTime target = plusSeconds(m_now, 60);
    setTarget(target);
    setDesktop(desktopkey::notice, c.notice);
    setDesktop(desktopkey::noticeFlash, c.flash);
    m_now = plusSeconds(target, c.startAt);
    Tfrmmain &b = makeBoard();
    tickAt(plusSeconds(target, 0.2));
    EXPECT_EQ(m_notices.size(), c.notified ? 1 : 0);
    EXPECT_EQ(b.isFlashing(), c.flashing);
    if (c.flashing) {
        EXPECT_FALSE(b.lbl_diff->isVisibleTo(&b));
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, BoardNoticeChoice,
    ::testing::Values(NoticeChoice {"off", 0, 0, -5, false, false},
        NoticeChoice {"notice", 1, 0, -5, true, false},
        NoticeChoice {"flashOnly", 0, 1, -5, false, true},
        NoticeChoice {"both", 1, 1, -5, true, true},
        NoticeChoice {"startedAfterTarget", 1, 1, 0.1, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BoardDesktop, OpacityFollowsTheFileWithinItsRange)
{
    const struct
    {
        std::optional<int> stored;
        double opacity = 1.0;
    } rows[] = {{std::nullopt, 1.0}, {50, 0.5}, {100, 1.0}, {5, 0.2}, {-1, 0.2}, {250, 1.0}};
    for (const auto &r : rows) {
        m_file.reset();
        QFile::remove(iniPath());
        if (r.stored)
            setDesktop(desktopkey::opacity, *r.stored);
        else
            set("Caption1", QStringLiteral("x"));
        Tfrmmain &b = makeBoard();
        EXPECT_NEAR(b.windowOpacity(), r.opacity, 0.01) << r.stored.value_or(-999);
    }
}

// ---- following the file ------------------------------------------------------------------

TEST_F(BoardDesktop, AnotherWriterIsFollowedWithoutWritingBack)
{
    set("ShowMode", 0);
    set("Caption1", QStringLiteral("旧标题"));
    set("title1top", 10);
    Tfrmmain &b = makeBoard();
    tickAt(plusSeconds(m_now, 1));
    EXPECT_FALSE(b.followSettingsFile()) << "nothing changed";

    set("Caption1", QStringLiteral("新标题"));
    set("title1top", 77);
    setDesktop(desktopkey::opacity, 40);
    const QByteArray written = readAll(iniPath());
    const FileStamp stamp = statFile(iniPath());
    tickToFollow();
    EXPECT_EQ(b.lbl_1->text(), QStringLiteral("新标题"));
    EXPECT_EQ(b.lbl_1->y(), 77);
    EXPECT_NEAR(b.windowOpacity(), 0.4, 0.01);
    EXPECT_EQ(readAll(iniPath()), written);
    EXPECT_EQ(statFile(iniPath()), stamp) << "the board must not write in answer";
    EXPECT_FALSE(b.followSettingsFile()) << "applied once";
}

TEST_F(BoardDesktop, OwnWritesAreNotFollowed)
{
    set("ShowMode", 0);
    Tfrmmain &b = makeBoard();
    b.settings().writeString(
        QStringLiteral("SYSTEM"), QStringLiteral("Caption1"), QStringLiteral("x"));
    EXPECT_FALSE(b.followSettingsFile());
}

TEST_F(BoardDesktop, WaitsWhileAdjustModeIsOn)
{
    set("ShowMode", 0);
    set("Caption1", QStringLiteral("一"));
    Tfrmmain &b = makeBoard();
    b.N_adjustClick();
    ASSERT_TRUE(b.isAdjusting());
    set("Caption1", QStringLiteral("二"));
    tickAt(plusSeconds(m_now, 1));
    EXPECT_EQ(b.lbl_1->text(), QStringLiteral("一"));
    b.N_adjustClick(); // leaving saves the layout, and the rest of the new file follows
    tickToFollow();
    EXPECT_EQ(b.lbl_1->text(), QStringLiteral("二"));
}

TEST_F(BoardDesktop, WaitsWhileTheSettingsDialogIsOpen)
{
    set("ShowMode", 0);
    set("Caption1", QStringLiteral("一"));
    Tfrmmain &b = makeBoard();
    QString shownInDialog;
    const SeamGuard<int(QDialog &)> modal(modalSeam(), [&](QDialog &) {
        set("Caption1", QStringLiteral("二"));
        tickAt(plusSeconds(m_now, 1));
        shownInDialog = b.lbl_1->text();
        return int(QDialog::Rejected);
    });
    b.N3Click();
    EXPECT_EQ(shownInDialog, QStringLiteral("一"));
    tickToFollow();
    EXPECT_EQ(b.lbl_1->text(), QStringLiteral("二"));
}

// A copy that truncates and rewrites the file, a tool that removes it and puts
// a new one in place, an editor that saves in two steps: what the file holds
// for a moment never reaches the board; the finished file does.
TEST_F(BoardDesktop, FileChangingUnderneathIsTakenOnlyOnceSettled)
{
    const QByteArray before = "[SYSTEM]\r\nShowMode=0\r\ncolor_back=255\r\nCaption1=one\r\n"
                              "[lbl_1]\r\nFontSize=30\r\n";
    const QByteArray after = "[SYSTEM]\r\nShowMode=0\r\ncolor_back=65280\r\nCaption1=two\r\n"
                             "[lbl_1]\r\nFontSize=31\r\n";
    const struct
    {
        const char *name;
        std::function<void(const QString &)> passing; // what the file holds for a moment
    } rows[] = {
        {"emptied", [](const QString &p) { testutil::writeAll(p, {}); }},
        {"removed", [](const QString &p) { QFile::remove(p); }},
        {"half written", [&](const QString &p) { testutil::writeAll(p, after.left(30)); }},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        m_board.reset();
        testutil::writeAll(iniPath(), before);
        Tfrmmain &b = makeBoard();
        tickToFollow();
        const QFont font = b.lbl_1->font();
        const QColor colour = b.palette().color(QPalette::Window);

        r.passing(iniPath());
        tickAt(plusSeconds(m_now, 1));
        EXPECT_EQ(b.lbl_1->text(), QStringLiteral("one"));
        EXPECT_EQ(b.lbl_1->font(), font);
        EXPECT_EQ(b.palette().color(QPalette::Window), colour);

        testutil::writeAll(iniPath(), after);
        tickAt(plusSeconds(m_now, 1));
        EXPECT_EQ(b.lbl_1->text(), QStringLiteral("one")) << "seen once, not yet settled";
        tickAt(plusSeconds(m_now, 1));
        EXPECT_EQ(b.lbl_1->text(), QStringLiteral("two"));
        EXPECT_EQ(b.palette().color(QPalette::Window), QColor(0, 255, 0));
    }
}

// The usual order of a copy: the settings file first, then its picture. The
// picture that is not complete yet holds up nothing: no box inside the tick,
// the rest of the file in effect, positions included, and the picture shown
// once its file is complete.
TEST_F(BoardDesktop, PictureStillArrivingHoldsUpNothing)
{
    const QByteArray photo = readAll(testutil::fixture("pictures/photo.jpg"));
    testutil::writeAll(iniPath(), "[SYSTEM]\r\nShowMode=0\r\nCaption1=one\r\n");
    Tfrmmain &b = makeBoard();
    tickToFollow();

    testutil::writeAll(filePath("bg.jpg"), photo.left(photo.size() * 2 / 3));
    testutil::writeAll(
        iniPath(), "[SYSTEM]\r\nShowMode=0\r\nCaption1=two\r\nbackjpg=bg.jpg\r\nDiffTop=123\r\n");
    tickToFollow();
    EXPECT_TRUE(m_reports.isEmpty()) << "a box in the tick: " << m_reports.join(' ').toStdString();
    EXPECT_EQ(b.lbl_1->text(), QStringLiteral("two"));
    EXPECT_EQ(b.lbl_diff->y(), 123);
    EXPECT_TRUE(b.Image->isHidden());

    testutil::writeAll(filePath("bg.jpg"), photo);
    tickToFollow();
    EXPECT_FALSE(b.Image->isHidden());
    EXPECT_FALSE(b.Image->picture().isNull());
    EXPECT_TRUE(m_reports.isEmpty());
}

// Following the file and the dialog's OK put the same file into effect the
// same way: titles whose centring is on are centred, the others stay where
// the file puts them.
TEST_F(BoardDesktop, ReloadCentresTitlesAsTheDialogsOkDoes)
{
    set("ShowMode", 0);
    set("Width", 800);
    set("Title1Left", 27);
    set("Title2Left", 31);
    file().writeBool(kSystemSection, QStringLiteral("Center2"), false);
    Tfrmmain &b = makeBoard();
    EXPECT_EQ(b.lbl_1->x(), 27) << "at start the stored place wins";

    set("Caption1", QStringLiteral("一个更长的标题"));
    tickToFollow();
    const int followed = b.lbl_1->x();
    EXPECT_EQ(followed, (800 - b.lbl_1->width()) / 2);
    EXPECT_EQ(b.lbl_2->x(), 31);
    b.ApplySettings(); // what OK in the dialog runs
    EXPECT_EQ(b.lbl_1->x(), followed);
    EXPECT_EQ(b.lbl_2->x(), 31);
}

// Another program's change of some key leaves a minimised board minimised;
// a change of the window mode brings it back in that mode.
TEST_F(BoardDesktop, ReloadKeepsAMinimisedBoardMinimised)
{
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        m_board.reset();
        set("ShowMode", mode);
        Tfrmmain &b = makeBoard();
        b.show();
        b.showMinimized();
        ASSERT_TRUE(b.windowState() & Qt::WindowMinimized);

        set("Caption1", QStringLiteral("x%1").arg(mode));
        set("Left", 40 + mode);
        tickToFollow();
        EXPECT_EQ(b.lbl_1->text(), QStringLiteral("x%1").arg(mode));
        EXPECT_TRUE(b.windowState() & Qt::WindowMinimized);
        if (mode == 0) {
            // The new place waits for the restore.
            b.showNormal();
            QCoreApplication::processEvents();
            EXPECT_EQ(b.x(), 40);
            b.showMinimized();
        }

        set("ShowMode", 1 - mode);
        tickToFollow();
        EXPECT_FALSE(b.windowState() & Qt::WindowMinimized);
        EXPECT_EQ(b.isBoardMaximized(), mode == 0);
    }
}

TEST_F(BoardDesktop, NewTargetFromAnotherWriterArmsTheNotice)
{
    setTarget(plusSeconds(m_now, -60));
    setDesktop(desktopkey::notice, 1);
    makeBoard();
    tickAt(plusSeconds(m_now, 1));
    setTarget(plusSeconds(m_now, 5));
    tickToFollow();
    tickAt(plusSeconds(m_now, 5));
    EXPECT_EQ(m_notices.size(), 1);
}

} // namespace

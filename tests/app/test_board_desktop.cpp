// The desktop's part of the board: the notice at the target, opacity, and a
// settings file that another process rewrites.
#include "test_board_fixture.h"

#include "app/boardservices.h"
#include "app/targetnotice.h"
#include "dialog/desktopsettings.h"
#include "platform/desktopnotice.h"
#include "platform/filestamp.h"
#include "widgets/aalabel.h"

#include <QDialog>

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
    void setDesktop(const DesktopKey &key, int value)
    {
        file().writeInteger(kDesktopSection, QString::fromLatin1(key.name), value);
    }
    void setTarget(DateTime target)
    {
        file().writeDateTime(QStringLiteral("SYSTEM"), QStringLiteral("DateTime"), target);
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
    setDesktop(kNoticeKey, 1);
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
    b.applySettings();
    for (int s = 1; s < 4; ++s)
        tickAt(plusSeconds(target, s + 0.5));
    EXPECT_EQ(m_notices.size(), 1);
}

TEST_F(BoardDesktop, EmptyTitleNamesTheProgram)
{
    setTarget(plusSeconds(m_now, 2));
    set("Caption1", QStringLiteral("   "));
    setDesktop(kNoticeKey, 1);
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
    setDesktop(kNoticeKey, c.notice);
    setDesktop(kNoticeFlashKey, c.flash);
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
            setDesktop(kOpacityKey, *r.stored);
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
    setDesktop(kOpacityKey, 40);
    const QByteArray written = readAll(iniPath());
    const FileStamp stamp = statFile(iniPath());
    tickAt(plusSeconds(m_now, 1));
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
    tickAt(plusSeconds(m_now, 1));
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
    tickAt(plusSeconds(m_now, 1));
    EXPECT_EQ(b.lbl_1->text(), QStringLiteral("二"));
}

TEST_F(BoardDesktop, NewTargetFromAnotherWriterArmsTheNotice)
{
    setTarget(plusSeconds(m_now, -60));
    setDesktop(kNoticeKey, 1);
    makeBoard();
    tickAt(plusSeconds(m_now, 1));
    setTarget(plusSeconds(m_now, 5));
    tickAt(plusSeconds(m_now, 1));
    tickAt(plusSeconds(m_now, 5));
    EXPECT_EQ(m_notices.size(), 1);
}

} // namespace

// The board as created: its controls, start-up from the settings file, the
// window mode and size rules, title limits, centring and background pictures.
#include "test_board_fixture.h"

#include "common/testutil.h"
#include "platform/colors.h"
#include "settings/inifile.h"
#include "settings/lib_common.h"
#include "widgets/aalabel.h"
#include "widgets/analogclock.h"
#include "widgets/picturebox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using BoardStart = BoardFixture;

// Builds the board with the fixture's defaults and checks the window flags, each label's tag,
// name, tooltip, text, alignment and effects, the clock's as-built values, and the child order
// that decides which control paints above which.
TEST_F(BoardStart, ControlsAsDesigned)
{
    Tfrmmain &b = makeBoard();
    EXPECT_TRUE(b.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(b.windowFlags() & Qt::WindowStaysOnTopHint);

    // One row per label: its pointer, the object name it must carry, the tag that board.label()
    // maps back to it, and the text it starts with.
    struct LabelCase
    {
        AALabel *label;
        const char *name;
        int tag;
        QString text;
    };
    const QString hint = QStringLiteral(
        "单击选中后：\r\nCtrl+←：左移\r\nCtrl+→：右移\r\nCtrl+↑：上移\r\nCtrl+↓：下移\r\n"
        "Ctrl+F11：减小字号\r\nCtrl+F12：增大字号");
    // Tags run 1 to 6 in this order, so label(tag) must return exactly this row's pointer; the
    // checks after the loop show that 0 and 7 fall outside and give null.
    for (const LabelCase &c :
        {LabelCase {b.lbl_1, "lbl_1", 1, QString()}, LabelCase {b.lbl_2, "lbl_2", 2, QString()},
            LabelCase {b.lbl_nyr, "lbl_nyr", 3, QStringLiteral("2010年")},
            LabelCase {b.lbl_week, "lbl_week", 4, QStringLiteral("星期四")},
            LabelCase {b.lbl_sfm, "lbl_sfm", 5, QString()},
            LabelCase {b.lbl_diff, "lbl_diff", 6, QStringLiteral("Orvane工作室")}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.label->objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(c.label->tag(), c.tag);
        EXPECT_EQ(b.label(c.tag), c.label);
        EXPECT_TRUE(c.label->isTransparent());
        EXPECT_EQ(c.label->toolTip(), hint);
        if (c.label != b.lbl_sfm) { // a placeholder until the first tick
            EXPECT_EQ(c.label->text(), c.text);
        }
        // Only lbl_sfm is right-aligned; every other label is left-aligned.
        EXPECT_EQ(
            c.label->align(), c.label == b.lbl_sfm ? AALabel::Align::Right : AALabel::Align::Left);
        EXPECT_TRUE(c.label->effects().shadow);
        // lbl_1 is the only label with the gradual effect; its start and end colours are checked
        // after the loop.
        EXPECT_EQ(c.label->effects().gradual, c.label == b.lbl_1);
    }
    EXPECT_FALSE(b.lbl_sfm->text().isEmpty());
    EXPECT_EQ(b.lbl_1->effects().gradualStartColor, 0x000000);
    EXPECT_EQ(b.lbl_1->effects().gradualEndColor, 0x0000FF);
    // Tags outside 1 to 6 give null rather than some label.
    EXPECT_EQ(b.label(0), nullptr);
    EXPECT_EQ(b.label(7), nullptr);

    EXPECT_EQ(b.clock(), b.Clock);
    EXPECT_EQ(b.boardWindow(), &b);
    EXPECT_EQ(b.Clock->toolTip(), QStringLiteral("双击窗体选中时钟进行调整"));
    EXPECT_EQ(b.Clock->centerTopColor(), 0xFF191970u);
    EXPECT_EQ(b.Clock->centerBottomColor(), 0x64808080u);
    EXPECT_TRUE(b.Clock->isTransparent());

    // lbl_info exists but starts hidden, still showing its own object name as text.
    EXPECT_TRUE(b.lbl_info->isHidden());
    EXPECT_EQ(b.lbl_info->text(), QStringLiteral("lbl_info"));

    // Stacking, bottom to top: the picture, the labels, the clock above them.
    const QObjectList kids = b.children();
    // The index in children() stands for the stacking order: a later child paints above an earlier
    // one.
    const auto z = [&kids](QObject *o) { return kids.indexOf(o); };
    for (AALabel *l : {b.lbl_1, b.lbl_2, b.lbl_nyr, b.lbl_week, b.lbl_sfm, b.lbl_diff}) {
        EXPECT_LT(z(b.Image), z(l));
        EXPECT_LT(z(l), z(b.Clock));
    }
    // The tick timer is single-shot and uses the precise timer type.
    EXPECT_TRUE(b.Timer1->isSingleShot());
    EXPECT_EQ(b.Timer1->timerType(), Qt::PreciseTimer);
}

// With no settings file at all, the board starts maximised on black, with no picture and empty
// titles, and it writes nothing and reports nothing.
TEST_F(BoardStart, WithoutSettingsFile)
{
    // Taken before makeBoard so that the target can be traced from the moment the board started.
    const DateTime started = m_now;
    Tfrmmain &b = makeBoard();

    EXPECT_TRUE(b.windowState() & Qt::WindowMaximized);
    // The maximised state is set, but the size stays at the as-built 800 x 611 until the window is
    // shown.
    EXPECT_EQ(b.size(), QSize(800, 611)) << "full screen takes effect only when shown";
    EXPECT_EQ(b.palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_TRUE(b.Image->isHidden());
    EXPECT_EQ(b.lbl_1->text(), QString());
    EXPECT_EQ(b.lbl_2->text(), QString());

    // The stored (default) positions replace the centring of the titles.
    struct Pos
    {
        QWidget *w;
        QPoint pos;
    };
    // These are the default stored positions, including the titles at (0, 0) and (100, 100); they
    // win over centring at start.
    for (const Pos &p : {Pos {b.lbl_1, {0, 0}}, Pos {b.lbl_2, {100, 100}},
             Pos {b.lbl_nyr, {100, 200}}, Pos {b.lbl_week, {300, 300}}, Pos {b.lbl_sfm, {400, 400}},
             Pos {b.lbl_diff, {250, 500}}, Pos {b.Clock, {0, 0}}})
        EXPECT_EQ(p.w->pos(), p.pos) << p.w->objectName().toStdString();
    EXPECT_EQ(b.Clock->size(), QSize(145, 138));

    const LabelFont defaults; // 宋体, 48 points, black, no style
    EXPECT_EQ(defaults.name, QStringLiteral("宋体"));
    for (int tag = 1; tag <= 6; ++tag)
        EXPECT_EQ(b.label(tag)->labelFont(), defaults) << tag;

    // Ten days from the start's whole second (the fixture starts 250 ms into it).
    EXPECT_DOUBLE_EQ(b.TargetDateTime, plusSeconds(started, -0.25) + 10);
    EXPECT_FALSE(b.Clock->isHidden());
    EXPECT_EQ(b.Clock->hourColor(), 0xFF800080u);
    EXPECT_EQ(b.Clock->minuteColor(), 0xFF000000u);
    EXPECT_EQ(b.Clock->secondColor(), 0xFF000000u);
    EXPECT_EQ(b.Clock->majorTicksColor(), 0xFF000000u);
    for (AALabel *l : {b.lbl_nyr, b.lbl_week, b.lbl_sfm})
        EXPECT_FALSE(l->isHidden());

    // The first tick is still expected to refresh the date labels.
    EXPECT_TRUE(b.DateRefreshPending);
    EXPECT_TRUE(m_reports.isEmpty());
    EXPECT_FALSE(QFile::exists(iniPath())) << "start-up writes nothing";
}

// Writes every SYSTEM key the board reads, plus one key of a label section, and checks that each
// one takes effect at start.
TEST_F(BoardStart, ReadsEverySettingOfTheSystemSection)
{
    set("ShowMode", 0);
    set("Width", 640);
    set("Height", 480);
    set("Left", 12);
    set("Top", 34);
    set("color_back", 0x0000FF); // red, stored as BGR
    set("Caption1", QStringLiteral("倒计时"));
    set("Caption2", QStringLiteral("Second line"));
    set("ShowNRY", 0);
    set("ShowWeek", 0);
    set("ShowSFM", 1);
    set("color_ClockHour", 0xFF0000); // blue
    set("color_ClockMin", 0x00FF00);
    set("color_ClockSec", 0x0000FF);
    set("color_ClockMajorTicks", 0x123456);
    // The target is written as a DateTime value, not through set(), and is read back unchanged
    // below.
    file().writeDateTime(
        QStringLiteral("SYSTEM"), QStringLiteral("DateTime"), at(2030, 1, 2, 3, 4, 5));
    file().writeInteger(QStringLiteral("lbl_diff"), QStringLiteral("FontSize"), 20);
    Tfrmmain &b = makeBoard();

    EXPECT_FALSE(b.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    EXPECT_EQ(b.geometry(), QRect(12, 34, 640, 480));
    // Stored 0x0000FF reads in BGR order, so it becomes QColor(255, 0, 0).
    EXPECT_EQ(b.palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(b.lbl_1->text(), QStringLiteral("倒计时"));
    EXPECT_EQ(b.lbl_2->text(), QStringLiteral("Second line"));
    EXPECT_TRUE(b.lbl_nyr->isHidden());
    EXPECT_TRUE(b.lbl_week->isHidden());
    EXPECT_FALSE(b.lbl_sfm->isHidden());
    EXPECT_EQ(b.lbl_diff->labelFont().size, 20);
    EXPECT_DOUBLE_EQ(b.TargetDateTime, at(2030, 1, 2, 3, 4, 5));
    // Clock colours are turned from BGR into opaque ARGB: 0xFF0000 becomes 0xFF0000FF, and
    // 0x123456 becomes 0xFF563412, with the byte order swapped and alpha 0xFF added.
    EXPECT_EQ(b.Clock->hourColor(), 0xFF0000FFu);
    EXPECT_EQ(b.Clock->minuteColor(), 0xFF00FF00u);
    EXPECT_EQ(b.Clock->secondColor(), 0xFFFF0000u);
    EXPECT_EQ(b.Clock->majorTicksColor(), 0xFF563412u);
}

struct SizeCase
{
    int width, height;
    QSize expected;
};

class BoardSize : public BoardFixture, public ::testing::WithParamInterface<SizeCase>
{
};

// In user mode each stored dimension is checked on its own: a value below 10 becomes 100, and 10
// or more is kept.
TEST_P(BoardSize, BelowTenBecomesHundred)
{
    set("ShowMode", 0);
    set("Width", GetParam().width);
    set("Height", GetParam().height);
    EXPECT_EQ(makeBoard().size(), GetParam().expected);
}

// 9 x 600 gives 100 x 600, showing that width and height are clamped separately; 10 is the
// smallest value kept; negative and zero values also become 100.
INSTANTIATE_TEST_SUITE_P(UserSize, BoardSize,
    ::testing::Values(SizeCase {5, 5, {100, 100}}, SizeCase {10, 10, {10, 10}},
        SizeCase {9, 600, {100, 600}}, SizeCase {-3, 0, {100, 100}},
        SizeCase {1024, 768, {1024, 768}}));

struct PositionCase
{
    bool fullScreen;
    const char *key;
    int value;
    const char *control;
    QPoint expected;
};

// gtest prints a parameter with this function, so a failing case shows its mode and key instead of
// raw bytes.
void PrintTo(const PositionCase &c, std::ostream *os)
{
    *os << (c.fullScreen ? "full " : "user ") << c.key << "=" << c.value;
}

class BoardPositions : public BoardFixture, public ::testing::WithParamInterface<PositionCase>
{
};

// Only the two title labels are clamped into [0, board width] and [0, board height]; every other
// control keeps even a negative or off-board stored position.
TEST_P(BoardPositions, TitlesStayOnTheBoardOthersGoWhereStored)
{
    const PositionCase &c = GetParam();
    set("ShowMode", c.fullScreen ? 1 : 0);
    set("Width", 1024);
    set("Height", 700);
    set(c.key, c.value);
    Tfrmmain &b = makeBoard();
    // Controls are looked up by object name; the ASSERT stops the case if no child has that name,
    // so pos() is never called on null.
    auto *w = b.findChild<QWidget *>(QString::fromLatin1(c.control));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->pos(), c.expected);
}

// Example: Title1Left 5000 on a 1024-wide user-mode board gives x 1024, while in full-screen mode
// the limit is the pre-show 800 x 611.
INSTANTIATE_TEST_SUITE_P(Limits, BoardPositions,
    ::testing::Values(PositionCase {false, "Title1Left", -20, "lbl_1", {0, 0}},
        PositionCase {false, "Title1Left", 5000, "lbl_1", {1024, 0}},
        PositionCase {false, "Title1Top", 5000, "lbl_1", {0, 700}},
        PositionCase {false, "Title2Top", -1, "lbl_2", {100, 0}},
        // before the first show a full-screen board is 800 x 611
        PositionCase {true, "Title2Left", 1000, "lbl_2", {800, 100}},
        PositionCase {true, "Title1Top", 5000, "lbl_1", {0, 611}},
        PositionCase {false, "NYRLeft", -20, "lbl_nyr", {-20, 200}},
        PositionCase {false, "DiffTop", 5000, "lbl_diff", {250, 5000}},
        PositionCase {false, "weekLeft", 3000, "lbl_week", {3000, 300}},
        PositionCase {false, "SFmtop", -400, "lbl_sfm", {400, -400}},
        PositionCase {false, "ClockLeft", -30, "Clock", {-30, 0}}));

// A stored clock height replaces the as-built height, and the as-built width of 145 is kept.
TEST_F(BoardStart, ClockSizeFromTheFileOrAsBuilt)
{
    set("Clockheight", 300);
    Tfrmmain &b = makeBoard();
    EXPECT_EQ(b.Clock->size(), QSize(145, 300));
}

// While ShowClock is 0 the stored colours are not applied, so the clock keeps its as-built
// colours; once ShowClock is 1 again, the next ApplySettings reads them.
TEST_F(BoardStart, HiddenClockKeepsItsColours)
{
    set("ShowClock", 0);
    set("color_ClockHour", 0x0000FF);
    set("color_ClockMajorTicks", 0x0000FF);
    Tfrmmain &b = makeBoard();
    EXPECT_TRUE(b.Clock->isHidden());
    EXPECT_EQ(b.Clock->hourColor(), 0xFF00FA9Au);
    EXPECT_EQ(b.Clock->majorTicksColor(), 0xFFADFF2Fu);

    // Shown again: the colours are read, system colour references resolved.
    set("ShowClock", 1);
    set("color_ClockSec", static_cast<int>(0xFF00000F));
    b.ApplySettings();
    EXPECT_FALSE(b.Clock->isHidden());
    EXPECT_EQ(b.Clock->hourColor(), 0xFFFF0000u);
    EXPECT_EQ(b.Clock->secondColor(), toClockColor(static_cast<qint32>(0xFF00000F)));
}

struct CenterCase
{
    int boardWidth, labelWidth, left;
};

class BoardCenter : public BoardFixture, public ::testing::WithParamInterface<CenterCase>
{
};

// CenterLabel sets the left edge to (board width - label width) / 2 using C++ integer division,
// keeps the top, and leaves the label transparent.
TEST_P(BoardCenter, TruncatesTowardZero)
{
    Tfrmmain &b = makeBoard();
    b.resize(GetParam().boardWidth, 300);
    b.lbl_2->resize(GetParam().labelWidth, b.lbl_2->height());
    const int top = b.lbl_2->y();
    b.CenterLabel(b.lbl_2);
    EXPECT_EQ(b.lbl_2->pos(), QPoint(GetParam().left, top));
    EXPECT_TRUE(b.lbl_2->isTransparent());
}

// (200 - 301) / 2 is -101 / 2, which truncates to -50 rather than flooring to -51; (200 - 1201) /
// 2 gives -500 the same way.
INSTANTIATE_TEST_SUITE_P(Widths, BoardCenter,
    ::testing::Values(CenterCase {800, 200, 300}, CenterCase {800, 201, 299},
        CenterCase {200, 200, 0}, CenterCase {200, 301, -50}, CenterCase {200, 302, -51},
        CenterCase {200, 1201, -500}));

// At start the stored left edges win; a later ApplySettings centres only the titles whose flag is
// on, which is the default for lbl_1, while Center2=0 keeps lbl_2 at 9.
TEST_F(BoardStart, SecondApplyCentresTitlesWhoseFlagIsSet)
{
    set("ShowMode", 0);
    set("Width", 1000);
    set("Caption1", QStringLiteral("Title one"));
    set("Caption2", QStringLiteral("Two"));
    set("Title1Left", 7);
    set("Title2Left", 9);
    set("Center2", 0);
    Tfrmmain &b = makeBoard();
    EXPECT_EQ(b.lbl_1->x(), 7);
    EXPECT_EQ(b.lbl_2->x(), 9);

    b.ApplySettings();
    EXPECT_EQ(b.lbl_1->x(), (1000 - b.lbl_1->width()) / 2);
    EXPECT_EQ(b.lbl_2->x(), 9);
    EXPECT_EQ(b.lbl_1->y(), 0) << "centring moves only the left edge";
}

// Shows that ApplySettings switches the window mode right away, first to user mode with the stored
// geometry, then to full screen while the board is on screen.
TEST_F(BoardStart, SwitchingWindowModeAtOnce)
{
    Tfrmmain &b = makeBoard();
    set("ShowMode", 0);
    set("Width", 320);
    set("Height", 200);
    set("Left", 5);
    set("Top", 6);
    b.ApplySettings();
    EXPECT_FALSE(b.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(b.geometry(), QRect(5, 6, 320, 200));

    // On screen, to full screen: centred on the screen's width at once.
    b.show();
    set("ShowMode", 1);
    set("Caption1", QStringLiteral("Centred"));
    b.ApplySettings();
    EXPECT_TRUE(b.windowState() & Qt::WindowMaximized);
    const int screenWidth = b.screen()->geometry().width();
    // The screen must differ from the old width of 320; otherwise centring on the screen and on
    // the old width could not be told apart.
    ASSERT_NE(screenWidth, 320);
    EXPECT_EQ(b.lbl_1->x(), (screenWidth - b.lbl_1->width()) / 2);
}

// Background pictures: the decoder goes by the extension; errors end
// ApplySettings at its last step.
class BoardPicture : public BoardFixture
{
protected:
    // Writes a solid green PNG of the given size beside the settings file and returns its path.
    QString writePng(const QString &name, QSize size)
    {
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::green);
        const QString path = filePath(name);
        EXPECT_TRUE(img.save(path, "PNG"));
        return path;
    }
    // Writes raw bytes under the given name and returns the path; the file is closed when f goes
    // out of scope on return.
    QString writeBytes(const QString &name, const QByteArray &bytes)
    {
        QFile f(filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
};

// An empty path, a missing file and a directory whose name ends in .png all hide the picture
// without a report.
TEST_F(BoardPicture, NoFileHidesThePictureSilently)
{
    // A directory named like a picture, so the case does not rest on a failed extension check.
    QDir(m_dir.path()).mkdir(QStringLiteral("folder.png"));
    for (const QString &path : {QString(), filePath(QStringLiteral("missing.png")),
             filePath(QStringLiteral("folder.png"))}) {
        set("backjpg", path);
        Tfrmmain &b = makeBoard();
        EXPECT_TRUE(b.Image->isHidden()) << path.toStdString();
        EXPECT_TRUE(m_reports.isEmpty()) << path.toStdString();
    }
}

// A preset names its picture relative to itself: the picture beside the
// settings file shows wherever the program was started from.
TEST_F(BoardPicture, RelativePictureIsTakenFromBesideTheSettingsFile)
{
    set("ShowMode", 0);
    // Only the bare name is stored, and the current directory is then moved to an unrelated
    // temporary directory, so the picture can only be found beside the settings file.
    writePng(QStringLiteral("beside.png"), {24, 16});
    set("backjpg", QStringLiteral("beside.png"));
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    // Restores the working directory even if an assertion ends the test early.
    const auto back = qScopeGuard([&] { QDir::setCurrent(before); });
    Tfrmmain &b = makeBoard();
    EXPECT_FALSE(b.Image->isHidden());
    EXPECT_EQ(b.Image->picture().size(), QSize(24, 16));
    EXPECT_EQ(IniFile(filePath(QStringLiteral("Orvane.ini")))
                  .readString(QStringLiteral("SYSTEM"), QStringLiteral("backjpg"), QString()),
        QStringLiteral("beside.png"))
        << "the stored value stays as it was";
}

// The picture box covers the whole board, whether the board is resized before it is shown or while
// it is shown.
TEST_F(BoardPicture, LoadsAndFillsTheBoard)
{
    set("ShowMode", 0);
    set("backjpg", writePng(QStringLiteral("back.png"), {40, 30}));
    Tfrmmain &b = makeBoard();
    EXPECT_FALSE(b.Image->isHidden());
    EXPECT_EQ(b.Image->picture().size(), QSize(40, 30));
    // Sized while hidden, then shown; and sized while shown.
    b.resize(300, 100);
    b.show();
    EXPECT_EQ(b.Image->geometry(), QRect(0, 0, 300, 100));
    b.resize(500, 120);
    EXPECT_EQ(b.Image->geometry(), QRect(0, 0, 500, 120));

    // A later ApplySettings without a file hides it but keeps what it held.
    set("backjpg", filePath(QStringLiteral("gone.png")));
    b.ApplySettings();
    EXPECT_TRUE(b.Image->isHidden());
    EXPECT_EQ(b.Image->picture().size(), QSize(40, 30));
}

// A photo far larger than the screen is decoded only as large as the board can
// show it, at most its whole screen.
TEST_F(BoardPicture, APhotoLargerThanTheScreenCostsNoMoreThanTheScreen)
{
    set("ShowMode", 0);
    // 4000 x 3000 is 12,000,000 pixels; the decoded image must cover the screen in device pixels
    // yet have fewer than 3,000,000 pixels.
    QImage photo(4000, 3000, QImage::Format_RGB32);
    photo.fill(QColor(30, 140, 200));
    const QString path = filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(photo.save(path, "JPG"));
    set("backjpg", path);
    Tfrmmain &b = makeBoard();
    EXPECT_TRUE(m_reports.isEmpty());
    const QSize screen = b.screen()->geometry().size() * b.devicePixelRatioF();
    const QSize shown = b.Image->picture().size();
    EXPECT_GE(shown.width(), screen.width());
    EXPECT_GE(shown.height(), screen.height());
    EXPECT_LT(qint64(shown.width()) * shown.height(), qint64(4000) * 3000 / 4);
}

// One bad picture file: its name, its bytes, and the exact report expected.
struct PictureErrorCase
{
    const char *fileName;
    QByteArray bytes;
    QString report; // empty: any text
};

class BoardPictureError : public BoardPicture,
                          public ::testing::WithParamInterface<PictureErrorCase>
{
};

// A bad picture is reported once; the steps before it, such as the background colour, are in
// force; the stored positions are not applied; and the tick still runs.
TEST_P(BoardPictureError, ReportedAtStartPositionsStayAsBuilt)
{
    set("backjpg", writeBytes(QString::fromLatin1(GetParam().fileName), GetParam().bytes));
    set("color_back", 0xFF0000);
    set("NYRLeft", 1);
    set("DiffTop", 2);
    set("ClockLeft", 3);
    Tfrmmain &b = makeBoard();

    ASSERT_EQ(m_reports.size(), 1);
    if (!GetParam().report.isEmpty())
        EXPECT_EQ(m_reports.front(), GetParam().report);
    else
        EXPECT_FALSE(m_reports.front().isEmpty());
    // Stored 0xFF0000 in BGR order gives blue, which proves the colour step ran before the picture
    // failed.
    EXPECT_EQ(b.palette().color(QPalette::Window), QColor(0, 0, 255)) << "earlier steps in force";
    EXPECT_TRUE(b.Image->isHidden());
    // RestorePositions did not run: the positions as built (the titles were centred).
    EXPECT_EQ(b.lbl_nyr->pos(), QPoint(216, 144));
    EXPECT_EQ(b.lbl_week->pos(), QPoint(112, 240));
    EXPECT_EQ(b.lbl_sfm->pos(), QPoint(408, 240));
    EXPECT_EQ(b.lbl_diff->pos(), QPoint(184, 480));
    EXPECT_EQ(b.Clock->geometry(), QRect(0, 7, 145, 138));
    EXPECT_EQ(b.lbl_1->y(), 32);
    EXPECT_EQ(b.lbl_2->y(), 384);

    // and it still ticks
    b.TargetDateTime = plusSeconds(m_now, 59.5);
    tickAt(m_now);
    EXPECT_EQ(b.lbl_diff->text(), QStringLiteral("01分00秒"));
}

// The report repeats the extension in its original case (.GiF); for no extension, a broken JPEG
// and an empty PNG, only a non-empty report is required.
INSTANTIATE_TEST_SUITE_P(Files, BoardPictureError,
    ::testing::Values(PictureErrorCase {"back.gif", QByteArray("GIF89a"),
                          QStringLiteral("Unknown picture file extension (.gif)")},
        PictureErrorCase {"Back.GiF", QByteArray("GIF89a"),
            QStringLiteral("Unknown picture file extension (.GiF)")},
        PictureErrorCase {"noext", QByteArray("x"), QString()},
        PictureErrorCase {"broken.jpg", QByteArray("this is no jpeg"), QString()},
        PictureErrorCase {"empty.png", QByteArray(), QString()}));

// After start, a bad picture makes ApplySettings throw; the week label and the date refresh from
// the steps before it are still in force, and the old picture stays visible.
TEST_F(BoardPicture, ErrorAfterStartEndsApplySettingsAtItsLastStep)
{
    set("backjpg", writePng(QStringLiteral("back.png"), {8, 8}));
    Tfrmmain &b = makeBoard();
    ASSERT_FALSE(b.Image->isHidden());

    set("backjpg", writeBytes(QStringLiteral("back.gif"), "GIF89a"));
    set("ShowWeek", 0);
    // Cleared first, so that true afterwards proves this ApplySettings set it before throwing.
    b.DateRefreshPending = false;
    EXPECT_THROW(b.ApplySettings(), std::exception);
    EXPECT_TRUE(b.lbl_week->isHidden());
    EXPECT_TRUE(b.DateRefreshPending);
    EXPECT_FALSE(b.Image->isHidden()) << "the board goes on as before";
    EXPECT_EQ(b.Image->picture().size(), QSize(8, 8));
}

// One damaged texture costs only that texture: the start goes on, the report
// names the file.
TEST_F(BoardPicture, DamagedTextureAtStartIsReportedAndTheStartGoesOn)
{
    // Reads a picture from the test fixtures so that it can be copied beside the settings file as
    // a label texture.
    const auto picture = [](const char *name) {
        return testutil::readAll(
            testutil::fixture(QStringLiteral("pictures/") + QLatin1String(name)));
    };
    testutil::writeAll(filePath(QStringLiteral("lbl_1.jpg")), picture("truncated.jpg"));
    testutil::writeAll(filePath(QStringLiteral("lbl_2.jpg")), picture("photo.jpg"));
    for (const char *section : {"lbl_1", "lbl_2"})
        file().writeInteger(QString::fromLatin1(section), QStringLiteral("Texture"), 1);
    const DateTime target = at(2030, 1, 2, 3, 4, 5);
    file().writeDateTime(QStringLiteral("SYSTEM"), QStringLiteral("DateTime"), target);
    set("NYRLeft", 11);
    set("DiffTop", 22);
    set("ClockLeft", 33);
    Tfrmmain &b = makeBoard();

    ASSERT_EQ(m_reports.size(), 1);
    // The report must carry the cleaned absolute path of the damaged file and the decoder's error
    // text.
    EXPECT_TRUE(m_reports.front().contains(QDir::cleanPath(filePath(QStringLiteral("lbl_1.jpg")))))
        << m_reports.front().toStdString();
    EXPECT_TRUE(m_reports.front().contains(QStringLiteral("JPEG error #")));
    // The target and the stored positions still load, so one failed texture does not end the
    // start.
    EXPECT_DOUBLE_EQ(b.TargetDateTime, target);
    EXPECT_EQ(b.lbl_nyr->x(), 11);
    EXPECT_EQ(b.lbl_diff->y(), 22);
    EXPECT_EQ(b.Clock->x(), 33);
    EXPECT_TRUE(b.lbl_1->effects().texturePicture.isEmpty());
    EXPECT_FALSE(b.lbl_2->effects().texturePicture.isEmpty()) << "the other texture loads";
}

// The dialog loads the stored picture at each opening: an unchanged file is
// not decoded again, a changed one is.
TEST_F(BoardPicture, AnUnchangedPictureFileIsNotDecodedAgain)
{
    // The cacheKey shows whether the image held is the same decoded data or a new decode.
    const QString path = writePng(QStringLiteral("back.png"), {40, 30});
    set("backjpg", path);
    Tfrmmain &b = makeBoard();
    const qint64 first = b.Image->picture().cacheKey();
    b.loadBackground(path);
    EXPECT_EQ(b.Image->picture().cacheKey(), first);

    // The same path with a new size must be decoded again, so the check depends on the file's
    // state, not only its path.
    writePng(QStringLiteral("back.png"), {20, 10});
    b.loadBackground(path);
    EXPECT_EQ(b.Image->picture().size(), QSize(20, 10));

    // Another file of the same content is read.
    const QString other = writePng(QStringLiteral("other.png"), {20, 10});
    const qint64 before = b.Image->picture().cacheKey();
    // A different path is read even though its pixels equal the current picture.
    b.loadBackground(other);
    EXPECT_NE(b.Image->picture().cacheKey(), before);
}

// Drives the board only through its BoardView interface: the colour is given in BGR, the settings
// object is shared with the board, and the picture can be shown and hidden.
TEST_F(BoardStart, BoardViewActsOnTheBoard)
{
    Tfrmmain &b = makeBoard();
    BoardView &view = b;
    view.setBoardColor(0x00FF00);
    EXPECT_EQ(b.palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(view.settings().path(), b.settings().path());
    EXPECT_TRUE(
        QFileInfo(view.settings().path()).absolutePath() == QFileInfo(iniPath()).absolutePath());

    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(filePath(QStringLiteral("p.bmp"))));
    view.loadBackground(filePath(QStringLiteral("p.bmp")));
    EXPECT_FALSE(b.Image->isHidden());
    view.setBackgroundVisible(false);
    EXPECT_TRUE(b.Image->isHidden());
    // A .gif path makes loadBackground throw at once, even though no such file was written.
    EXPECT_THROW(view.loadBackground(filePath(QStringLiteral("p.gif"))), std::exception);
}

} // namespace

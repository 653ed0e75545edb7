// Adjust mode on the real board: selection, the Ctrl keys, the readout, the
// layout save, the drag and the sizing band.
#include "test_board_fixture.h"

#include "app/layoutrules.h"
#include "platform/apperror.h"
#include "settings/settingsschema.h"
#include "widgets/aalabel.h"
#include "widgets/analogclock.h"
#include "widgets/picturebox.h"

#include "common/testutil.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolTip>

#include <optional>
#include <ostream>
#include <vector>

namespace {

// Builds on BoardFixture with helpers for the adjust-mode tests: setting up a user-size board,
// showing it, sending Ctrl keys straight to it, reading back the ini file line by line, and
// finding an empty spot on the board.
class AdjustFixture : public BoardFixture
{
protected:
    // A board in user-size mode at 109, 44, 800 x 611.
    Tfrmmain &userSizeBoard()
    {
        set("ShowMode", 0);
        set("Width", 800);
        set("Height", 611);
        set("Left", 109);
        set("Top", 44);
        // The settings are written before makeBoard, so the board starts from this rectangle and
        // from user-size mode.
        return makeBoard();
    }

    void shown(Tfrmmain &board)
    {
        board.show();
        // An ASSERT in a void helper returns only from the helper, so a test that calls shown()
        // carries on even when the window was never exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    }

    // The file's non-empty lines, as the program wrote them.
    QStringList fileLines() const
    {
        const QByteArray bytes = testutil::readAll(iniPath());
        // The bytes are read as Latin-1 and split on CRLF, the line ending the program writes;
        // removeAll then drops blank lines and the empty piece after the last CRLF, leaving only
        // section and key lines to compare.
        QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        lines.removeAll(QString());
        return lines;
    }

    void key(Tfrmmain &board, int k, Qt::KeyboardModifiers modifiers = Qt::ControlModifier,
        bool autoRepeat = false)
    {
        // Ctrl is the default modifier because the adjust keys act only with it; autoRepeat marks
        // the repeats of a held key, and the event carries no text.
        QKeyEvent event(QEvent::KeyPress, k, modifiers, QString(), autoRepeat);
        // sendEvent delivers the event synchronously to the board itself rather than to whichever
        // widget has focus, so its effect can be checked straight after the call.
        QApplication::sendEvent(&board, &event);
    }

    // A point of the bare board outside the sizing band: no element lies there.
    static QPoint bareBoardPoint(Tfrmmain &board)
    {
        // Scans a 7-pixel grid kept 20 pixels inside every edge, which keeps clear of the sizing
        // band, and returns the first point where childAt finds no child widget.
        for (int y = 20; y < board.height() - 20; y += 7) {
            for (int x = 20; x < board.width() - 20; x += 7) {
                if (!board.childAt(x, y))
                    return {x, y};
            }
        }
        // When every grid point is covered, the test is marked failed and a null point (0, 0) is
        // returned.
        ADD_FAILURE() << "no bare point on the board";
        return {};
    }
};

// Mouse events sent straight to a widget, with the global position fixed by
// the caller, as the window system delivers them to the widget that took the press.
void mouse(QWidget *target, QEvent::Type type, QPoint global, Qt::MouseButton button,
    Qt::MouseButtons buttons)
{
    // The local position is derived from the given global one, so an event can be sent to a widget
    // that lies under the band without changing the global point the board's drag logic sees.
    const QPointF local = target->mapFromGlobal(QPointF(global));
    // button is the button that changed state, while buttons is the set still held after the
    // event: the pressed button on press and move, and none on release.
    QMouseEvent event(type, local, QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void drag(QWidget *target, QPoint global, QPoint delta, Qt::MouseButton button = Qt::LeftButton)
{
    // The press goes to the target widget, as the window system delivers it to the topmost widget
    // under the pointer.
    mouse(target, QEvent::MouseButtonPress, global, button, button);
    // Two steps, the first beyond the drag distance, as a hand moves the mouse.
    mouse(target, QEvent::MouseMove, global + delta / 2, Qt::NoButton, button);
    mouse(target, QEvent::MouseMove, global + delta, Qt::NoButton, button);
    // On release, button names the released button while buttons is empty.
    mouse(target, QEvent::MouseButtonRelease, global + delta, button, Qt::NoButton);
}

// ---------------------------------------------------------------- the Ctrl keys

struct KeyCase
{
    // Row name, used both by PrintTo and as the instantiated test's name.
    const char *name;
    int select; // 1..6 a label's tag, 7 the clock
    // Qt key code, sent together with the row's modifiers.
    int key;
    Qt::KeyboardModifiers modifiers;
    std::optional<int> center1, center2; // stored centring flags; nullopt: missing
    QPoint move; // expected change of the element's left and top
    int grow; // expected change of the font size (labels) or of both sides (clock)
};

// Lets gtest print a failing row by its name rather than dumping its raw bytes.
void PrintTo(const KeyCase &c, std::ostream *os)
{
    *os << c.name;
}

class AdjustKeys : public AdjustFixture, public ::testing::WithParamInterface<KeyCase>
{
};

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

// For each row, any centring flags are stored first and a user-size board enters adjust mode; the
// element is then selected through the handler a click or double-click calls, and one key is sent.
// The test checks the move, the growth, that the ini file is unchanged and that the selection is
// kept.
TEST_P(AdjustKeys, ActOnTheSelectedElement)
{
    const KeyCase &c = GetParam();
    // A nullopt flag leaves the key out of the file entirely, which is a different case from
    // storing 0.
    if (c.center1)
        set("Center1", *c.center1);
    if (c.center2)
        set("Center2", *c.center2);
    Tfrmmain &board = userSizeBoard();
    board.N_adjustClick();
    // Tag 7 is the clock, which the board's double-click handler selects; tags 1 to 6 are labels,
    // selected through the label click handler.
    if (c.select == 7)
        board.FormDblClick();
    else
        board.lbl_diffClick(board.label(c.select));
    ASSERT_EQ(board.selectedElement(), c.select);

    // The cast gives both branches of the conditional the same pointer type.
    QWidget *element = c.select == 7 ? static_cast<QWidget *>(board.Clock) : board.label(c.select);
    const QPoint pos = element->pos();
    const QSize size = element->size();
    // The clock has no font, so its 0 is never compared.
    const int fontSize = c.select == 7 ? 0 : board.label(c.select)->labelFont().size;
    // The file's bytes before the key are kept to show that a key press writes nothing to disk.
    const QByteArray fileBefore = testutil::readAll(iniPath());

    key(board, c.key, c.modifiers);

    // A {} move is (0, 0), so such rows expect no movement; date_left, for example, expects (-2,
    // 0).
    EXPECT_EQ(element->pos(), pos + c.move);
    // The clock grows both sides by grow (2 per press), while a label changes only its font size
    // (4 per press).
    if (c.select == 7)
        EXPECT_EQ(element->size(), size + QSize(c.grow, c.grow));
    else
        EXPECT_EQ(board.label(c.select)->labelFont().size, fontSize + c.grow);
    EXPECT_EQ(testutil::readAll(iniPath()), fileBefore) << "keys write nothing";
    EXPECT_EQ(board.selectedElement(), c.select);
}

// Moves are 2 pixels per press. Extra Shift or Alt alongside Ctrl still acts, but a key without
// Ctrl, or another Ctrl key, does nothing. A title whose flag is 1 or missing keeps its left edge
// but still moves vertically and resizes, while a flag of 0 lets it move sideways. Each title
// reads only its own flag, and no key writes a flag.
INSTANTIATE_TEST_SUITE_P(Table, AdjustKeys,
    ::testing::Values(KeyCase {"date_left", 3, Qt::Key_Left, kCtrl, {}, {}, {-2, 0}, 0},
        KeyCase {"date_right", 3, Qt::Key_Right, kCtrl, {}, {}, {2, 0}, 0},
        KeyCase {"date_up", 3, Qt::Key_Up, kCtrl, {}, {}, {0, -2}, 0},
        KeyCase {"date_down", 3, Qt::Key_Down, kCtrl, {}, {}, {0, 2}, 0},
        KeyCase {"date_smaller", 3, Qt::Key_F11, kCtrl, {}, {}, {0, 0}, -4},
        KeyCase {"date_bigger", 3, Qt::Key_F12, kCtrl, {}, {}, {0, 0}, 4},
        KeyCase {
            "date_ctrl_shift_left", 3, Qt::Key_Left, kCtrl | Qt::ShiftModifier, {}, {}, {-2, 0}, 0},
        KeyCase {"date_ctrl_alt_down", 3, Qt::Key_Down, kCtrl | Qt::AltModifier, {}, {}, {0, 2}, 0},
        KeyCase {"date_left_without_ctrl", 3, Qt::Key_Left, Qt::NoModifier, {}, {}, {}, 0},
        KeyCase {"date_f12_without_ctrl", 3, Qt::Key_F12, Qt::ShiftModifier, {}, {}, {}, 0},
        KeyCase {"date_ctrl_other_key", 3, Qt::Key_Home, kCtrl, {}, {}, {}, 0},
        KeyCase {"week_down", 4, Qt::Key_Down, kCtrl, {}, {}, {0, 2}, 0},
        KeyCase {"time_left", 5, Qt::Key_Left, kCtrl, {}, {}, {-2, 0}, 0},
        KeyCase {"diff_bigger", 6, Qt::Key_F12, kCtrl, {}, {}, {0, 0}, 4},
        // Centred titles keep their left edge; the flag is read, never written.
        KeyCase {"title1_missing_flag_left", 1, Qt::Key_Left, kCtrl, {}, {}, {}, 0},
        KeyCase {"title1_missing_flag_right", 1, Qt::Key_Right, kCtrl, {}, {}, {}, 0},
        KeyCase {"title1_centred_left", 1, Qt::Key_Left, kCtrl, 1, {}, {}, 0},
        KeyCase {"title1_centred_up", 1, Qt::Key_Up, kCtrl, 1, {}, {0, -2}, 0},
        KeyCase {"title1_centred_down", 1, Qt::Key_Down, kCtrl, {}, {}, {0, 2}, 0},
        KeyCase {"title1_centred_bigger", 1, Qt::Key_F12, kCtrl, 1, {}, {}, 4},
        KeyCase {"title1_centred_smaller", 1, Qt::Key_F11, kCtrl, {}, {}, {}, -4},
        KeyCase {"title1_not_centred_left", 1, Qt::Key_Left, kCtrl, 0, {}, {-2, 0}, 0},
        KeyCase {"title1_not_centred_right", 1, Qt::Key_Right, kCtrl, 0, {}, {2, 0}, 0},
        KeyCase {"title2_not_centred_left", 2, Qt::Key_Left, kCtrl, {}, 0, {-2, 0}, 0},
        KeyCase {"title2_centred_right", 2, Qt::Key_Right, kCtrl, {}, 1, {}, 0},
        // Each title looks at its own flag.
        KeyCase {"title2_flag_of_title1_ignored", 2, Qt::Key_Right, kCtrl, 0, {}, {}, 0},
        KeyCase {"title1_flag_of_title2_ignored", 1, Qt::Key_Left, kCtrl, {}, 0, {}, 0},
        KeyCase {"clock_left", 7, Qt::Key_Left, kCtrl, {}, {}, {-2, 0}, 0},
        KeyCase {"clock_right", 7, Qt::Key_Right, kCtrl, {}, {}, {2, 0}, 0},
        KeyCase {"clock_up", 7, Qt::Key_Up, kCtrl, {}, {}, {0, -2}, 0},
        KeyCase {"clock_down", 7, Qt::Key_Down, kCtrl, {}, {}, {0, 2}, 0},
        KeyCase {"clock_smaller", 7, Qt::Key_F11, kCtrl, {}, {}, {}, -2},
        KeyCase {"clock_bigger", 7, Qt::Key_F12, kCtrl, {}, {}, {}, 2},
        KeyCase {"clock_up_without_ctrl", 7, Qt::Key_Up, Qt::AltModifier, {}, {}, {}, 0}),
    [](const ::testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

TEST_F(AdjustFixture, KeysWithoutSelectionOrOutsideAdjustModeChangeNothing)
{
    Tfrmmain &board = userSizeBoard();
    // The snapshot records the board's, the clock's and all six labels' rectangles together with
    // the labels' font sizes, so any change that a key makes shows up in the comparison.
    const auto snapshot = [&board] {
        std::vector<QRect> rects {board.geometry(), board.Clock->geometry()};
        std::vector<int> sizes;
        for (int tag = 1; tag <= 6; ++tag) {
            rects.push_back(board.label(tag)->geometry());
            sizes.push_back(board.label(tag)->labelFont().size);
        }
        return std::make_pair(rects, sizes);
    };
    const auto before = snapshot();
    const int keys[]
        = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_F11, Qt::Key_F12};

    // Outside adjust mode a click selects nothing and the keys do nothing.
    board.lbl_diffClick(board.lbl_nyr);
    // Outside adjust mode, the double-click handler leaves the selection at 0 as well.
    board.FormDblClick();
    EXPECT_EQ(board.selectedElement(), 0);
    for (int k : keys)
        key(board, k);
    EXPECT_EQ(snapshot(), before);

    // In adjust mode with nothing selected, the keys still have no target.
    board.N_adjustClick();
    for (int k : keys)
        key(board, k);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(AdjustFixture, HeldKeyGlidesTwoPixelsPerRepeat)
{
    Tfrmmain &board = userSizeBoard();
    board.N_adjustClick();
    board.lbl_diffClick(board.lbl_week);
    const int left = board.lbl_week->x();
    // The first press plus nine auto-repeats makes ten steps of 2, which moves the label 20
    // pixels: repeats count like presses.
    key(board, Qt::Key_Right);
    for (int i = 0; i < 9; ++i)
        key(board, Qt::Key_Right, kCtrl, true);
    EXPECT_EQ(board.lbl_week->x(), left + 20);
}

TEST_F(AdjustFixture, NoBoundsOnPositionsSizesStopBeforeVanishing)
{
    Tfrmmain &board = userSizeBoard();
    board.N_adjustClick();
    board.FormDblClick();
    // Positions are not clamped: a clock at (1, 1) moved left and up ends at (-1, -1).
    board.Clock->move(1, 1);
    key(board, Qt::Key_Left);
    key(board, Qt::Key_Up);
    EXPECT_EQ(board.Clock->pos(), QPoint(-1, -1));

    board.Clock->resize(10, 4);
    // Both sides shrink by 2: 10 x 4 becomes 8 x 2; the next press would make the smaller side 0,
    // so it is refused and the size stays unchanged.
    key(board, Qt::Key_F11);
    EXPECT_EQ(board.Clock->size(), QSize(8, 2)) << "sides shrink together";
    key(board, Qt::Key_F11);
    EXPECT_EQ(board.Clock->size(), QSize(8, 2)) << "the smaller side would vanish";
    // F12 after the refused shrink gives back exactly 10 x 4, so the refused step changed nothing.
    key(board, Qt::Key_F12);
    EXPECT_EQ(board.Clock->size(), QSize(10, 4));

    board.lbl_diffClick(board.lbl_diff);
    LabelFont font = board.lbl_diff->labelFont();
    // A font size of 6 shrinks by 4 to 2; a further press would go below zero, so it is refused.
    font.size = 6;
    board.lbl_diff->setLabelFont(font);
    key(board, Qt::Key_F11);
    EXPECT_EQ(board.lbl_diff->labelFont().size, 2);
    key(board, Qt::Key_F11);
    EXPECT_EQ(board.lbl_diff->labelFont().size, 2);
}

// ---------------------------------------------------------------- selection by mouse

TEST_F(AdjustFixture, SelectionByClickAndDoubleClick)
{
    set("Caption1", QStringLiteral("第一行标题"));
    Tfrmmain &board = userSizeBoard();
    // The board is shown because the test sends real mouse events to its widgets.
    shown(board);
    board.N_adjustClick();

    // A click on a label in adjust mode selects that label's tag, which is 3 for lbl_nyr.
    QTest::mouseClick(board.lbl_nyr, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(board.selectedElement(), 3);

    // A double-click on a title centres it and keeps it selected; the flag stays missing.
    board.lbl_1->move(30, 100);
    // A centred title sits at (board width - label width) / 2 with integer division: on the
    // 800-wide board, a 301-wide label goes to x = 249.
    QTest::mouseDClick(board.lbl_1, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(board.selectedElement(), 1);
    EXPECT_EQ(board.lbl_1->x(), (board.width() - board.lbl_1->width()) / 2);
    // The joined file lines are searched for Center1 to show that centring by double-click stored
    // no flag.
    EXPECT_FALSE(fileLines().join(u'\n').contains(QStringLiteral("Center1")));

    const QPoint bare = bareBoardPoint(board);
    // A double-click on the bare board selects the clock (7). The release that follows the
    // double-click must not be taken as a single click, which would clear the selection.
    QTest::mouseDClick(&board, Qt::LeftButton, {}, bare);
    EXPECT_EQ(board.selectedElement(), 7) << "the release after a double-click is no click";

    // A single click on the bare board clears the selection to 0.
    QTest::mouseClick(&board, Qt::LeftButton, {}, bare);
    EXPECT_EQ(board.selectedElement(), 0);

    // The clock itself has no click or double-click.
    board.lbl_diffClick(board.lbl_sfm);
    // The ASSERT makes sure that the clock, and not a label, lies at this point before clicking
    // there.
    const QPoint onClock = board.Clock->geometry().center();
    ASSERT_EQ(board.childAt(onClock), board.Clock);
    QTest::mouseDClick(&board, Qt::LeftButton, {}, onClock);
    QTest::mouseClick(&board, Qt::LeftButton, {}, onClock);
    // The selection stays on lbl_sfm (5) because clicks on the clock neither select nor clear
    // anything.
    EXPECT_EQ(board.selectedElement(), 5);
}

// The selection is marked while adjust mode is on: a frame around the element
// that follows it, lies over the other elements and takes no click.
TEST_F(AdjustFixture, SelectionIsMarkedOnlyInAdjustMode)
{
    Tfrmmain &board = userSizeBoard();
    shown(board);
    // The mark counts only while it is visible, so a hidden frame child reads as no mark.
    const auto mark = [&board]() -> QWidget * {
        QWidget *m = board.findChild<QWidget *>(QStringLiteral("selectionMark"));
        return m && m->isVisible() ? m : nullptr;
    };
    // The frame is the element's rectangle grown by 3 on each side: a 50 x 20 label at (100, 200)
    // gives a 56 x 26 frame at (97, 197).
    const auto framed = [&](QWidget *element) {
        QWidget *m = mark();
        return m && m->geometry() == element->geometry().adjusted(-3, -3, 3, 3);
    };

    QTest::mouseClick(board.lbl_nyr, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(mark(), nullptr) << "outside adjust mode";
    board.N_adjustClick();
    EXPECT_EQ(mark(), nullptr) << "nothing selected yet";

    // A grab taken before the selection serves as the baseline for the pixel comparison.
    const QImage unmarked = board.grab().toImage();
    QTest::mouseClick(board.lbl_nyr, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(framed(board.lbl_nyr));
    // Drawn: the row just above the label has changed (the white dashes at least).
    const QImage marked = board.grab().toImage();
    const QRect label = board.lbl_nyr->geometry();
    int changed = 0;
    // Pixels are compared along the row two above the label's top, which lies inside the frame;
    // more than an eighth of the label's width must differ.
    for (int x = label.left(); x <= label.right(); ++x)
        changed += marked.pixel(x, label.top() - 2) != unmarked.pixel(x, label.top() - 2);
    EXPECT_GT(changed, label.width() / 8);
    // childAt at the label's centre still finds the label, so the frame lying over it does not
    // take clicks there.
    EXPECT_EQ(board.childAt(board.lbl_nyr->geometry().center()), board.lbl_nyr);

    key(board, Qt::Key_Down);
    // Down moves the label by 2 and F12 enlarges its font, and the frame must match the new
    // geometry.
    key(board, Qt::Key_F12);
    EXPECT_TRUE(framed(board.lbl_nyr)) << "follows the move and the new size";

    const QPoint bare = bareBoardPoint(board);
    QTest::mouseDClick(&board, Qt::LeftButton, {}, bare);
    EXPECT_TRUE(framed(board.Clock));
    QTest::mouseClick(&board, Qt::LeftButton, {}, bare);
    EXPECT_EQ(mark(), nullptr) << "selection cleared";

    board.lbl_diffClick(board.lbl_1);
    ASSERT_TRUE(framed(board.lbl_1));
    // Switching adjust mode off hides the frame even though lbl_1 was still selected.
    board.N_adjustClick();
    EXPECT_EQ(mark(), nullptr) << "adjust mode off";
}

TEST_F(AdjustFixture, HiddenClockSelectedByDoubleClickAndSaved)
{
    set("ShowClock", 0);
    Tfrmmain &board = userSizeBoard();
    shown(board);
    ASSERT_TRUE(board.Clock->isHidden());
    board.N_adjustClick();
    // With the clock hidden, only the bare board can take the double-click, and that still selects
    // the clock.
    QTest::mouseDClick(&board, Qt::LeftButton, {}, bareBoardPoint(board));
    ASSERT_EQ(board.selectedElement(), 7);
    const QPoint pos = board.Clock->pos();
    key(board, Qt::Key_Right);
    key(board, Qt::Key_F12);
    // Leaving adjust mode saves the layout. The clock's left is 2 more than before, and its sides
    // are the default 145 x 138 grown by 2 each, giving 147 x 140.
    board.N_adjustClick();
    EXPECT_EQ(file().readInteger(kSystemSection, QStringLiteral("ClockLeft"), -999), pos.x() + 2);
    EXPECT_EQ(file().readInteger(kSystemSection, QStringLiteral("ClockWidth"), -999), 147);
    EXPECT_EQ(file().readInteger(kSystemSection, QStringLiteral("Clockheight"), -999), 140);
}

TEST_F(AdjustFixture, ClickOnThePictureKeepsTheSelection)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // A 40 x 30 picture is written into the test directory and set as the background, so the board
    // shows its Image widget.
    ASSERT_TRUE(picture.save(filePath(QStringLiteral("back.png"))));
    set("backjpg", filePath(QStringLiteral("back.png")));
    Tfrmmain &board = userSizeBoard();
    shown(board);
    ASSERT_TRUE(board.Image->isVisible());
    board.N_adjustClick();
    board.lbl_diffClick(board.lbl_week);

    QPoint onPicture;
    // Grid search for a point over the picture; the outer condition ends the scan once a point is
    // found.
    for (int y = 20; y < board.height() - 20 && onPicture.isNull(); y += 7) {
        for (int x = 20; x < board.width() - 20; x += 7) {
            if (board.childAt(x, y) == board.Image) {
                onPicture = {x, y};
                break;
            }
        }
    }
    const QPoint local = board.Image->mapFrom(&board, onPicture);
    // A click on the picture leaves lbl_week (4) selected, while a double-click there selects the
    // clock just as on the bare board.
    QTest::mouseClick(board.Image, Qt::LeftButton, {}, local);
    EXPECT_EQ(board.selectedElement(), 4);
    QTest::mouseDClick(board.Image, Qt::LeftButton, {}, local);
    EXPECT_EQ(board.selectedElement(), 7);
}

// ---------------------------------------------------------------- the readout

TEST_F(AdjustFixture, ReadoutShowsThePlaceInTheCorner)
{
    Tfrmmain &board = userSizeBoard();
    shown(board);
    EXPECT_TRUE(board.lbl_info->isHidden());
    board.N_adjustClick();
    // Entering adjust mode shows the readout.
    EXPECT_FALSE(board.lbl_info->isHidden());

    struct Case
    {
        QRect geometry;
        QString text;
    };
    // Each text has four CRLF-separated lines: top, left, height and width of the board, each
    // behind a one-character label.
    const Case cases[] = {
        {QRect(109, 44, 800, 611), QStringLiteral("上:44\r\n左:109\r\n高:611\r\n宽:800")},
        {QRect(200, 30, 800, 611), QStringLiteral("上:30\r\n左:200\r\n高:611\r\n宽:800")},
        {QRect(200, 30, 420, 300), QStringLiteral("上:30\r\n左:200\r\n高:300\r\n宽:420")},
    };
    for (const Case &c : cases) {
        board.setGeometry(c.geometry);
        QCoreApplication::processEvents();
        ASSERT_EQ(board.geometry(), c.geometry);
        EXPECT_EQ(board.lbl_info->text(), c.text);
        const QRect info = board.lbl_info->geometry();
        // The readout's right and bottom edges sit 10 pixels inside the board: on the 800 x 611
        // board, x + width is 790 and y + height is 601.
        EXPECT_EQ(info.x() + info.width(), c.geometry.width() - 10) << c.text.toStdString();
        EXPECT_EQ(info.y() + info.height(), c.geometry.height() - 10) << c.text.toStdString();
        // A height above three font lines shows that all four lines are laid out.
        EXPECT_GT(info.height(), 3 * board.lbl_info->fontMetrics().height()) << "four lines";
    }

    // Outside adjust mode the readout is hidden but still follows a resize.
    board.N_adjustClick();
    EXPECT_TRUE(board.lbl_info->isHidden());
    // The hidden readout still follows the resize: the top 30 and left 200 from the last case are
    // kept, and the size becomes 400 high and 500 wide.
    board.resize(500, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(board.lbl_info->text(), QStringLiteral("上:30\r\n左:200\r\n高:400\r\n宽:500"));
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    int count = 0;
    // Returns false, so each paint event still reaches the widget and is only counted.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// After pending events have settled, a forced repaint runs the board's paint once; further event
// processing must then schedule no more paints, on either the board or the readout, while the
// readout's text is unchanged.
TEST_F(AdjustFixture, RefreshingAnUnchangedReadoutRequestsNoPaint)
{
    Tfrmmain &board = userSizeBoard();
    shown(board);
    board.N_adjustClick();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();

    PaintCounter boardPaints, infoPaints;
    board.installEventFilter(&boardPaints);
    board.lbl_info->installEventFilter(&infoPaints);
    board.repaint(); // runs FormPaint once
    EXPECT_GE(boardPaints.count, 1);
    const int boardAfterRepaint = boardPaints.count;
    const int infoAfterRepaint = infoPaints.count;
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(boardPaints.count, boardAfterRepaint);
    EXPECT_EQ(infoPaints.count, infoAfterRepaint);
    // The board outlives these stack counters, so the filters are removed before the counters go.
    board.removeEventFilter(&boardPaints);
    board.lbl_info->removeEventFilter(&infoPaints);
}

// ---------------------------------------------------------------- the layout save

const QStringList kElementLines = {
    QStringLiteral("[SYSTEM]"),
    QStringLiteral("Title1Top=0"),
    QStringLiteral("Title1Left=0"),
    QStringLiteral("Title2Top=100"),
    QStringLiteral("Title2Left=100"),
    QStringLiteral("NYRTop=200"),
    QStringLiteral("NYRLeft=100"),
    QStringLiteral("weekTop=300"),
    QStringLiteral("weekLeft=300"),
    QStringLiteral("SFmtop=400"),
    QStringLiteral("sfmleft=400"),
    QStringLiteral("DiffTop=500"),
    QStringLiteral("DiffLeft=250"),
    QStringLiteral("ClockTop=0"),
    QStringLiteral("ClockLeft=0"),
};

// The font sections in the order the save writes them, each at the default size of 48; index 6 is
// [lbl_SFm] and index 7 is its FontSize.
const QStringList kFontLines = {
    QStringLiteral("[lbl_1]"),
    QStringLiteral("FontSize=48"),
    QStringLiteral("[lbl_2]"),
    QStringLiteral("FontSize=48"),
    QStringLiteral("[lbl_week]"),
    QStringLiteral("FontSize=48"),
    QStringLiteral("[lbl_SFm]"),
    QStringLiteral("FontSize=48"),
    QStringLiteral("[lbl_diff]"),
    QStringLiteral("FontSize=48"),
    QStringLiteral("[lbl_nyr]"),
    QStringLiteral("FontSize=48"),
};

// The first save records the board's size as the size the layout was made for.
QStringList designLines(QSize board)
{
    // The design size is written under [Desktop] after all the other sections.
    return {QStringLiteral("[Desktop]"), QStringLiteral("DesignWidth=%1").arg(board.width()),
        QStringLiteral("DesignHeight=%1").arg(board.height())};
}

TEST_F(AdjustFixture, SwitchingOnWritesNothingOffWritesTheLayoutOnce)
{
    // No file: full-screen mode, so the window rectangle is not written.
    Tfrmmain &board = makeBoard();
    ASSERT_TRUE(board.isBoardMaximized());
    board.N_adjustClick();
    EXPECT_TRUE(board.isAdjusting());
    // Switching adjust mode on creates no file.
    EXPECT_FALSE(QFileInfo::exists(iniPath()));
    board.N_adjustClick();
    EXPECT_FALSE(board.isAdjusting());

    // fileLines compares the whole list, so key order matters too: Clockheight comes before
    // ClockWidth, and the design size is the screen's.
    const QStringList expected = kElementLines
        + QStringList {QStringLiteral("Clockheight=138"), QStringLiteral("ClockWidth=145")}
        + kFontLines + designLines(board.screen()->geometry().size());
    EXPECT_EQ(fileLines(), expected);
}

TEST_F(AdjustFixture, UserSizeBoardAlsoWritesItsRectangleInTheseSpellings)
{
    set("ShowMode", 0);
    Tfrmmain &board = makeBoard();
    // A negative left edge is kept and written as it is.
    board.setGeometry(-30, 44, 640, 480);
    board.N_adjustClick();
    board.lbl_diffClick(board.lbl_sfm);
    // Up moves lbl_sfm's top from 400 to 398, and F12 raises its font from 48 to 52, which is
    // index 7 of the font lines.
    key(board, Qt::Key_Up);
    key(board, Qt::Key_F12);
    board.N_adjustClick();

    QStringList expected = kElementLines;
    expected.replace(expected.indexOf(QStringLiteral("SFmtop=400")), QStringLiteral("SFmtop=398"));
    // ShowMode, already in the file, stays right after the section header, ahead of the element
    // keys.
    expected.insert(1, QStringLiteral("ShowMode=0"));
    // With no stored spelling in the file, the rectangle is written as left, Top, width and
    // Height, after the clock size.
    expected += QStringList {QStringLiteral("Clockheight=138"), QStringLiteral("ClockWidth=145"),
        QStringLiteral("left=-30"), QStringLiteral("Top=44"), QStringLiteral("width=640"),
        QStringLiteral("Height=480")};
    QStringList fonts = kFontLines;
    fonts.replace(7, QStringLiteral("FontSize=52"));
    expected += fonts + designLines({640, 480});
    EXPECT_EQ(fileLines(), expected);
}

// Every element, font size and side of the board at a value of its own, lefts
// apart from tops, so a value written under another key shows.
TEST_F(AdjustFixture, EveryLayoutKeyTakesItsOwnValue)
{
    set("ShowMode", 0);
    Tfrmmain &board = makeBoard();
    board.N_adjustClick();
    // Each element gets distinct x and y values, so a left written under a top key, or one
    // element's value written under another's key, shows up.
    const std::pair<QWidget *, QPoint> places[] = {{board.lbl_1, {11, 12}}, {board.lbl_2, {21, 22}},
        {board.lbl_nyr, {31, 32}}, {board.lbl_week, {41, 42}}, {board.lbl_sfm, {51, 52}},
        {board.lbl_diff, {61, 62}}, {board.Clock, {71, 72}}};
    for (const auto &[element, place] : places)
        element->move(place);
    board.Clock->resize(150, 130);
    const std::pair<AALabel *, int> sizes[] = {{board.lbl_1, 13}, {board.lbl_2, 17},
        {board.lbl_week, 21}, {board.lbl_sfm, 25}, {board.lbl_diff, 29}, {board.lbl_nyr, 33}};
    for (const auto &[label, size] : sizes) {
        LabelFont font = label->labelFont();
        font.size = size;
        label->setLabelFont(font);
    }
    // The board's rectangle is distinct as well, and the design size follows it: 603 x 404.
    board.setGeometry(101, 102, 603, 404);
    board.N_adjustClick();

    const QStringList expected = {QStringLiteral("[SYSTEM]"), QStringLiteral("ShowMode=0"),
        QStringLiteral("Title1Top=12"), QStringLiteral("Title1Left=11"),
        QStringLiteral("Title2Top=22"), QStringLiteral("Title2Left=21"),
        QStringLiteral("NYRTop=32"), QStringLiteral("NYRLeft=31"), QStringLiteral("weekTop=42"),
        QStringLiteral("weekLeft=41"), QStringLiteral("SFmtop=52"), QStringLiteral("sfmleft=51"),
        QStringLiteral("DiffTop=62"), QStringLiteral("DiffLeft=61"), QStringLiteral("ClockTop=72"),
        QStringLiteral("ClockLeft=71"), QStringLiteral("Clockheight=130"),
        QStringLiteral("ClockWidth=150"), QStringLiteral("left=101"), QStringLiteral("Top=102"),
        QStringLiteral("width=603"), QStringLiteral("Height=404"), QStringLiteral("[lbl_1]"),
        QStringLiteral("FontSize=13"), QStringLiteral("[lbl_2]"), QStringLiteral("FontSize=17"),
        QStringLiteral("[lbl_week]"), QStringLiteral("FontSize=21"), QStringLiteral("[lbl_SFm]"),
        QStringLiteral("FontSize=25"), QStringLiteral("[lbl_diff]"), QStringLiteral("FontSize=29"),
        QStringLiteral("[lbl_nyr]"), QStringLiteral("FontSize=33")};
    EXPECT_EQ(fileLines(), expected + designLines({603, 404}));
}

TEST_F(AdjustFixture, StoredSpellingsAreKeptAndStartUpReadsTheSavedLayout)
{
    // userSizeBoard stored Left, Top, Width and Height in these spellings; the save must update
    // those keys in place instead of adding lowercase duplicates, so Top=60 appears exactly once.
    Tfrmmain &board = userSizeBoard();
    board.N_adjustClick();
    board.FormDblClick();
    // The clock moves from its default (0, 0) down by 2, which the restarted board must read back
    // as (0, 2).
    key(board, Qt::Key_Down);
    board.move(150, 60);
    board.N_adjustClick();

    const QStringList lines = fileLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Left=150")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Width=800")));
    EXPECT_FALSE(lines.contains(QStringLiteral("left=150")));
    EXPECT_EQ(lines.count(QStringLiteral("Top=60")), 1);

    // Destroying the first board makes makeBoard build a fresh one from the saved file.
    m_board.reset();
    Tfrmmain &again = makeBoard();
    EXPECT_EQ(again.pos(), QPoint(150, 60));
    EXPECT_EQ(again.Clock->pos(), QPoint(0, 2));
}

TEST_F(AdjustFixture, FailedWriteLeavesAdjustModeReadoutAndHintsOn)
{
    // A directory at the ini file's path makes the write fail.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Orvane.ini")));
    Tfrmmain &board = makeBoard();
    board.N_adjustClick();
    board.lbl_diffClick(board.lbl_2);
    // The failed write comes out of N_adjustClick as an AppError; if no exception is thrown, the
    // test is marked failed.
    try {
        board.N_adjustClick();
        ADD_FAILURE() << "the write did not fail";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Unable to write to "))) << e.what();
    }
    // After the failure the selection is cleared, while adjust mode, the menu item's check, the
    // readout and the hints stay on.
    EXPECT_EQ(board.selectedElement(), 0);
    EXPECT_TRUE(board.isAdjusting());
    EXPECT_TRUE(board.N_adjust->isChecked());
    EXPECT_FALSE(board.lbl_info->isHidden());
    EXPECT_TRUE(board.showHints());
}

// ---------------------------------------------------------------- hints

TEST_F(AdjustFixture, HintsFollowTheModeFromItsFirstSwitch)
{
    Tfrmmain &board = userSizeBoard();
    shown(board);
    // Hides any tip and waits up to 100 x 20 ms for it to fade, then sends a ToolTip help event at
    // (2, 2) of the element and reports whether a tip appeared.
    const auto tooltipShown = [&board](QWidget *element) {
        QToolTip::hideText();
        // The tip fades out on a timer; wait until it is gone.
        for (int i = 0; i < 100 && QToolTip::isVisible(); ++i)
            QTest::qWait(20);
        EXPECT_FALSE(QToolTip::isVisible());
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), element->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(element, &help);
        const bool visible = QToolTip::isVisible();
        QToolTip::hideText();
        return visible;
    };
    // Hints start on and stay on when adjust mode is first switched on; switching it off turns
    // them off for the labels and the clock alike, and switching it on again brings them back.
    EXPECT_TRUE(board.showHints());
    EXPECT_TRUE(tooltipShown(board.lbl_diff));
    board.N_adjustClick();
    EXPECT_TRUE(board.showHints());
    EXPECT_TRUE(tooltipShown(board.lbl_diff));
    board.N_adjustClick();
    EXPECT_FALSE(board.showHints());
    EXPECT_FALSE(tooltipShown(board.lbl_diff));
    EXPECT_FALSE(tooltipShown(board.Clock));
    board.N_adjustClick();
    EXPECT_TRUE(tooltipShown(board.Clock));
}

// ---------------------------------------------------------------- drag and sizing band

struct DragCase
{
    const char *name;
    // Whether adjust mode is switched on before the drag.
    bool adjust;
    // When true, no rectangle is stored and the board starts full-screen.
    bool maximised;
    QPoint press; // board coordinates; negative counts from the right or bottom edge
    Qt::MouseButton button;
    QPoint delta;
    QRect expected; // change of the board's geometry: x, y, width, height
};

void PrintTo(const DragCase &c, std::ostream *os)
{
    *os << c.name;
}

class AdjustDrag : public AdjustFixture, public ::testing::WithParamInterface<DragCase>
{
};

TEST_P(AdjustDrag, MovesOrSizesTheBoard)
{
    const DragCase &c = GetParam();
    if (!c.maximised) {
        set("ShowMode", 0);
        set("Width", 600);
        set("Height", 400);
        set("Left", 50);
        set("Top", 40);
    }
    Tfrmmain &board = makeBoard();
    shown(board);
    if (c.adjust)
        board.N_adjustClick();
    const QRect before = board.geometry();
    // Negative coordinates count from the far edge: on a 600 x 400 board, (-3, -3) becomes (597,
    // 397).
    const QPoint local(c.press.x() < 0 ? board.width() + c.press.x() : c.press.x(),
        c.press.y() < 0 ? board.height() + c.press.y() : c.press.y());
    // The press goes to the child under the point when there is one, since the window system
    // delivers it to the topmost widget there.
    QWidget *target = board.childAt(local) ? board.childAt(local) : &board;
    drag(target, board.mapToGlobal(local), c.delta, c.button);
    QCoreApplication::processEvents();
    const QRect after = board.geometry();
    EXPECT_EQ(QRect(after.x() - before.x(), after.y() - before.y(), after.width() - before.width(),
                  after.height() - before.height()),
        c.expected);
}

// A left drag on the bare board moves the board; near the edges it sizes it instead. The top-left
// corner moves the origin and grows the size by the same amount, the right band changes only the
// width and the bottom band only the height. Right and middle buttons, a board outside adjust mode
// and a full-screen board all leave the geometry unchanged.
INSTANTIATE_TEST_SUITE_P(Table, AdjustDrag,
    ::testing::Values(DragCase {"drag_bare_board", true, false, {300, 190}, Qt::LeftButton,
                          {30, 20}, {30, 20, 0, 0}},
        DragCase {
            "size_bottom_right", true, false, {-3, -3}, Qt::LeftButton, {40, 24}, {0, 0, 40, 24}},
        DragCase {
            "size_top_left", true, false, {2, 2}, Qt::LeftButton, {-10, -6}, {-10, -6, 10, 6}},
        DragCase {
            "size_right_band", true, false, {-5, 200}, Qt::LeftButton, {-50, 30}, {0, 0, -50, 0}},
        DragCase {
            "size_bottom_band", true, false, {300, -1}, Qt::LeftButton, {9, 12}, {0, 0, 0, 12}},
        DragCase {"right_button_no_drag", true, false, {300, 190}, Qt::RightButton, {30, 20}, {}},
        DragCase {"middle_button_no_size", true, false, {-3, -3}, Qt::MiddleButton, {30, 20}, {}},
        DragCase {
            "outside_adjust_mode_no_drag", false, false, {300, 190}, Qt::LeftButton, {30, 20}, {}},
        DragCase {
            "outside_adjust_mode_no_band", false, false, {-3, -3}, Qt::LeftButton, {30, 20}, {}},
        DragCase {"maximised_no_drag", true, true, {300, 190}, Qt::LeftButton, {30, 20}, {}},
        DragCase {"maximised_no_size", true, true, {-3, -3}, Qt::LeftButton, {-30, -20}, {}}),
    [](const ::testing::TestParamInfo<DragCase> &info) { return std::string(info.param.name); });

TEST_F(AdjustFixture, BandLiesOverLabelsAndElementsDoNotDrag)
{
    set("ShowMode", 0);
    set("Width", 600);
    set("Height", 400);
    set("Caption1", QStringLiteral("标题"));
    set("Center1", 0);
    Tfrmmain &board = makeBoard();
    shown(board);
    board.N_adjustClick();
    // Title line 1 starts at 0, 0: under the top-left corner of the band.
    board.Clock->move(300, 100);
    ASSERT_EQ(board.childAt(QPoint(3, 3)), board.lbl_1);
    QRect before = board.geometry();
    // The press lands on the label but inside the band, so the top-left corner moves by (-8, -4)
    // while the right and bottom edges stay put.
    drag(board.lbl_1, board.mapToGlobal(QPoint(3, 3)), QPoint(-8, -4));
    EXPECT_EQ(board.geometry(), before.adjusted(-8, -4, 0, 0));
    EXPECT_EQ(board.selectedElement(), 0) << "the press went to the band, not the label";

    // A press on a label or the clock away from the band selects at most; no drag.
    board.lbl_nyr->move(100, 100);
    before = board.geometry();
    // Presses on a label or on the clock away from the band leave the board's geometry unchanged.
    drag(board.lbl_nyr, board.lbl_nyr->mapToGlobal(QPoint(4, 4)), QPoint(30, 30));
    EXPECT_EQ(board.geometry(), before);
    drag(board.Clock, board.Clock->mapToGlobal(QPoint(20, 20)), QPoint(30, 30));
    EXPECT_EQ(board.geometry(), before);
}

} // namespace

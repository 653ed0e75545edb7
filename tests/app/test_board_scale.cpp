// A layout made for one board size on a board of another: places, fonts and
// the clock in proportion, and a save that writes the layout's own numbers.
#include "test_board_fixture.h"

#include "dialog/boardelements.h"
#include "settings/lib_common.h"
#include "widgets/aalabel.h"
#include "widgets/analogclock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <cmath>
#include <map>

namespace {

// Odd numbers, so a board at half the design size cannot show them exactly.
const std::map<QString, int> kLayout {{"Title1Top", 97}, {"Title1Left", 95}, {"Title2Top", 171},
    {"Title2Left", 96}, {"NYRTop", 421}, {"NYRLeft", 101}, {"weekTop", 420}, {"weekLeft", 399},
    {"SFmtop", 423}, {"sfmleft", 561}, {"DiffTop", 251}, {"DiffLeft", 90}, {"ClockTop", 521},
    {"ClockLeft", 103}, {"Clockheight", 181}, {"ClockWidth", 179}};
// Points written for every label; scaled boards are checked against this one number.
constexpr int kFontSize = 25;

// Each boardOf call writes the whole layout into the settings file and builds a new board from it.
// Boards of different sizes can therefore be compared on the same stored numbers.
class ScaleFixture : public BoardFixture
{
protected:
    // A user-size board of the given size on a layout made for design (none: no size).
    Tfrmmain &boardOf(QSize board, QSize design = {})
    {
        set("ShowMode", 0);
        set("Width", board.width());
        set("Height", board.height());
        set("Left", 0);
        set("Top", 0);
        set("Center1", 0);
        set("Center2", 0);
        // The keys are plain ASCII, so the Latin-1 bytes are the key names as written.
        for (const auto &[key, value] : kLayout)
            set(key.toLatin1().constData(), value);
        // Every label gets the same size in its own font section, so the pixel sizes of two boards
        // can be compared per label.
        for (const BoardElement *e : boardLabels(&BoardElement::fontOrder))
            file().writeInteger(
                QString::fromLatin1(e->fontSection), QStringLiteral("FontSize"), kFontSize);
        // With no design size the Desktop section is not written at all; the last test checks that
        // the file has no such section.
        if (design.isValid()) {
            file().writeInteger(
                QStringLiteral("Desktop"), QStringLiteral("DesignWidth"), design.width());
            file().writeInteger(
                QStringLiteral("Desktop"), QStringLiteral("DesignHeight"), design.height());
        }
        // Destroys the board from any earlier call before the new one reads the file. A reference
        // returned earlier is dangling after this.
        m_board.reset();
        return makeBoard();
    }

    int stored(const QString &section, const QString &key) const
    {
        // A new file object on the path each call, so it reads what the board wrote rather than
        // going through m_file. The default -99999 makes a missing key fail the comparison.
        return IniFile(iniPath(), FormatSettings::neutral()).readInteger(section, key, -99999);
    }

    // The layout as the file holds it, with every label's font size.
    void expectLayoutStored(int fontSize = kFontSize)
    {
        // The stored layout must match kLayout key for key.
        for (const auto &[key, value] : kLayout)
            EXPECT_EQ(stored(QStringLiteral("SYSTEM"), key), value) << key.toStdString();
        for (const BoardElement *e : boardLabels(&BoardElement::fontOrder))
            EXPECT_EQ(stored(QString::fromLatin1(e->fontSizeSection), QStringLiteral("FontSize")),
                fontSize)
                << e->control;
    }

    void shown(Tfrmmain &board)
    {
        board.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    }

    static QWidget *widgetOf(Tfrmmain &board, const BoardElement &e)
    {
        // Labels are looked up by tag; any other element is taken to be the clock.
        return e.isLabel() ? static_cast<QWidget *>(board.label(e.tag)) : board.clock();
    }
    // The place as the file holds it, (left, top) from kLayout, not the board's scaled position.
    static QPoint storedPlace(const BoardElement &e)
    {
        return {
            kLayout.at(QString::fromLatin1(e.leftKey)), kLayout.at(QString::fromLatin1(e.topKey))};
    }
    static int pixelSize(Tfrmmain &board, int tag)
    {
        return board.label(tag)->labelImage().font().pixelSize();
    }
    static QSize storedClockSize()
    {
        return {
            kLayout.at(QStringLiteral("ClockWidth")), kLayout.at(QStringLiteral("Clockheight"))};
    }
};

// Factor 2 on both axes: places and clock sizes double exactly, and font pixels double to within
// one for rounding.
TEST_F(ScaleFixture, A1080pLayoutOn4KIsTwiceAsLargeEverywhere)
{
    Tfrmmain &small = boardOf({1920, 1080}, {1920, 1080});
    // Baseline pixel sizes per tag, from the board at its design size.
    std::map<int, int> smallPixels;
    for (const BoardElement *e : boardLabels(&BoardElement::fontOrder)) {
        EXPECT_EQ(widgetOf(small, *e)->pos(), storedPlace(*e)) << e->control;
        smallPixels[e->tag] = pixelSize(small, e->tag);
    }
    EXPECT_EQ(small.clock()->size(), storedClockSize());

    // Makes `small` dangling; it is not used after this.
    Tfrmmain &large = boardOf({3840, 2160}, {1920, 1080});
    for (const BoardElement &e : boardElements()) {
        EXPECT_EQ(widgetOf(large, e)->pos(), storedPlace(e) * 2) << e.control;
        if (e.isLabel()) {
            EXPECT_NEAR(pixelSize(large, e.tag), 2 * smallPixels[e.tag], 1) << e.control;
            // The font as the file and the dialog see it keeps its size.
            EXPECT_EQ(large.label(e.tag)->labelFont().size, kFontSize);
        }
    }
    EXPECT_EQ(large.clock()->size(), storedClockSize() * 2);
}

// Fonts and the clock take the smaller factor, so a wide layout still fits a
// narrow board; places follow each axis.
TEST_F(ScaleFixture, AnotherShapeScalesPlacesByAxisAndSizesByTheSmallerFactor)
{
    // x ≈ 0.533 is smaller than y ≈ 0.711, so the clock takes x on both sides.
    Tfrmmain &board = boardOf({1024, 768}, {1920, 1080});
    const double x = 1024.0 / 1920, y = 768.0 / 1080;
    // 101 × 0.533 = 53.87 rounds to 54, and 421 × 0.711 = 299.38 rounds to 299.
    EXPECT_EQ(board.label(kNyr)->pos(), QPoint(std::lround(101 * x), std::lround(421 * y)));
    // 179 × 0.533 = 95.47 gives 95 and 181 × 0.533 = 96.53 gives 97, both from the x factor.
    EXPECT_EQ(board.clock()->size(), QSize(std::lround(179 * x), std::lround(181 * x)));
    EXPECT_DOUBLE_EQ(board.label(kNyr)->fontScale(), x);
}

TEST_F(ScaleFixture, SavingAnUntouchedLayoutWritesTheNumbersThatWereRead)
{
    const struct
    {
        QSize design, board;
    } cases[] = {{{1920, 1080}, {3840, 2160}}, {{3840, 2160}, {1920, 1080}},
        {{1920, 1080}, {1024, 768}}, {{1280, 720}, {1920, 1200}}};
    // Up, down and changes of shape. With odd stored numbers, a save that converted the scaled
    // places back would drift, for example 97 halved to 48.5 and back.
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.design.width() << " on " << c.board.width());
        Tfrmmain &board = boardOf(c.board, c.design);
        board.SaveLayout();
        expectLayoutStored();
        EXPECT_EQ(
            stored(QStringLiteral("Desktop"), QStringLiteral("DesignWidth")), c.design.width());
        EXPECT_EQ(
            stored(QStringLiteral("Desktop"), QStringLiteral("DesignHeight")), c.design.height());
    }
}

TEST_F(ScaleFixture, WhatAdjustModeChangesIsSavedInDesignUnits)
{
    Tfrmmain &board = boardOf({3840, 2160}, {1920, 1080});
    const auto key = [&board](int k) {
        QKeyEvent event(QEvent::KeyPress, k, Qt::ControlModifier);
        QApplication::sendEvent(&board, &event);
    };
    // Enters adjust mode; the click with the NYR label makes it the element the keys move.
    board.N_adjustClick();
    board.lbl_diffClick(board.label(kNyr));
    key(Qt::Key_Right); // two pixels on this board: one in the layout
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_F12); // the font's own points
    board.FormDblClick(); // the clock
    key(Qt::Key_F12);
    // Second toggle leaves adjust mode, and the file is read only after this.
    board.N_adjustClick();

    // One Right press is two board pixels at factor 2: 101 + 1.
    EXPECT_EQ(stored(QStringLiteral("SYSTEM"), QStringLiteral("NYRLeft")), 102);
    // Two Down presses: 421 + 2.
    EXPECT_EQ(stored(QStringLiteral("SYSTEM"), QStringLiteral("NYRTop")), 423);
    // F12 raised the label's stored font by 4 points.
    EXPECT_EQ(stored(QStringLiteral("lbl_nyr"), QStringLiteral("FontSize")), kFontSize + 4);
    // F12 on the clock grew each side by one design unit: 181 to 182, 179 to 180.
    EXPECT_EQ(stored(QStringLiteral("SYSTEM"), QStringLiteral("Clockheight")), 182);
    EXPECT_EQ(stored(QStringLiteral("SYSTEM"), QStringLiteral("ClockWidth")), 180);
    // The rest as it was.
    EXPECT_EQ(stored(QStringLiteral("SYSTEM"), QStringLiteral("weekLeft")), 399);
    EXPECT_EQ(stored(QStringLiteral("SYSTEM"), QStringLiteral("ClockTop")), 521);
}

// The settings dialog puts a font on the label and writes it from there.
TEST_F(ScaleFixture, AFontFromTheDialogShowsScaledAndIsStoredAsChosen)
{
    Tfrmmain &board = boardOf({3840, 2160}, {1920, 1080});
    AALabel *nyr = board.label(kNyr);
    LabelFont font = nyr->labelFont();
    font.size = 36; // 48 pixels at 96 dpi
    nyr->setLabelFont(font);
    // Pixels = points × dpi / 72 × factor; at 96 dpi, 36 × 96 / 72 × 2 = 96.
    EXPECT_EQ(
        nyr->labelImage().font().pixelSize(), std::lround(36 * nyr->logicalDpiY() * 2 / 72.0));
    WriteLabelFont(board.settings(), *nyr, QStringLiteral("lbl_nyr"));
    // Stored as chosen, not as the doubled size shown.
    EXPECT_EQ(stored(QStringLiteral("lbl_nyr"), QStringLiteral("FontSize")), 36);

    // The dialog's close puts the settings into effect again: nothing moves.
    board.ApplySettings();
    // Places stay at twice the stored ones, with no second scaling on top of the first.
    for (const BoardElement &e : boardElements())
        EXPECT_EQ(widgetOf(board, e)->pos(), storedPlace(e) * 2) << e.control;
}

TEST_F(ScaleFixture, ANewBoardSizeScalesTheLayoutAgainAndBackExactly)
{
    Tfrmmain &board = boardOf({1920, 1080}, {1920, 1080});
    // The window must be shown and exposed before showUserSize resizes it.
    shown(board);
    board.showUserSize({0, 0, 3840, 2160});
    // (101, 421) × 2.
    EXPECT_EQ(board.label(kNyr)->pos(), QPoint(202, 842));
    EXPECT_EQ(board.clock()->size(), storedClockSize() * 2);
    board.showUserSize({0, 0, 960, 540});
    // Half size rounds up: 50.5 to 51 and 210.5 to 211.
    EXPECT_EQ(board.label(kNyr)->pos(), QPoint(51, 211));
    board.showUserSize({0, 0, 1920, 1080});
    // Back at design size every element is exactly at its stored place. Doubling the half-size
    // places would give 102, not 101, for NYR left.
    for (const BoardElement &e : boardElements())
        EXPECT_EQ(widgetOf(board, e)->pos(), storedPlace(e)) << e.control;
    EXPECT_EQ(board.clock()->size(), storedClockSize());
}

TEST_F(ScaleFixture, AFileWithoutDesignSizeIsNotScaledUntilItsFirstSave)
{
    // No design size: the 4K board shows the stored numbers unscaled.
    Tfrmmain &board = boardOf({3840, 2160});
    for (const BoardElement &e : boardElements())
        EXPECT_EQ(widgetOf(board, e)->pos(), storedPlace(e)) << e.control;
    EXPECT_EQ(board.clock()->size(), storedClockSize());
    EXPECT_DOUBLE_EQ(board.label(kNyr)->fontScale(), 1);
    EXPECT_FALSE(testutil::readAll(iniPath()).contains("[Desktop]"));

    // The first save records this board's size as the design size.
    board.SaveLayout();
    expectLayoutStored();
    EXPECT_EQ(stored(QStringLiteral("Desktop"), QStringLiteral("DesignWidth")), 3840);
    EXPECT_EQ(stored(QStringLiteral("Desktop"), QStringLiteral("DesignHeight")), 2160);

    // Made for this board now: another size scales it.
    shown(board);
    board.showUserSize({0, 0, 1920, 1080});
    // Half of the new 3840×2160 design: the same 51 and 211 as before.
    EXPECT_EQ(board.label(kNyr)->pos(), QPoint(51, 211));
}

} // namespace

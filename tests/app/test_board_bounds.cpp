// No settings value may make the board ask for gigabytes or overflow Qt's
// rectangles; the stored values stay as they are.
#include "test_board_fixture.h"

#include "widgets/aalabel.h"
#include "widgets/analogclock.h"
#include "widgets/paintbounds.h"

#include <QGuiApplication>
#include <QScreen>

#include <limits>

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

class BoardBounds : public BoardFixture
{
protected:
    QSize limit() const
    {
        return paintedSizeLimit(QGuiApplication::primaryScreen()->virtualGeometry());
    }
};

// The values of the reports: each stays in the file, and what is painted is bounded.
TEST_F(BoardBounds, ExtremeStoredValuesAreBoundedOnScreen)
{
    struct Case
    {
        const char *key;
        int value;
    };
    const Case cases[] = {
        {"Width", kIntMax},
        {"Height", kIntMax},
        {"Width", 20000},
        {"Height", 20000},
        {"ClockWidth", 30000},
        {"Clockheight", 30000},
        {"Left", kIntMax},
        {"Top", kIntMin},
        {"ClockTop", kIntMax},
        {"ClockLeft", kIntMin},
        {"DiffTop", kIntMax},
        {"NYRLeft", kIntMax},
    };
    set("ShowMode", 0);
    for (const Case &c : cases)
        set(c.key, c.value);
    Tfrmmain &b = makeBoard();

    const QSize most = limit();
    EXPECT_LE(b.width(), most.width());
    EXPECT_LE(b.height(), most.height());
    EXPECT_LE(b.Clock->width(), most.width());
    EXPECT_LE(b.Clock->height(), most.height());
    EXPECT_GE(b.width(), 2000) << "a large board is still large";
    for (const QWidget *w :
        {static_cast<const QWidget *>(&b), static_cast<const QWidget *>(b.Clock),
            static_cast<const QWidget *>(b.lbl_diff), static_cast<const QWidget *>(b.lbl_nyr)}) {
        const QRect g = w->geometry();
        // right and bottom edges computed without overflow
        EXPECT_GT(qint64(g.right()), qint64(g.left()) - 1) << w->objectName().toStdString();
        EXPECT_LE(qint64(g.x()) + g.width(), qint64(kIntMax)) << w->objectName().toStdString();
    }
    EXPECT_EQ(b.lbl_nyr->x(), QWIDGETSIZE_MAX);
    EXPECT_EQ(b.Clock->x(), -QWIDGETSIZE_MAX);

    // Nothing was written back.
    IniFile again(iniPath(), FormatSettings::neutral());
    for (const Case &c : cases) {
        const int stored
            = again.readInteger(QStringLiteral("SYSTEM"), QString::fromLatin1(c.key), 0);
        if (qstrcmp(c.key, "Width") == 0 || qstrcmp(c.key, "Height") == 0)
            continue; // written twice above; the last value is the one kept
        EXPECT_EQ(stored, c.value) << c.key;
    }
    EXPECT_EQ(again.readInteger(QStringLiteral("SYSTEM"), QStringLiteral("Width"), 0), 20000);
}

// Typing a size into the dialog resizes the board at each keystroke: the same bound holds.
TEST_F(BoardBounds, ResizingTheShownBoardIsBoundedToo)
{
    set("ShowMode", 0);
    Tfrmmain &b = makeBoard();
    b.resize(20000, 20000);
    EXPECT_EQ(b.size(), limit().boundedTo(QSize(20000, 20000)));
    b.Clock->resize(30000, 30000);
    EXPECT_EQ(b.Clock->size(), limit().boundedTo(QSize(30000, 30000)));
}

} // namespace

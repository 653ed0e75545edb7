// What the board's window really holds after repaints, read back from the
// window's backing store: pictures with alpha over the board colour, and
// transparent elements that leave nothing of earlier frames behind.
#include "test_board_fixture.h"

#include "common/testutil.h"

#include "widgets/aalabel.h"
#include "widgets/analogclock.h"
#include "widgets/picturebox.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QScreen>
#include <QTest>

namespace {

class BoardPaint : public BoardFixture
{
protected:
    // A half-transparent red picture in the given format.
    QString writeHalfRed(const QString &name, const char *format)
    {
        const QString path = filePath(name);
        if (qstrcmp(format, "BMP") == 0) {
            testutil::writeAll(path, halfRedBitmap());
            return path;
        }
        QImage img(16, 16, QImage::Format_ARGB32);
        img.fill(QColor(255, 0, 0, 128));
        EXPECT_TRUE(img.save(path, format)) << format;
        return path;
    }

    // Qt writes bitmaps without alpha; this is the 32-bit kind with an alpha
    // mask in a version 4 header, as paint programs write it.
    static QByteArray halfRedBitmap()
    {
        constexpr int side = 16;
        constexpr quint32 headerSize = 108, offset = 14 + headerSize;
        constexpr quint32 pixelBytes = side * side * 4;
        QByteArray b;
        const auto put = [&b](quint32 v, int bytes) {
            for (int i = 0; i < bytes; ++i)
                b.append(char((v >> (8 * i)) & 0xFF));
        };
        b.append("BM");
        put(offset + pixelBytes, 4);
        put(0, 4);
        put(offset, 4);
        put(headerSize, 4);
        put(side, 4);
        put(side, 4);
        put(1, 2); // planes
        put(32, 2); // bits
        put(3, 4); // bit fields
        put(pixelBytes, 4);
        put(2835, 4);
        put(2835, 4);
        put(0, 4);
        put(0, 4);
        put(0x00FF0000, 4); // red
        put(0x0000FF00, 4); // green
        put(0x000000FF, 4); // blue
        put(0xFF000000, 4); // alpha
        put(0x73524742, 4); // sRGB
        b.append(QByteArray(36 + 12, '\0')); // end points and gamma
        for (int i = 0; i < side * side; ++i)
            put(0x80FF0000, 4);
        return b;
    }

    // The pixels the window system was last given for the board.
    QImage onScreen(Tfrmmain &b)
    {
        QApplication::processEvents();
        return b.screen()->grabWindow(b.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    void showUserSize(Tfrmmain &b)
    {
        b.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
        QApplication::processEvents();
    }
};

// Half red over blue; the exact byte depends on rounding of the blend.
void expectHalfRedOverBlue(const QColor &c, const std::string &what)
{
    EXPECT_NEAR(c.red(), 128, 3) << what;
    EXPECT_EQ(c.green(), 0) << what;
    EXPECT_NEAR(c.blue(), 127, 3) << what;
}

TEST_F(BoardPaint, PictureWithAlphaShowsTheBoardColourThrough)
{
    struct Case
    {
        const char *file;
        const char *format;
    };
    const Case cases[] = {{"half.png", "PNG"}, {"half.bmp", "BMP"}, {"half.ico", "ICO"}};
    for (const Case &c : cases) {
        set("ShowMode", 0);
        set("Width", 320);
        set("Height", 240);
        set("color_back", 0xFF0000); // blue, as 0x00BBGGRR
        set("ShowClock", 0);
        set("backjpg", writeHalfRed(QString::fromLatin1(c.file), c.format));
        Tfrmmain &b = makeBoard();
        ASSERT_TRUE(m_reports.isEmpty()) << c.file << m_reports.join(u'\n').toStdString();
        ASSERT_TRUE(b.Image->picture().hasAlphaChannel()) << c.file;
        for (AALabel *l : {b.lbl_1, b.lbl_2, b.lbl_nyr, b.lbl_week, b.lbl_sfm, b.lbl_diff})
            l->hide();
        showUserSize(b);
        expectHalfRedOverBlue(onScreen(b).pixelColor(160, 120), c.file);

        // A new board colour shows through the same picture.
        b.setBoardColor(0x00FF00); // green
        const QColor green = onScreen(b).pixelColor(160, 120);
        EXPECT_NEAR(green.red(), 128, 3) << c.file;
        EXPECT_NEAR(green.green(), 127, 3) << c.file;
        EXPECT_EQ(green.blue(), 0) << c.file;
        m_board.reset();
    }
}

// A label whose text changes, and the clock as its hands move, repaint what
// lies under them: the window holds what a fresh paint of the board gives.
TEST_F(BoardPaint, TransparentElementsLeaveNoTraceOfEarlierFrames)
{
    set("ShowMode", 0);
    set("Width", 400);
    set("Height", 300);
    set("color_back", 0xFF0000);
    set("backjpg", writeHalfRed(QStringLiteral("half.png"), "PNG"));
    set("NYRTop", 20);
    set("NYRLeft", 10);
    set("ClockTop", 120);
    set("ClockLeft", 200);
    Tfrmmain &b = makeBoard();
    showUserSize(b);

    const QStringList texts = {QStringLiteral("2010年"), QStringLiteral("一一"),
        QStringLiteral("WWWWWWW"), QStringLiteral(".")};
    for (const QString &t : texts) {
        b.lbl_nyr->setText(t);
        b.Clock->update();
        const QImage shown = onScreen(b);
        const QImage fresh = b.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), fresh.size());
        EXPECT_TRUE(shown == fresh)
            << "the window differs from a fresh paint after " << t.toStdString();
    }
    // Right of the shortest text, where the longer ones were: only the picture.
    expectHalfRedOverBlue(
        onScreen(b).pixelColor(b.lbl_nyr->x() + 200, b.lbl_nyr->y() + 20), "beside the label");
}

} // namespace

/*
 * Checks the partial repainting done when a label's text or a clock's hands change. changedRegion
 * compares two images and returns logical boxes around runs of changed columns. LabelImage redraws
 * only changed columns and must still match a text drawn whole to within two levels per channel.
 * On a shown Backdrop window, PaintRecorder captures the regions actually painted after a tick,
 * and the grabbed screen must equal a full repaint. The clock tests check that handRegion covers
 * every drawn pixel of the second hand, and that a tick repaints where the hands were and now are.
 */
#include "platform/fonts.h"
#include "widgets/aalabel.h"
#include "widgets/analogclock.h"
#include "widgets/clockdesign.h"
#include "widgets/imagediff.h"
#include "widgets/labelfont.h"
#include "widgets/labelimage.h"
#include "widgets/textpainting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <functional>

using namespace clockdesign;

namespace {

// Sums the region's rectangles, which never overlap, so the result is its pixel count; 64-bit
// products keep large regions from overflowing.
qint64 area(const QRegion &region)
{
    qint64 n = 0;
    for (const QRect &r : region)
        n += qint64(r.width()) * r.height();
    return n;
}

// ---- where two drawings differ

TEST(ChangedRegion, BoxesRunsOfChangedColumns)
{
    const struct
    {
        const char *name;
        QList<QPoint> changed; // device pixels of a 40 x 10 image
        qreal dpr;
        QRegion expected; // logical, the image shown at (100, 50)
    } cases[] = {
        {"same", {}, 1, QRegion()},
        {"one pixel", {{5, 3}}, 1, QRegion(105, 53, 1, 1)},
        {"a stroke's gap joins", {{5, 2}, {9, 7}}, 1, QRegion(105, 52, 5, 6)},
        {"two glyphs apart", {{2, 1}, {30, 8}}, 1, QRegion(102, 51, 1, 1) + QRegion(130, 58, 1, 1)},
        {"high density rounds out", {{5, 3}}, 2, QRegion(102, 51, 1, 1)},
        {"edges", {{0, 0}, {39, 9}}, 1, QRegion(100, 50, 1, 1) + QRegion(139, 59, 1, 1)},
    };
    // Changes at columns 5 and 9 fall in one run boxed from (5,2) to (9,7), 5 by 6; columns 2 and
    // 30 make two boxes. At dpr 2, pixel (5,3) maps to logical (2.5,1.5) and rounds out to the one
    // logical pixel (102,51).
    for (const auto &c : cases) {
        QImage before(40, 10, QImage::Format_ARGB32_Premultiplied);
        before.fill(Qt::transparent);
        before.setDevicePixelRatio(c.dpr);
        // copy keeps size, format and pixel ratio, so only the setPixel changes differ.
        QImage after = before.copy();
        for (const QPoint &p : c.changed)
            after.setPixel(p, 0xFF102030);
        EXPECT_EQ(changedRegion(before, after, QPoint(100, 50)), c.expected) << c.name;
    }
}

TEST(ChangedRegion, DifferentSizesDifferEverywhere)
{
    QImage before(40, 10, QImage::Format_ARGB32_Premultiplied);
    QImage after(41, 10, QImage::Format_ARGB32_Premultiplied);
    before.fill(Qt::transparent);
    after.fill(Qt::transparent);
    // When sizes differ, or before is null, the result is the whole of the after image placed at
    // the offset.
    EXPECT_EQ(changedRegion(before, after, QPoint(3, 4)), QRegion(3, 4, 41, 10));
    EXPECT_EQ(changedRegion(QImage(), after, QPoint()), QRegion(0, 0, 41, 10));
}

// ---- a ticking text draws only the columns that changed

int maxChannelDifference(const QImage &a, const QImage &b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return worst;
}

TEST(LabelImageColumns, MatchTheTextDrawnWhole)
{
    installFontSubstitutions();
    LabelFont lf;
    lf.size = 40;
    // The label font is turned into a QFont at 96 dots per inch, shared by every case.
    const QFont font = labelQFont(lf, 96);
    const struct
    {
        const char *name;
        std::function<void(TextEffects &)> set;
        qreal dpr;
        QStringList texts; // the first two are drawn whole, the rest in columns
        bool alignRight;
        bool columns; // false: drawn whole each time
    } cases[] = {
        {"shadow as built", [](TextEffects &) {}, 1,
            {"1234天05时06分06秒", "1234天05时06分07秒", "1234天05时06分08秒", "1234天05时06分59秒",
                "1234天05时07分00秒"},
            false, true},
        {"wide soft shadow, right aligned",
            [](TextEffects &e) {
                e.shadowBlur = 200;
                e.shadowOffsetX = -9;
            },
            1, {"09:05:01", "09:05:02", "09:05:03", "09:05:04"}, true, true},
        {"outline and blur",
            [](TextEffects &e) {
                e.outline = true;
                e.blur = 60;
            },
            1, {"09:05:01", "09:05:02", "09:05:03", "09:05:04"}, false, true},
        {"high density", [](TextEffects &) {}, 2, {"09:05:01", "09:05:02", "09:05:03"}, false,
            true},
        {"turned", [](TextEffects &e) { e.angle = 10; }, 1, {"09:05:01", "09:05:02", "09:05:03"},
            false, false},
        {"sprayed", [](TextEffects &e) { e.spray = 30; }, 1, {"09:05:01", "09:05:02", "09:05:03"},
            false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TextEffects e;
        c.set(e);
        const auto configure = [&](LabelImage &r) {
            r.setFont(font);
            r.setColor(0xC08040);
            r.setEffects(e);
            r.setAlignRight(c.alignRight);
        };
        LabelImage ticking;
        configure(ticking);
        for (qsizetype i = 0; i < c.texts.size(); ++i) {
            ticking.setText(c.texts[i]);
            const QSize size = ticking.contentSize();
            const QRect whole(QPoint(), size);
            // prepare draws for the given size and pixel ratio; lastDrawn then tells which part
            // was redrawn.
            ticking.prepare(size, c.dpr, whole);
            // The first two texts set up the previous image; cases without columns are checked
            // only after the loop.
            if (i < 2 || !c.columns)
                continue;
            // Fewer than half the width redrawn shows that only the changed columns were drawn.
            EXPECT_LT(ticking.lastDrawn().width(), size.width() / 2) << i;

            LabelImage fresh; // a text drawn whole from glyphs
            configure(fresh);
            // fresh first draws a different text and then the target; lastDrawn must be the whole
            // area, so its image is a full draw to compare with.
            fresh.setText(QStringLiteral("0"));
            fresh.prepare(size, c.dpr, whole);
            fresh.setText(c.texts[i]);
            fresh.prepare(size, c.dpr, whole);
            ASSERT_EQ(fresh.lastDrawn(), whole);
            ASSERT_EQ(ticking.image().size(), fresh.image().size());
            // A difference of at most 2 in any channel is accepted.
            EXPECT_LE(maxChannelDifference(ticking.image(), fresh.image()), 2) << i;
        }
        // Turned or sprayed text is redrawn across its full width on the last tick.
        if (!c.columns) {
            EXPECT_EQ(ticking.lastDrawn().width(), ticking.contentSize().width());
        }
    }
}

// ---- what a tick repaints, and that the screen then shows what a full paint shows

// A board-like window: a picture behind transparent elements, so a repaint
// that misses pixels leaves visibly stale ones.
class Backdrop : public QWidget
{
public:
    Backdrop()
    {
        // A diagonal gradient gives each pixel a colour that depends on its place, so a stale
        // pixel shows up against a full repaint.
        m_picture = QImage(900, 300, QImage::Format_RGB32);
        QPainter p(&m_picture);
        QLinearGradient g(0, 0, 900, 300);
        g.setColorAt(0, QColor(20, 30, 90));
        g.setColorAt(1, QColor(200, 120, 40));
        p.fillRect(m_picture.rect(), g);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(0, 0, m_picture);
    }

private:
    QImage m_picture;
};

// Collects the regions a widget is asked to paint.
class PaintRecorder : public QObject
{
public:
    explicit PaintRecorder(QWidget *w) { w->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(e)->region();
        // Returning false lets the widget still receive and handle the paint.
        return false;
    }
};

class TickRepaint : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { installFontSubstitutions(); }

    void SetUp() override
    {
        // The window must really reach the screen, because screen() grabs its pixels from there.
        board.setAttribute(Qt::WA_DontShowOnScreen, false);
        board.resize(900, 300);
        board.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    }

    // What the window shows once the paints asked for so far are done.
    QImage screen()
    {
        PaintRecorder painted(&board);
        board.update(QRect(0, 0, 1, 1)); // a paint of the top-left pixel marks the end
        // The recorder is installed after earlier updates were asked for; the first paint it sees
        // is taken as the sign those are done.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !painted.painted.isEmpty(); }));
        // Converting to RGB32 gives both grabs one format, so pixel values compare directly.
        return board.screen()
            ->grabWindow(board.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // What it shows once everything is painted afresh.
    QImage repaintedWhole()
    {
        board.update();
        return screen();
    }

    static int differingPixels(const QImage &a, const QImage &b)
    {
        // A size mismatch counts as more differences than there are pixels, so it can never read
        // as 0.
        if (a.size() != b.size())
            return a.width() * a.height() + 1;
        int n = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x)
                n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
        return n;
    }

    Backdrop board;
};

TEST_F(TickRepaint, ALabelRepaintsTheGlyphsThatChanged)
{
    const struct
    {
        const char *name;
        QString before, after;
        bool shadow;
        int boxes; // 0: the label's size changed, so all of it
    } cases[] = {
        {"last digit", "1234天05时06分07秒", "1234天05时06分08秒", false, 1},
        {"two digits far apart", "1234天05时06分59秒", "1234天05时07分00秒", false, 2},
        {"shadow's reach", "09:05:03", "09:05:04", true, 1},
        {"fewer digits", "1000天00时00分00秒", "999天23时59分59秒", true, 0},
    };
    for (const auto &c : cases) {
        AALabel label(&board);
        LabelFont lf;
        lf.size = 48;
        lf.color = 0xFFFFFF;
        label.setLabelFont(lf);
        TextEffects e;
        e.shadow = c.shadow;
        e.shadowBlur = 80;
        e.shadowAlpha = 80;
        e.shadowOffsetX = 3;
        e.shadowOffsetY = 3;
        label.setEffects(e);
        // A transparent label shows the backdrop through, so any pixel it fails to repaint stays
        // visibly stale.
        label.setTransparent(true);
        label.move(20, 40);
        label.setText(c.before);
        label.show();
        // Waits for the first text to be on screen before the tick is recorded.
        screen();
        const QRect shownAt = label.geometry();

        // Recording starts after the first text is shown, so only the tick's paints are counted.
        PaintRecorder recorder(&label);
        label.setText(c.after);
        const QImage ticked = screen();
        if (c.boxes > 0) {
            EXPECT_EQ(recorder.painted.rectCount(), c.boxes) << c.name;
            // A tick of a few digits must repaint less than a third of the label.
            EXPECT_LT(area(recorder.painted), area(label.rect()) / 3) << c.name;
        } else {
            // Fewer digits change the label's size, so all of it is repainted.
            EXPECT_EQ(recorder.painted, QRegion(label.rect())) << c.name;
        }
        EXPECT_EQ(differingPixels(ticked, repaintedWhole()), 0) << c.name << ": stale pixels";
        // The label keeps its top-left even when its size changes.
        EXPECT_EQ(label.geometry().topLeft(), shownAt.topLeft()) << c.name;
    }
}

// The region holds every pixel of a slanted hand and little else.
TEST(ClockGeometry, HandRegionFollowsTheHand)
{
    AnalogClock clock;
    clock.resize(145, 138);
    // Every part but the second hand gets colour 0, so any pixel with alpha must come from the
    // second hand.
    clock.setHourColor(0);
    clock.setMinuteColor(0);
    clock.setMajorTicksColor(0);
    clock.setCenterTopColor(0);
    clock.setCenterBottomColor(0);
    clock.setSecondColor(0xFFFFFFFF);
    for (int second : {0, 7, 22, 38, 53}) {
        const QTime time(10, 8, second);
        // A fixed time source makes each render show the same hour and minute with the given
        // second.
        clock.setTimeSource(
            [time] { return QDateTime(QDate(2026, 3, 1), time).toMSecsSinceEpoch(); });
        QImage image(clock.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        clock.render(painter, 1.0);
        painter.end();
        // Six degrees per second: at 7 s the hand lies 42 degrees round from twelve.
        const QRegion region = handRegion(kSecondHand, 6.0 * second, dialRect(clock.size()), 2);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) > 0) {
                    ASSERT_TRUE(region.contains(QPoint(x, y)))
                        << second << "s at " << x << "," << y;
                }
            }
        }
        if (second % 15 != 0) { // upright hands fill their boxes anyway
            // A slanted hand's region covers less than half of its bounding box, so it follows the
            // hand closely.
            EXPECT_LT(area(region), area(region.boundingRect()) / 2) << second;
        }
    }
}

TEST_F(TickRepaint, TheClockRepaintsWhereTheHandsWere)
{
    AnalogClock clock(&board);
    clock.setGeometry(600, 20, 145, 138);
    qint64 now = QDateTime(QDate(2026, 3, 1), QTime(10, 8, 5)).toMSecsSinceEpoch();
    // The lambda reads now by reference, so each later now += 1000 moves the clock on one second.
    clock.setTimeSource([&now] { return now; });
    clock.show();
    screen();
    for (int i = 0; i < 3; ++i) {
        // Taken before advance: the repaint must cover the hands at this old time and at the new
        // one.
        const QTime before = clock.shownTime();
        now += 1000;
        PaintRecorder recorder(&clock);
        clock.advance();
        const QImage ticked = screen();
        EXPECT_EQ(recorder.painted,
            (clock.handsRegion(before) + clock.handsRegion(clock.shownTime())) & clock.rect());
        EXPECT_LT(area(recorder.painted), area(clock.rect()) / 2);
        EXPECT_EQ(differingPixels(ticked, repaintedWhole()), 0) << "tick " << i << ": stale pixels";
    }
}

} // namespace

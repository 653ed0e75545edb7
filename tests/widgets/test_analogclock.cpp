/*
 * Tests the analog clock in two layers. First come its pure helpers: `clockTick` decides redraws
 * and timer delays, `handAngles` turns a time into angles, and `dialRect` fits the dial. Then the
 * rendered widget is tested: a fixture paints each part in its own colour at a fixed time and
 * probes pixels by polar position. This covers placement, cache refresh on colour or size change,
 * following the time source, the opaque background, time-zone conversion and the built-in colours.
 */
#include "widgets/analogclock.h"
#include "widgets/clockdesign.h"

#include <gtest/gtest.h>

#include "common/testutil.h"

#include <QDateTime>
#include <QPainter>
#include <QtMath>

using namespace clockdesign;

namespace {

// A short form for building times; milliseconds default to 0.
QTime t(int h, int m, int s, int ms = 0)
{
    return QTime(h, m, s, ms);
}

// The timer fires on a boundary, a little early or late: each second is drawn
// once, none is skipped, and the timer is always armed for the next boundary.
TEST(ClockTimer, TickRedrawsEachSecondOnce)
{
    // In each case, `delay` is 1000 minus the milliseconds of `now`. When `now` reaches a later
    // second than `shown`, including a backward or midnight jump, that second is shown. Example:
    // at 10:00:00.998 the tick is early, so nothing is redrawn and the timer waits 2 ms.
    const struct
    {
        QTime shown, now;
        bool redraw = false;
        QTime show;
        int delay = 0;
    } cases[] = {
        {t(10, 0, 0), t(10, 0, 1, 0), true, t(10, 0, 1), 1000}, // on time
        {t(10, 0, 0), t(10, 0, 1, 4), true, t(10, 0, 1), 996}, // late
        {t(10, 0, 0), t(10, 0, 0, 998), false, t(10, 0, 0), 2}, // early: wait for it
        {t(10, 0, 0), t(10, 0, 3, 10), true, t(10, 0, 3), 990}, // busy: catch up
        {t(23, 59, 59), t(0, 0, 0, 1), true, t(0, 0, 0), 999}, // midnight
        {t(10, 0, 5), t(10, 0, 4, 500), true, t(10, 0, 4), 500}, // clock set back
    };
    for (const auto &c : cases) {
        const ClockTick tick = clockTick(c.shown, c.now);
        const std::string at = c.now.toString("HH:mm:ss.zzz").toStdString();
        EXPECT_EQ(tick.redraw, c.redraw) << at;
        EXPECT_EQ(tick.show, c.show) << at;
        EXPECT_EQ(tick.delayMs, c.delay) << at;
    }
}

// Hour = 30·(h mod 12) + m/2 + s/120, minute = 6m + s/10, and second = 6s. For example, 9:45:30
// gives 270 + 22.5 + 0.25 = 292.75, 273 and 180. The hour tolerance is looser because 359.99166 is
// truncated.
TEST(ClockGeometry, HandAngles)
{
    const struct
    {
        QTime time;
        qreal hour = 0, minute = 0, second = 0;
    } cases[] = {
        {t(0, 0, 0), 0, 0, 0},
        {t(12, 0, 0), 0, 0, 0},
        {t(3, 0, 0), 90, 0, 0},
        {t(15, 30, 0), 105, 180, 0},
        {t(9, 45, 30), 292.75, 273, 180},
        {t(23, 59, 59), 359.99166, 359.9, 354},
    };
    for (const auto &c : cases) {
        const HandAngles a = handAngles(c.time);
        EXPECT_NEAR(a.hour, c.hour, 1e-3) << c.time.toString().toStdString();
        EXPECT_NEAR(a.minute, c.minute, 1e-9) << c.time.toString().toStdString();
        EXPECT_NEAR(a.second, c.second, 1e-9) << c.time.toString().toStdString();
    }
}

// The side is the smaller dimension, centred on the longer one: 145×138 gives x = (145 − 138)/2 =
// 3.5. A zero width gives an empty square at the centre.
TEST(ClockGeometry, DialIsTheCentredSquareOfTheSmallerSide)
{
    const struct
    {
        QSize widget;
        QRectF dial;
    } cases[] = {
        {QSize(145, 138), QRectF(3.5, 0, 138, 138)},
        {QSize(600, 600), QRectF(0, 0, 600, 600)},
        {QSize(100, 300), QRectF(0, 100, 100, 100)},
        {QSize(0, 50), QRectF(0, 25, 0, 0)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dialRect(c.widget), c.dial) << c.widget.width() << "x" << c.widget.height();
}

// Renders a clock at a fixed time with one colour per part, so each part can
// be found by its colour.
class ClockPixels : public ::testing::Test
{
protected:
    // Distinct opaque ARGB values, so a probed pixel names exactly one part.
    static constexpr quint32 kHour = 0xFFFF0000;
    static constexpr quint32 kMinute = 0xFF00FF00;
    static constexpr quint32 kSecond = 0xFF0000FF;
    static constexpr quint32 kTicks = 0xFFFFFF00;
    static constexpr quint32 kTop = 0xFF00FFFF;

    void SetUp() override
    {
        clock.setHourColor(kHour);
        clock.setMinuteColor(kMinute);
        clock.setSecondColor(kSecond);
        clock.setMajorTicksColor(kTicks);
        clock.setCenterTopColor(kTop);
        // At 3:00:45 the hour hand sits at 90.375°, the minute hand at 4.5° and the second hand at
        // 270°. The probes use these angles.
        setTime(t(3, 0, 45)); // hour right, minute up, second left
    }

    // The lambda captures the time by value, so every call returns the same local instant.
    void setTime(const QTime &time)
    {
        clock.setTimeSource(
            [time] { return QDateTime(QDate(2026, 3, 1), time).toMSecsSinceEpoch(); });
    }

    QImage render(const QSize &size)
    {
        clock.resize(size);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        clock.render(painter, 1.0);
        return image;
    }

    // The pixel at `radius` (units of the dial's radius) in direction `degrees`
    // clockwise from twelve.
    static quint32 at(const QImage &image, qreal radius, qreal degrees)
    {
        // `x` uses sine and `y` uses minus cosine, because screen `y` grows downward. For example,
        // 90° lands right of centre and 0° lands above it.
        const QRectF dial = dialRect(image.size());
        const qreal r = dial.width() / 2 * radius;
        const qreal a = qDegreesToRadians(degrees);
        const QPointF p = dial.center() + QPointF(r * qSin(a), -r * qCos(a));
        return image.pixel(p.toPoint());
    }

    AnalogClock clock;
};

TEST_F(ClockPixels, EachPartInItsColourAtAFixedTime)
{
    // "beyond the hour hand" probes 0.65 of the radius along the hour direction, so the hour hand
    // must end before that point.
    const QImage image = render(QSize(600, 600));
    EXPECT_EQ(clock.shownTime(), t(3, 0, 45));
    const struct
    {
        const char *part;
        qreal radius, degrees;
        quint32 color;
    } cases[] = {
        {"hour hand", 0.4, 90.4, kHour},
        {"minute hand", 0.5, 4.5, kMinute},
        {"second hand", 0.8, 270, kSecond},
        {"tick at twelve", 0.875, 0, kTicks},
        {"tick at four", 0.875, 120, kTicks},
        {"centre cap", 0.0, 0, kTop},
        {"empty dial", 0.5, 200, 0x00000000},
        {"beyond the hour hand", 0.65, 90.4, 0x00000000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(at(image, c.radius, c.degrees), c.color) << c.part;
    EXPECT_EQ(image.pixel(0, 0), 0x00000000u) << "transparent corner";
}

TEST_F(ClockPixels, NonSquareClockCentresTheDial)
{
    const QImage image = render(QSize(300, 200));
    EXPECT_EQ(at(image, 0.5, 270), kSecond);
    EXPECT_EQ(at(image, 0.0, 0), kTop);
    // Left and right of the dial stay empty.
    for (int y = 0; y < 200; y += 10) {
        // The 200 px dial spans x 50–250, so columns 45 and 255 lie 5 px outside it on each side.
        EXPECT_EQ(qAlpha(image.pixel(45, y)), 0) << y;
        EXPECT_EQ(qAlpha(image.pixel(255, y)), 0) << y;
    }
}

// The face is cached; a stale cache would keep old ticks after a change.
TEST_F(ClockPixels, FaceFollowsTickColourAndSize)
{
    // The first render fills the face cache, so the next render shows whether a colour change
    // refreshes it.
    render(QSize(600, 600));
    clock.setMajorTicksColor(0xFF123456);
    EXPECT_EQ(at(render(QSize(600, 600)), 0.875, 0), 0xFF123456u);
    // (150, 37) is where twelve's tick sat on the 600 px dial (300 − 262.5). On the 300 px dial
    // that point is at 0.75 of the radius.
    const QImage small = render(QSize(300, 300));
    EXPECT_EQ(at(small, 0.875, 60), 0xFF123456u);
    // Where the 600 px face had its tick at twelve, the 300 px one is empty.
    EXPECT_EQ(qAlpha(small.pixel(150, 37)), 0);
}

TEST_F(ClockPixels, HandsFollowTheTimeSource)
{
    // At 9:00:15 the hour hand is at 270.125° and the second hand at 90°.
    setTime(t(9, 0, 15));
    const QImage image = render(QSize(600, 600));
    EXPECT_EQ(at(image, 0.4, 270), kHour);
    EXPECT_EQ(at(image, 0.8, 90), kSecond);
}

TEST_F(ClockPixels, OpaqueClockFillsWithItsBackground)
{
    QPalette p = clock.palette();
    // Opaque mode fills with the palette's Window colour, so 0x80, 0x80, 0x00 reads back as
    // 0xFF808000.
    p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x00));
    clock.setPalette(p);
    clock.setTransparent(false);
    EXPECT_FALSE(clock.isTransparent());
    EXPECT_EQ(render(QSize(145, 138)).pixel(0, 0), 0xFF808000u);
    clock.setTransparent(true);
    EXPECT_EQ(render(QSize(145, 138)).pixel(0, 0), 0x00000000u);
}

TEST(AnalogClock, ShowsTheLocalTimeOfTheInstant)
{
    // Switches the process time zone only for this scope.
    testutil::ScopedTimeZone zone("America/New_York");
    AnalogClock clock;
    // The two passes of 1:30 on the night the clocks go back, and UTC midnight.
    const struct
    {
        // 5:30 UTC at UTC−4 and 6:30 UTC at UTC−5 both read 1:30:07. The 900 ms are dropped from
        // the shown time.
        QDateTime utc;
        QTime shown;
    } cases[] = {
        {QDateTime(QDate(2027, 11, 7), QTime(5, 30, 7, 900), Qt::UTC), t(1, 30, 7)},
        {QDateTime(QDate(2027, 11, 7), QTime(6, 30, 7), Qt::UTC), t(1, 30, 7)},
        {QDateTime(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC), t(19, 0, 0)},
    };
    for (const auto &c : cases) {
        const UtcMs instant = c.utc.toMSecsSinceEpoch();
        clock.setTimeSource([instant] { return instant; });
        EXPECT_EQ(clock.shownTime(), c.shown) << c.utc.toString(Qt::ISODate).toStdString();
    }
}

TEST(AnalogClock, ColoursAsBuilt)
{
    AnalogClock clock;
    EXPECT_EQ(clock.hourColor(), 0xFF00FA9Au);
    EXPECT_EQ(clock.majorTicksColor(), 0xFFADFF2Fu);
    EXPECT_EQ(clock.centerTopColor(), 0xFF191970u);
    EXPECT_EQ(clock.centerBottomColor(), 0x64808080u);
    EXPECT_EQ(clock.minuteColor(), 0xFF000000u);
    EXPECT_EQ(clock.secondColor(), 0xFF000000u);
    EXPECT_TRUE(clock.isTransparent());
    // These are the values a newly built clock has before any setter runs.
    EXPECT_EQ(clock.size(), QSize(145, 138));
}

} // namespace

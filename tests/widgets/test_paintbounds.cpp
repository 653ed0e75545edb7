// The bounds on what settings may make a window paint: sizes a small multiple
// of the desktop, positions that leave Qt's rectangles room for any size.
#include "widgets/paintbounds.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <limits>

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

TEST(PaintBounds, SizeLimitIsASmallMultipleOfTheDesktop)
{
    struct Case
    {
        QRect desktop;
        QSize limit;
    };
    const Case cases[] = {
        {{0, 0, 1920, 1080}, {4096, 4096}},
        {{0, 0, 2560, 1440}, {5120, 4096}},
        {{-1920, 0, 5760, 2160}, {11520, 4320}},
        {{}, {4096, 4096}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(paintedSizeLimit(c.desktop), c.limit) << c.desktop.width();
}

TEST(PaintBounds, CoordinatesLeaveRoomForAnySize)
{
    for (qint64 v : {qint64(kIntMax), qint64(kIntMin), qint64(1) << 40, -(qint64(1) << 40)}) {
        const int c = paintedCoordinate(v);
        // a widest board placed there still fits an int on both edges
        EXPECT_LE(qint64(c) + QWIDGETSIZE_MAX, qint64(kIntMax)) << v;
        EXPECT_GE(qint64(c) - QWIDGETSIZE_MAX, qint64(kIntMin)) << v;
    }
    for (int v : {0, -20, 5000, 16777215})
        EXPECT_EQ(paintedCoordinate(v), v);
}

} // namespace

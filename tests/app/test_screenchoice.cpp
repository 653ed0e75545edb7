// Which monitor a full-screen board covers.
#include "app/screenchoice.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace {

struct ScreenCase
{
    const char *name;
    StoredRect rect;
    QList<QRect> screens;
    int expected;
};

void PrintTo(const ScreenCase &c, std::ostream *os)
{
    *os << c.name;
}

class ScreenChoice : public ::testing::TestWithParam<ScreenCase>
{
};

TEST_P(ScreenChoice, PicksTheScreenOfTheCentre)
{
    const ScreenCase &c = GetParam();
    EXPECT_EQ(screenForRect(c.rect, c.screens), c.expected);
}

const QList<QRect> kSideBySide = {QRect(0, 0, 1280, 800), QRect(1280, 0, 1280, 800)};
// A smaller second monitor below and to the right, its top 200 px lower.
const QList<QRect> kStaggered = {QRect(0, 0, 1920, 1080), QRect(1920, 200, 1024, 768)};
constexpr qint64 kMax = std::numeric_limits<qint32>::max();
constexpr qint64 kMin = std::numeric_limits<qint32>::min();

INSTANTIATE_TEST_SUITE_P(Table, ScreenChoice,
    ::testing::Values(ScreenCase {"first", {100, 100, 640, 400}, kSideBySide, 0},
        ScreenCase {"second", {1500, 60, 640, 400}, kSideBySide, 1},
        // Mostly on the first, centre on the second: the centre decides.
        ScreenCase {"centre_decides", {700, 0, 1200, 400}, kSideBySide, 1},
        // The centre's last pixel on the first and first pixel on the second.
        ScreenCase {"last_pixel_of_first", {1278, 0, 2, 10}, kSideBySide, 0},
        ScreenCase {"first_pixel_of_second", {1279, 0, 2, 10}, kSideBySide, 1},
        ScreenCase {"right_of_all", {3000, 100, 400, 300}, kSideBySide, 1},
        ScreenCase {"left_of_all", {-900, 100, 400, 300}, kSideBySide, 0},
        // Right of the first, above the second: 81 px from one, 100 px from the other.
        ScreenCase {"in_the_corner_gap", {1950, 50, 100, 100}, kStaggered, 0},
        ScreenCase {"above_the_second", {2200, -300, 200, 100}, kStaggered, 1},
        ScreenCase {"in_the_staggered_second", {2000, 500, 300, 200}, kStaggered, 1},
        // Negative places, as a monitor left of the primary one has.
        ScreenCase {"monitor_left_of_primary", {-1000, 50, 400, 300},
            {QRect(0, 0, 1280, 800), QRect(-1280, 0, 1280, 800)}, 1},
        // Stored values at the ends of the 32-bit range do not overflow.
        ScreenCase {"huge", {kMax, kMax, kMax, kMax}, kSideBySide, 1},
        ScreenCase {"hugely_negative", {kMin, kMin, 100, 100}, kSideBySide, 0},
        ScreenCase {"one_screen", {5000, 5000, 10, 10}, {QRect(0, 0, 1024, 768)}, 0},
        ScreenCase {"no_screen", {0, 0, 800, 600}, {}, -1}),
    [](const ::testing::TestParamInfo<ScreenCase> &info) { return std::string(info.param.name); });

// A window centred over the board, kept on the screen's free area.
TEST(PlaceCentred, OverTheBoardAndWithinTheScreen)
{
    const QRect screen(0, 0, 1280, 776); // a panel below
    const QSize about(414, 343);
    struct Case
    {
        const char *name;
        QRect over;
        QPoint expected;
    };
    const Case cases[] = {
        {"centred", {300, 150, 640, 400}, {413, 178}},
        {"same size lands on it", {100, 100, 414, 343}, {100, 100}},
        {"board off the left edge", {-600, 200, 640, 400}, {0, 228}},
        {"board below the free area", {600, 700, 640, 400}, {713, 433}},
        {"board smaller than the window", {1270, 0, 10, 10}, {866, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(placeCentred(c.over, about, screen), c.expected) << c.name;
    // Larger than the free area: its top-left corner stays on the screen.
    EXPECT_EQ(placeCentred({0, 0, 100, 100}, {2000, 1000}, screen), QPoint(0, 0));
}

} // namespace

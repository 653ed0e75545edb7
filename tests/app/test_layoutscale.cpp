// The rule that takes a layout made for one board size to another and back.
#include "app/layoutscale.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace {

struct ScaleCase
{
    const char *name;
    QSize design;
    QSize board;
    double x, y, size;
};

std::ostream &operator<<(std::ostream &os, const ScaleCase &c)
{
    return os << c.name;
}

class LayoutScaleTest : public ::testing::TestWithParam<ScaleCase>
{
};

TEST_P(LayoutScaleTest, FactorsFollowEachAxisAndTheSmallerOneForSizes)
{
    const ScaleCase &c = GetParam();
    const LayoutScale s = layoutScale(c.design, c.board);
    EXPECT_DOUBLE_EQ(s.x, c.x);
    EXPECT_DOUBLE_EQ(s.y, c.y);
    EXPECT_DOUBLE_EQ(s.size, c.size);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutScaleTest,
    ::testing::Values(ScaleCase {"no design size", {0, 0}, {3840, 2160}, 1, 1, 1},
        ScaleCase {"half a design size", {1920, 0}, {3840, 2160}, 1, 1, 1},
        ScaleCase {"negative design size", {-1920, -1080}, {3840, 2160}, 1, 1, 1},
        ScaleCase {"no board yet", {1920, 1080}, {0, 0}, 1, 1, 1},
        ScaleCase {"same size", {1920, 1080}, {1920, 1080}, 1, 1, 1},
        ScaleCase {"1080p on 4K", {1920, 1080}, {3840, 2160}, 2, 2, 2},
        ScaleCase {"4K on 1080p", {3840, 2160}, {1920, 1080}, 0.5, 0.5, 0.5},
        ScaleCase {
            "16:9 on 4:3", {1920, 1080}, {1024, 768}, 1024.0 / 1920, 768.0 / 1080, 1024.0 / 1920},
        ScaleCase {"16:9 on 16:10", {1920, 1080}, {1920, 1200}, 1, 1200.0 / 1080, 1}));

TEST(LayoutScaleRule, NumbersGoToTheBoardRounded)
{
    EXPECT_EQ(scaledToBoard(100, 2), 200);
    EXPECT_EQ(scaledToBoard(-20, 2), -40); // off the board stays off it
    EXPECT_EQ(scaledToBoard(101, 0.5), 51); // halves away from zero
    EXPECT_EQ(scaledToBoard(-101, 0.5), -51);
    EXPECT_EQ(scaledToBoard(1'500'000'000, 2), std::numeric_limits<int>::max());
    EXPECT_EQ(sizeToBoard({180, 138}, layoutScale({1920, 1080}, {1024, 768})), QSize(96, 74));
    EXPECT_EQ(positionToBoard({100, 200}, layoutScale({1920, 1080}, {1024, 768})), QPoint(53, 142));
}

// Saving a layout nobody touched writes the numbers that were read, on any board.
TEST(LayoutScaleRule, UntouchedNumbersComeBackUnchanged)
{
    for (const double factor : {2.0, 0.5, 1.5, 2.0 / 3, 1024.0 / 1920, 0.01, 1.0}) {
        for (const int design : {0, 1, 2, 3, 7, 99, 100, 101, 250, 1079, -1, -20, -333}) {
            const int onBoard = scaledToBoard(design, factor);
            EXPECT_EQ(scaledToDesign(onBoard, design, factor), design)
                << design << " at " << factor;
            // Again from the number that came back: a second save neither.
            EXPECT_EQ(scaledToBoard(scaledToDesign(onBoard, design, factor), factor), onBoard);
        }
    }
}

TEST(LayoutScaleRule, MovedNumbersGoBackByTheFactor)
{
    EXPECT_EQ(scaledToDesign(202, 100, 2), 101); // two pixels on 4K, one in design
    EXPECT_EQ(scaledToDesign(51, 100, 0.5), 102);
    EXPECT_EQ(scaledToDesign(-4, 0, 2), -2);
    EXPECT_EQ(scaledToDesign(77, 12, 1), 77);
    const LayoutScale narrow = layoutScale({1920, 1080}, {1024, 768});
    EXPECT_EQ(positionToDesign({61, 142}, {100, 200}, narrow), QPoint(114, 200));
    EXPECT_EQ(sizeToDesign({101, 74}, {180, 138}, narrow), QSize(189, 138));
}

} // namespace

// The frame hit-test of adjust mode and the pure rules around it.
#include "app/hittest.h"
#include "app/layoutrules.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A board size, a point in board coordinates and the part of the frame that point should hit.
struct HitCase
{
    int w, h;
    int x, y;
    FrameHit expected;
};

// Prints a failing case by its size and point, with the expected part shown as its enum number.
void PrintTo(const HitCase &c, std::ostream *os)
{
    *os << c.w << "x" << c.h << " at (" << c.x << "," << c.y << ") -> "
        << static_cast<int>(c.expected);
}

class FrameHitTest : public ::testing::TestWithParam<HitCase>
{
};

// The expected answer follows the order in which frameHitTest checks its rectangles; where they
// overlap on narrow boards, the cases show TopLeft before BottomRight before TopRight before
// BottomLeft, and Left before Right, and even a 0x0 board answers TopLeft at its origin.
TEST_P(FrameHitTest, AnswersInTableOrder)
{
    const HitCase &c = GetParam();
    EXPECT_EQ(frameHitTest(QPoint(c.x, c.y), QSize(c.w, c.h)), c.expected);
}

constexpr FrameHit C = FrameHit::Client;

// Corners are 10-pixel squares and the edge bands are 10 pixels deep: on 800x611 the top-left
// square covers 0..9 by 0..9, the right band starts at x 790 and the bottom band at y 601. Points
// at x 800, at y 611 or below zero lie outside and answer Client.
INSTANTIATE_TEST_SUITE_P(Board800x611, FrameHitTest,
    ::testing::Values(
        // Corners, their last pixels inside and the first outside.
        HitCase {800, 611, 0, 0, FrameHit::TopLeft}, HitCase {800, 611, 9, 9, FrameHit::TopLeft},
        HitCase {800, 611, 10, 9, FrameHit::Top}, HitCase {800, 611, 9, 10, FrameHit::Left},
        HitCase {800, 611, 799, 610, FrameHit::BottomRight},
        HitCase {800, 611, 790, 601, FrameHit::BottomRight},
        HitCase {800, 611, 789, 601, FrameHit::Bottom},
        HitCase {800, 611, 790, 600, FrameHit::Right},
        HitCase {800, 611, 790, 0, FrameHit::TopRight},
        HitCase {800, 611, 799, 9, FrameHit::TopRight},
        HitCase {800, 611, 0, 601, FrameHit::BottomLeft},
        HitCase {800, 611, 9, 610, FrameHit::BottomLeft},
        // Bands along the edges.
        HitCase {800, 611, 400, 0, FrameHit::Top}, HitCase {800, 611, 400, 9, FrameHit::Top},
        HitCase {800, 611, 0, 300, FrameHit::Left}, HitCase {800, 611, 795, 300, FrameHit::Right},
        HitCase {800, 611, 400, 605, FrameHit::Bottom},
        // Inside, and just outside the right and bottom edges (right/bottom excluded).
        HitCase {800, 611, 10, 10, C}, HitCase {800, 611, 789, 600, C},
        HitCase {800, 611, 400, 300, C}, HitCase {800, 611, 800, 300, C},
        HitCase {800, 611, 400, 611, C}, HitCase {800, 611, -1, 300, C},
        HitCase {800, 611, 400, -1, C}));

// Narrower than two bands: the rectangles overlap and the first in order wins.
INSTANTIATE_TEST_SUITE_P(NarrowBoards, FrameHitTest,
    ::testing::Values(HitCase {15, 100, 7, 5, FrameHit::TopLeft},
        HitCase {15, 100, 12, 5, FrameHit::TopRight},
        HitCase {15, 100, 7, 95, FrameHit::BottomRight},
        HitCase {15, 100, 2, 95, FrameHit::BottomLeft}, HitCase {15, 100, 7, 50, FrameHit::Left},
        HitCase {15, 100, 12, 50, FrameHit::Right}, HitCase {5, 5, 0, 0, FrameHit::TopLeft},
        HitCase {5, 5, 4, 4, FrameHit::TopLeft}, HitCase {5, 100, 4, 99, FrameHit::BottomRight},
        HitCase {18, 18, 9, 9, FrameHit::TopLeft}, HitCase {18, 18, 10, 10, FrameHit::BottomRight},
        HitCase {0, 0, 0, 0, FrameHit::TopLeft}));

// The third argument is the answer only for a point outside every band; a point in a band still
// gets that band's part.
TEST(FrameHitUsual, PointOutsideBandsKeepsTheUsualAnswer)
{
    EXPECT_EQ(frameHitTest(QPoint(50, 50), QSize(100, 100), FrameHit::Right), FrameHit::Right);
    EXPECT_EQ(frameHitTest(QPoint(0, 0), QSize(100, 100), FrameHit::Right), FrameHit::TopLeft);
}

TEST(FrameHitNumbers, MatchTheWindowSystem)
{
    // These are the Win32 non-client hit-test values, HTLEFT 10 up to HTBOTTOMRIGHT 17, so
    // renumbering an enumerator breaks the match.
    const std::pair<FrameHit, int> numbers[] = {
        {FrameHit::TopLeft, 13},
        {FrameHit::BottomRight, 17},
        {FrameHit::TopRight, 14},
        {FrameHit::BottomLeft, 16},
        {FrameHit::Top, 12},
        {FrameHit::Left, 10},
        {FrameHit::Right, 11},
        {FrameHit::Bottom, 15},
    };
    for (const auto &[hit, number] : numbers)
        EXPECT_EQ(static_cast<int>(hit), number);
}

TEST(FrameEdges, EachBandSizesItsOwnEdges)
{
    // Each corner maps to its two edges and each band to one; Client maps to no edge at all.
    const std::pair<FrameHit, Qt::Edges> table[] = {
        {FrameHit::TopLeft, Qt::TopEdge | Qt::LeftEdge},
        {FrameHit::TopRight, Qt::TopEdge | Qt::RightEdge},
        {FrameHit::BottomLeft, Qt::BottomEdge | Qt::LeftEdge},
        {FrameHit::BottomRight, Qt::BottomEdge | Qt::RightEdge},
        {FrameHit::Top, Qt::TopEdge},
        {FrameHit::Bottom, Qt::BottomEdge},
        {FrameHit::Left, Qt::LeftEdge},
        {FrameHit::Right, Qt::RightEdge},
        {FrameHit::Client, Qt::Edges()},
    };
    for (const auto &[hit, edges] : table)
        EXPECT_EQ(frameEdges(hit), edges) << static_cast<int>(hit);
}

// A board that follows a band's drag itself (no window manager to do it).
TEST(DraggedGeometry, ShrinksToTheMinimumButNeverGrowsFromAnInwardDrag)
{
    // The smallest side that an inward drag may leave.
    constexpr int kMin = 20;
    const Qt::Edges topLeft = Qt::TopEdge | Qt::LeftEdge;
    const Qt::Edges bottomRight = Qt::BottomEdge | Qt::RightEdge;
    struct Case
    {
        const char *name;
        QRect start;
        Qt::Edges edges;
        QPoint delta;
        QRect expected;
    };
    // A 10x10 board is already under kMin, so an inward drag leaves it alone instead of growing it
    // to 20, while outward drags grow it. Clamping keeps the opposite edge fixed: a left edge
    // dragged 500 into a board 200 wide stops at width 20 and x 280, so the right edge stays at
    // 300.
    const Case cases[] = {
        {"small board, top-left inward", {300, 300, 10, 10}, topLeft, {6, 6}, {300, 300, 10, 10}},
        {"small board, top-left outward", {300, 300, 10, 10}, topLeft, {-5, -3},
            {295, 297, 15, 13}},
        {"small board, bottom-right inward", {300, 300, 10, 10}, bottomRight, {-6, -6},
            {300, 300, 10, 10}},
        {"small board, outward past the minimum", {300, 300, 10, 10}, Qt::RightEdge, {15, 0},
            {300, 300, 25, 10}},
        {"left inward stops at the minimum", {100, 100, 200, 50}, Qt::LeftEdge, {500, 0},
            {280, 100, 20, 50}},
        {"top inward stops at the minimum", {100, 100, 200, 50}, Qt::TopEdge, {0, 40},
            {100, 130, 200, 20}},
        {"bottom-right inward", {100, 100, 200, 50}, bottomRight, {-30, -10}, {100, 100, 170, 40}},
        {"one edge leaves the other axis alone", {100, 100, 200, 50}, Qt::RightEdge, {7, 9},
            {100, 100, 207, 50}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(draggedGeometry(c.start, c.edges, c.delta, kMin), c.expected) << c.name;
}

struct ReadoutCase
{
    QRect board;
    QString text;
};

// The lines are separated by CR LF and read top, left, height, width, so y comes before x;
// negative positions keep their sign.
TEST(PositionReadout, FourLinesTopLeftHeightWidth)
{
    const ReadoutCase cases[] = {
        {QRect(109, 44, 800, 611), QStringLiteral("上:44\r\n左:109\r\n高:611\r\n宽:800")},
        {QRect(-20, -5, 100, 30), QStringLiteral("上:-5\r\n左:-20\r\n高:30\r\n宽:100")},
        {QRect(0, 0, 1920, 1080), QStringLiteral("上:0\r\n左:0\r\n高:1080\r\n宽:1920")},
    };
    for (const ReadoutCase &c : cases)
        EXPECT_EQ(positionReadoutText(c.board.topLeft(), c.board.size()), c.text);
}

TEST(PositionReadout, PlaceTheWindowSystemDoesNotTellShowsAsUnknown)
{
    // With no known position, top and left show a question mark while the size lines are still
    // filled in.
    EXPECT_EQ(positionReadoutText(std::nullopt, QSize(800, 611)),
        QStringLiteral("上:?\r\n左:?\r\n高:611\r\n宽:800"));
}

TEST(PositionReadout, BottomRightTenPixelsInside)
{
    // The readout's top-left is the board size minus the readout size minus 10: 800 − 40 − 10 =
    // 750 and 611 − 52 − 10 = 549, and on a 30x20 board the same sums give −20 and −42.
    EXPECT_EQ(positionReadoutPlace(QSize(800, 611), QSize(40, 52)), QPoint(750, 549));
    // A readout larger than the board goes past its top-left edge.
    EXPECT_EQ(positionReadoutPlace(QSize(30, 20), QSize(40, 52)), QPoint(-20, -42));
}

struct KeyCase
{
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    AdjustKey expected = AdjustKey::None;
};

TEST(AdjustKeyMapping, OnlyWithCtrlShiftAndAltIgnored)
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // Control must be held, and Shift, Alt or the keypad flag beside it change nothing; the arrows
    // move, F11 and F12 shrink and grow, and any other key, Control itself included, maps to None.
    const KeyCase cases[] = {
        {Qt::Key_Left, ctrl, AdjustKey::Left},
        {Qt::Key_Right, ctrl, AdjustKey::Right},
        {Qt::Key_Up, ctrl, AdjustKey::Up},
        {Qt::Key_Down, ctrl, AdjustKey::Down},
        {Qt::Key_F11, ctrl, AdjustKey::Smaller},
        {Qt::Key_F12, ctrl, AdjustKey::Bigger},
        {Qt::Key_Left, ctrl | Qt::ShiftModifier, AdjustKey::Left},
        {Qt::Key_Up, ctrl | Qt::AltModifier, AdjustKey::Up},
        {Qt::Key_F12, ctrl | Qt::ShiftModifier | Qt::AltModifier, AdjustKey::Bigger},
        // Arrow keys come with the keypad flag from some keyboards.
        {Qt::Key_Down, ctrl | Qt::KeypadModifier, AdjustKey::Down},
        {Qt::Key_Left, Qt::NoModifier, AdjustKey::None},
        {Qt::Key_F12, Qt::ShiftModifier, AdjustKey::None},
        {Qt::Key_Up, Qt::AltModifier, AdjustKey::None},
        {Qt::Key_A, ctrl, AdjustKey::None},
        {Qt::Key_F10, ctrl, AdjustKey::None},
        {Qt::Key_Control, ctrl, AdjustKey::None},
    };
    for (const KeyCase &c : cases)
        EXPECT_EQ(adjustKeyFor(c.key, c.modifiers), c.expected) << c.key;
}

TEST(SteppedSize, StopsAtTheBoundsButLeavesAWayBack)
{
    struct Case
    {
        int size, step, expected;
    };
    // A step that would leave the bounds is refused and the size kept: 5 steps down to 1 but 4
    // does not step to 0, and 996 reaches 1000 while 998 stays. A size already outside may still
    // step back toward the range, as −8 up to −4 and 5000 down to 4996 show, but never further
    // away.
    const Case cases[] = {
        {48, -4, 44},
        {48, 4, 52},
        {5, -4, 1},
        {4, -4, 4},
        {1, -4, 1},
        {-8, 4, -4},
        {-8, -4, -8},
        {996, 4, 1000},
        {998, 4, 998},
        {5000, -4, 4996},
    };
    for (const Case &c : cases)
        EXPECT_EQ(steppedSize(c.size, c.step, kMinFontSize, kMaxFontSize), c.expected)
            << c.size << " " << c.step;
}

} // namespace

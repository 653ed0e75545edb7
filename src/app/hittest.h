#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

// Answers of the board's frame hit-test, numbered as the window system numbers
// them, so logs and tests read the same figures on every platform.
enum class FrameHit : int {
    Client = 1,
    Left = 10,
    Right = 11,
    Top = 12,
    TopLeft = 13,
    TopRight = 14,
    BottomLeft = 16,
    BottomRight = 17,
    Bottom = 15,
};

// Width of the sizing band along each edge, in pixels.
constexpr int kFrameBand = 10;

// Which part of the frame a point in board client coordinates lies on, for a
// board of the given size; `usual` when it lies in no band. The corners are
// tested first, so on a board narrower than two bands the overlapping
// rectangles still answer in a fixed order.
FrameHit frameHitTest(QPoint point, QSize board, FrameHit usual = FrameHit::Client);

// The edges that QWindow::startSystemResize takes for a band; none for Client.
Qt::Edges frameEdges(FrameHit hit);

// The pointer shape that tells the user what a press there does.
Qt::CursorShape frameCursor(FrameHit hit);

// The board's rectangle while the band of `edges` is dragged by `delta` from
// the press, where the board follows the drag itself: the dragged edges move
// with the pointer until a side would fall below `minSide`. A board already
// smaller than that does not grow from a drag inward, and the edges opposite
// the dragged ones never move.
QRect draggedGeometry(QRect start, Qt::Edges edges, QPoint delta, int minSide);

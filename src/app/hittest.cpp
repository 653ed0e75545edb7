#include "hittest.h"

#include <QRect>

#include <algorithm>
#include <array>

namespace {

struct Band
{
    QRect rect;
    FrameHit hit = FrameHit::Client;
};

// Rectangles given by (left, top, right, bottom) with the right and bottom
// edges excluded, as the frame table states them.
QRect fromEdges(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace

FrameHit frameHitTest(QPoint point, QSize board, FrameHit usual)
{
    const int w = board.width();
    const int h = board.height();
    const int b = kFrameBand;
    const std::array<Band, 8> bands {{
        {fromEdges(0, 0, b, b), FrameHit::TopLeft},
        {fromEdges(w - b, h - b, w, h), FrameHit::BottomRight},
        {fromEdges(w - b, 0, w, b), FrameHit::TopRight},
        {fromEdges(0, h - b, b, h), FrameHit::BottomLeft},
        {fromEdges(b, 0, w - b, b), FrameHit::Top},
        {fromEdges(0, b, b, h - b), FrameHit::Left},
        {fromEdges(w - b, b, w, h - b), FrameHit::Right},
        {fromEdges(b, h - b, w - b, h), FrameHit::Bottom},
    }};
    for (const Band &band : bands) {
        // An empty rectangle (right <= left) contains nothing; QRect::contains
        // on a normalised copy would wrongly accept points of an inverted one.
        if (band.rect.isValid() && band.rect.contains(point))
            return band.hit;
    }
    return usual;
}

Qt::Edges frameEdges(FrameHit hit)
{
    switch (hit) {
    case FrameHit::Left:
        return Qt::LeftEdge;
    case FrameHit::Right:
        return Qt::RightEdge;
    case FrameHit::Top:
        return Qt::TopEdge;
    case FrameHit::Bottom:
        return Qt::BottomEdge;
    case FrameHit::TopLeft:
        return Qt::TopEdge | Qt::LeftEdge;
    case FrameHit::TopRight:
        return Qt::TopEdge | Qt::RightEdge;
    case FrameHit::BottomLeft:
        return Qt::BottomEdge | Qt::LeftEdge;
    case FrameHit::BottomRight:
        return Qt::BottomEdge | Qt::RightEdge;
    case FrameHit::Client:
        break;
    }
    return {};
}

Qt::CursorShape frameCursor(FrameHit hit)
{
    switch (hit) {
    case FrameHit::Left:
    case FrameHit::Right:
        return Qt::SizeHorCursor;
    case FrameHit::Top:
    case FrameHit::Bottom:
        return Qt::SizeVerCursor;
    case FrameHit::TopLeft:
    case FrameHit::BottomRight:
        return Qt::SizeFDiagCursor;
    case FrameHit::TopRight:
    case FrameHit::BottomLeft:
        return Qt::SizeBDiagCursor;
    case FrameHit::Client:
        break;
    }
    return Qt::ArrowCursor;
}

QRect draggedGeometry(QRect start, Qt::Edges edges, QPoint delta, int minSide)
{
    // Each dragged edge stops where the side reaches the minimum, or where it
    // was, when the side was already shorter.
    QRect g = start;
    if (edges & Qt::LeftEdge)
        g.setLeft(std::min(
            start.left() + delta.x(), std::max(start.right() + 1 - minSide, start.left())));
    if (edges & Qt::RightEdge)
        g.setRight(std::max(
            start.right() + delta.x(), std::min(start.left() + minSide - 1, start.right())));
    if (edges & Qt::TopEdge)
        g.setTop(
            std::min(start.top() + delta.y(), std::max(start.bottom() + 1 - minSide, start.top())));
    if (edges & Qt::BottomEdge)
        g.setBottom(std::max(
            start.bottom() + delta.y(), std::min(start.top() + minSide - 1, start.bottom())));
    return g;
}

/*
 * Converts layout numbers between design units and board pixels. layoutScale works out the factors
 * once, with one per axis for positions and one shared factor for sizes. The point and size
 * helpers apply scaledToBoard or scaledToDesign to each component. The way back to design units
 * compares against the number each value was placed from, so an untouched number survives the
 * round trip exactly.
 */
#include "layoutscale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

int clampedRound(double value)
{
    // Clamping to int's range before lround keeps the cast defined for huge products; a double
    // holds both limits exactly.
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::lround(std::clamp(value, lowest, highest)));
}

} // namespace

LayoutScale layoutScale(QSize design, QSize board)
{
    if (design.width() <= 0 || design.height() <= 0 || board.width() <= 0 || board.height() <= 0)
        return {};
    // Example: a design of 1024x768 on a 1920x1080 board gives x 1.875, y 1.40625, and size
    // 1.40625.
    const double x = double(board.width()) / design.width();
    const double y = double(board.height()) / design.height();
    return {x, y, std::min(x, y)};
}

int scaledToBoard(int design, double factor)
{
    // A factor of exactly 1 returns the number as it is, with no pass through double.
    return factor == 1 ? design : clampedRound(design * factor);
}

int scaledToDesign(int onBoard, int placedFrom, double factor)
{
    // Example: at factor 0.5, a number placed from 3 shows as lround(1.5) = 2; dividing 2 back
    // would give 4, so this check returns 3 instead.
    if (scaledToBoard(placedFrom, factor) == onBoard)
        return placedFrom;
    return factor == 1 ? onBoard : clampedRound(onBoard / factor);
}

QPoint positionToBoard(QPoint design, const LayoutScale &scale)
{
    return {scaledToBoard(design.x(), scale.x), scaledToBoard(design.y(), scale.y)};
}

QPoint positionToDesign(QPoint onBoard, QPoint placedFrom, const LayoutScale &scale)
{
    return {scaledToDesign(onBoard.x(), placedFrom.x(), scale.x),
        scaledToDesign(onBoard.y(), placedFrom.y(), scale.y)};
}

QSize sizeToBoard(QSize design, const LayoutScale &scale)
{
    return {scaledToBoard(design.width(), scale.size), scaledToBoard(design.height(), scale.size)};
}

QSize sizeToDesign(QSize onBoard, QSize placedFrom, const LayoutScale &scale)
{
    return {scaledToDesign(onBoard.width(), placedFrom.width(), scale.size),
        scaledToDesign(onBoard.height(), placedFrom.height(), scale.size)};
}

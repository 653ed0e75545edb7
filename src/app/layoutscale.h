#pragma once

#include <QPoint>
#include <QSize>

// A layout made for one board size, shown on a board of another: the rule
// that takes its numbers to the board and back, kept apart from the board so
// it tests without a window.
//
// Positions follow each axis, so an element keeps its place in proportion on
// a screen of another shape. Fonts and the clock take one factor, the smaller
// of the two: text made for a wide board would otherwise run past a narrow
// one's edge or into its neighbour, and a clock would lose its shape.
struct LayoutScale
{
    double x = 1;
    double y = 1;
    double size = 1; // fonts and the clock

    bool isIdentity() const { return x == 1 && y == 1; }
    bool operator==(const LayoutScale &) const = default;
};

// No design size (a side not above 0), or no board yet: the layout's numbers
// are the board's own.
LayoutScale layoutScale(QSize design, QSize board);

// One number to the board, rounded to the nearest pixel.
int scaledToBoard(int design, double factor);
// A number on the board back in design units. The number it was placed from
// comes back unchanged, so saving a layout nobody touched writes what was
// read, whatever the rounding lost on the way to the board.
int scaledToDesign(int onBoard, int placedFrom, double factor);

QPoint positionToBoard(QPoint design, const LayoutScale &scale);
QPoint positionToDesign(QPoint onBoard, QPoint placedFrom, const LayoutScale &scale);
QSize sizeToBoard(QSize design, const LayoutScale &scale);
QSize sizeToDesign(QSize onBoard, QSize placedFrom, const LayoutScale &scale);

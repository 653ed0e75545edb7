#pragma once

#include <QRect>
#include <QSize>

// Bounds on what the settings may make the board paint and allocate. The
// stored values stay as they are; only what goes on screen is held to these.

// The largest the board or the clock may be: twice the virtual desktop on
// each side, and never less than 4096, so a window can still span every
// screen but no value asks for gigabytes of backing store or cached image.
QSize paintedSizeLimit(const QRect &virtualDesktop);

// A position that Qt's rectangles survive with any size up to that limit
// added, so no stored position overflows their integers.
int paintedCoordinate(qint64 value);

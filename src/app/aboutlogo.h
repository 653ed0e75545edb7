#pragma once

#include <QImage>

// The About window's logo: a stopwatch whose red sector is the time still to
// run, on a tile in the board's olive. Drawn rather than shipped, so it is
// sharp at any device pixel ratio.
constexpr int kAboutLogoWidth = 70;
constexpr int kAboutLogoHeight = 69;
QImage aboutLogo(qreal devicePixelRatio = 1.0);

// The program's icon: the logo centred on a transparent size x size square.
// The installed icons and the window icon are all drawn by this.
QImage appIcon(int size);

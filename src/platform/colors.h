#pragma once

#include <QColor>
#include <QtGlobal>

// A stored colour is 0x00BBGGRR, or 0xFF000000 plus a system colour index 0..24.
QColor systemColor(int index);       // through the application palette, a fixed table otherwise
QColor resolveColor(qint32 stored);  // a plain colour, or a system colour's current value
quint32 toClockColor(qint32 stored); // opaque 0xAARRGGBB for the clock
qint32 fromQColor(const QColor &c);  // a plain 0x00BBGGRR colour

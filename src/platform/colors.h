#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

#include <array>

// A stored colour is 0x00BBGGRR, or 0xFF000000 plus a system colour index 0..30
// (25 is unassigned and resolves to black).
QColor systemColor(int index); // through the application palette, a fixed table otherwise
QColor resolveColor(qint32 stored); // a plain colour, or a system colour's current value
quint32 toClockColor(qint32 stored); // opaque 0xAARRGGBB for the clock
qint32 fromQColor(const QColor &c); // a plain 0x00BBGGRR colour

constexpr int kSystemColorCount = 31;
constexpr qint32 kSystemColorBase = qint32(0xFF000000u);
constexpr qint32 systemColorRef(int index)
{
    return kSystemColorBase + index;
}

// Plain English names of the system colours 0..30 ("Scroll bar", "Desktop", ...);
// an empty text outside that range and for the unassigned 25.
QString systemColorName(int index);

struct StandardColor
{
    const char *name; // English, lower case: "black", "maroon", ...
    qint32 stored; // 0x00BBGGRR
};
// The 16 named standard colours, black first and white last.
const std::array<StandardColor, 16> &standardColors();

#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

// The board's stored rectangle as the settings file holds it. Wide integers:
// stored values may lie anywhere in the 32-bit range, where QRect overflows.
struct StoredRect
{
    qint64 left = 0;
    qint64 top = 0;
    qint64 width = 0;
    qint64 height = 0;
};

// The screen a full-screen board covers: the one holding the centre of the
// stored rectangle, else the one nearest to that centre (the first of equals).
// -1 for an empty list.
int screenForRect(const StoredRect &rect, const QList<QRect> &screens);

// Where a window of the given size goes to lie centred over `over`, moved as
// little as needed to lie within `available` (the screen's free area); a
// window larger than that area keeps to its top-left corner.
QPoint placeCentred(const QRect &over, QSize size, const QRect &available);

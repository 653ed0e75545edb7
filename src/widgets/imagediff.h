#pragma once

#include <QImage>
#include <QPoint>
#include <QRegion>

// Where two drawings of the same size differ, in logical pixels of the widget
// they are shown in at `at`: one box per run of changed columns (a changed
// glyph and its shadow), each only as tall as its changes. Images of
// different sizes or formats differ everywhere. Both are 32-bit images; only
// `area` (device pixels; null: all) is compared.
QRegion changedRegion(
    const QImage &before, const QImage &after, QPoint at, const QRect &area = QRect());

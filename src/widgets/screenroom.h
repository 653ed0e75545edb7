#pragma once

#include <QSize>

class QWidget;

// The most a top-level window may measure, without its frame, and still lie
// wholly within the available area of its screen (a small screen at a high
// scale leaves little). Leaves room for a window manager's title bar and
// frame, which are not ours to measure before the first show.
QSize roomOnScreen(const QWidget *window);

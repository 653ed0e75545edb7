#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <Qt>

#include <optional>

// Pure rules of adjust mode, kept apart from the board so they test without a window.

// The readout's four lines: top, left, height, width of the board, CR LF between.
// A place the window system does not tell shows as "?".
QString positionReadoutText(const std::optional<QPoint> &topLeft, QSize size);

// Where the readout goes: its bottom-right corner 10 pixels inside the board's.
QPoint positionReadoutPlace(QSize board, QSize readout);

// What a key does in adjust mode. Shift and Alt are not looked at; without Ctrl
// every key is None.
enum class AdjustKey { None, Left, Right, Up, Down, Smaller, Bigger };
AdjustKey adjustKeyFor(int key, Qt::KeyboardModifiers modifiers);
// How far a move key takes the selected element, label or clock; nullopt for
// the size keys and None.
std::optional<QPoint> moveOffset(AdjustKey key);

// Steps of one key press.
constexpr int kMoveStep = 2; // pixels, every element
constexpr int kFontStep = 4; // points, labels
constexpr int kClockStep = 2; // pixels, both sides of the clock

// Bounds of the size keys. Below the lower ones an element would vanish and
// could no longer be seen to be selected; above the upper ones one label or
// clock would need hundreds of megabytes for its cached image.
constexpr int kMinFontSize = 1;
constexpr int kMaxFontSize = 1000;
constexpr int kMinClockSide = 2;
constexpr int kMaxClockSide = 4000;

// The size a key leaves: the step applied, or the size unchanged when the step
// would leave [minimum, maximum]. A size already outside stays reachable: a
// step toward the range is always taken.
int steppedSize(int size, int step, int minimum, int maximum);

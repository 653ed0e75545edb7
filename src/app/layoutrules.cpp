/*
 * Turns adjust-mode input into plain results: the readout text and where it goes, the action a key
 * asks for, the offset of a move key and the size a size key leaves. A caller maps a key with
 * adjustKeyFor, then asks moveOffset for a move key or passes the size to steppedSize with the
 * step and bounds from the header for a size key.
 */
#include "layoutrules.h"

QString positionReadoutText(const std::optional<QPoint> &topLeft, QSize size)
{
    const QString unknown = QStringLiteral("?");
    // The first placeholder takes y and the second x, so the lines read top before left; an
    // unknown place puts "?" on both.
    return QStringLiteral("上:%1\r\n左:%2\r\n高:%3\r\n宽:%4")
        .arg(topLeft ? QString::number(topLeft->y()) : unknown)
        .arg(topLeft ? QString::number(topLeft->x()) : unknown)
        .arg(size.height())
        .arg(size.width());
}

QPoint positionReadoutPlace(QSize board, QSize readout)
{
    // Example: a board of 800x600 with a readout of 120x80 gives (670, 510).
    return {board.width() - readout.width() - 10, board.height() - readout.height() - 10};
}

AdjustKey adjustKeyFor(int key, Qt::KeyboardModifiers modifiers)
{
    // testFlag only asks whether Ctrl is held, so Ctrl with Shift or Alt still maps a key.
    if (!modifiers.testFlag(Qt::ControlModifier))
        return AdjustKey::None;
    switch (key) {
    case Qt::Key_Left:
        return AdjustKey::Left;
    case Qt::Key_Right:
        return AdjustKey::Right;
    case Qt::Key_Up:
        return AdjustKey::Up;
    case Qt::Key_Down:
        return AdjustKey::Down;
    case Qt::Key_F11:
        return AdjustKey::Smaller;
    case Qt::Key_F12:
        return AdjustKey::Bigger;
    default:
        return AdjustKey::None;
    }
}

std::optional<QPoint> moveOffset(AdjustKey key)
{
    switch (key) {
    case AdjustKey::Left:
        return QPoint(-kMoveStep, 0);
    case AdjustKey::Right:
        return QPoint(kMoveStep, 0);
    case AdjustKey::Up:
        return QPoint(0, -kMoveStep);
    case AdjustKey::Down:
        return QPoint(0, kMoveStep);
    case AdjustKey::Smaller:
    case AdjustKey::Bigger:
    case AdjustKey::None:
        break;
    }
    return std::nullopt;
}

int steppedSize(int size, int step, int minimum, int maximum)
{
    // The sum is taken in long long so a size near the int limit cannot overflow before the bound
    // test. Example: size 1000, step 4, maximum 1000 gives 1004, above the maximum, so 1000 stays;
    // size 0 with step 4 gives 4, since only the maximum is checked for a positive step.
    const long long next = static_cast<long long>(size) + step;
    if (step < 0 && next < minimum)
        return size;
    if (step > 0 && next > maximum)
        return size;
    return static_cast<int>(next);
}

/*
 * Finds the changed area between two 32-bit images. Rows are compared within the area, and each
 * column records the highest and lowest row where it differs. Changed columns that lie close
 * together are merged into boxes, which are turned into logical pixels and moved by `at`. Images
 * that differ in size, format, depth or pixel ratio return their whole rectangle.
 */
#include "imagediff.h"

#include <QtMath>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Changed columns closer than this join one box: a glyph's strokes leave
// narrow unchanged gaps that are cheaper repainted than split.
constexpr int kJoinGap = 8;

QRect toLogical(const QRect &device, qreal dpr, QPoint at)
{
    // Rounds outward, so partly covered logical pixels are included. For example, device columns
    // 3..4 at dpr 2 give floor(1.5)=1 and ceil(5/2)-1=2, which is logical 1..2.
    const QPoint topLeft(qFloor(device.left() / dpr), qFloor(device.top() / dpr));
    const QPoint bottomRight(
        qCeil((device.right() + 1) / dpr) - 1, qCeil((device.bottom() + 1) / dpr) - 1);
    return QRect(topLeft, bottomRight).translated(at);
}

} // namespace

QRegion changedRegion(const QImage &before, const QImage &after, QPoint at, const QRect &area)
{
    const qreal dpr = after.devicePixelRatio();
    const QRect whole = toLogical(after.rect(), dpr, at);
    if (before.size() != after.size() || before.format() != after.format() || before.depth() != 32
        || !qFuzzyCompare(before.devicePixelRatio(), dpr))
        return whole;

    const QRect compared = area.isNull() ? after.rect() : area & after.rect();
    const int w = after.width();
    std::vector<int> top(size_t(w), std::numeric_limits<int>::max());
    std::vector<int> bottom(size_t(w), -1);
    const int x0 = compared.left();
    const int x1 = compared.right() + 1;
    for (int y = compared.top(); y <= compared.bottom(); ++y) {
        const auto *a = reinterpret_cast<const quint32 *>(before.constScanLine(y));
        const auto *b = reinterpret_cast<const quint32 *>(after.constScanLine(y));
        // A row with no differences is skipped with a single memcmp.
        if (std::memcmp(a + x0, b + x0, size_t(x1 - x0) * sizeof(quint32)) == 0)
            continue;
        for (int x = x0; x < x1; ++x) {
            if (a[x] != b[x]) {
                top[size_t(x)] = std::min(top[size_t(x)], y);
                bottom[size_t(x)] = y;
            }
        }
    }

    QRegion region;
    for (int x = x0; x < x1;) {
        if (bottom[size_t(x)] < 0) {
            ++x;
            continue;
        }
        int first = top[size_t(x)];
        int last = bottom[size_t(x)];
        int end = x; // the last changed column of the run
        // A changed column at most kJoinGap past the run's last changed column joins the run.
        // Columns 10 and 18 join, while 10 and 19 start separate boxes.
        for (int next = x + 1; next < x1 && next - end <= kJoinGap; ++next) {
            if (bottom[size_t(next)] >= 0) {
                first = std::min(first, top[size_t(next)]);
                last = std::max(last, bottom[size_t(next)]);
                end = next;
            }
        }
        region += toLogical(QRect(QPoint(x, first), QPoint(end, last)), dpr, at);
        x = end + 1;
    }
    return region;
}

/*
 * Raster effects over two formats: Format_Alpha8 masks and Format_ARGB32_Premultiplied images,
 * which each entry point asserts. Box blurs come in a general three-pass form and a fused kernel
 * for radii 1 and 2; blurArgb blurs a reduced copy when the radius is large. downsampleAlpha turns
 * an image's alpha into a padded, optionally reduced mask, which can then be blurred, tinted into
 * colour or added into another mask. Grain and scatter take their randomness from hashPoint, so
 * rendering the same image twice gives the same pixels.
 */
#include "effectfilters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// A stateless hash of a pixel position: the same place always gets the same
// grain, whatever was drawn before.
quint32 hashPoint(int x, int y, quint32 salt)
{
    // Mixes x and y, offset by the salt, into 32 bits, then shifts and multiplies so neighbouring
    // positions get unrelated values; unsigned arithmetic wraps by definition.
    quint32 h
        = static_cast<quint32>(x) * 0x9E3779B1u ^ (static_cast<quint32>(y) + salt) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// One box pass over a line of n pixels of C channels, `step` bytes apart.
// Pixels beyond the line count as transparent, which is what the padded
// images want.
template<int C> void boxLine(uchar *line, int n, int step, int radius, std::vector<int> &tmp)
{
    // The line is copied first because the sliding sum reads source pixels that the write loop has
    // already overwritten.
    tmp.resize(static_cast<size_t>(n) * C);
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < C; ++c)
            tmp[static_cast<size_t>(i) * C + c] = line[i * step + c];

    const int width = 2 * radius + 1;
    // Fixed-point reciprocal of the window, rounded up: width 3 gives ceil(2^24 / 3) = 5592406, so
    // the multiply, half-add and 24-bit shift divide by 3 without a division per pixel.
    const quint64 inverse = ((quint64(1) << 24) + width - 1) / width;
    std::array<int, C> sum {};
    // Primes the window for pixel 0 with taps 0..radius; taps left of the line count as zero, and
    // a line shorter than the radius stops at its end.
    for (int j = 0; j <= std::min(radius, n - 1); ++j)
        for (int c = 0; c < C; ++c)
            sum[c] += tmp[static_cast<size_t>(j) * C + c];

    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < C; ++c)
            line[i * step + c] = static_cast<uchar>((quint64(sum[c]) * inverse + (1u << 23)) >> 24);
        // Slides the window for the next pixel: the pixel entering on the right is added and the
        // one leaving on the left is dropped.
        const int in = i + radius + 1;
        const int out = i - radius;
        if (in < n)
            for (int c = 0; c < C; ++c)
                sum[c] += tmp[static_cast<size_t>(in) * C + c];
        if (out >= 0)
            for (int c = 0; c < C; ++c)
                sum[c] -= tmp[static_cast<size_t>(out) * C + c];
    }
}

template<int C> void boxBlur(QImage &image, int radius)
{
    if (radius < 1 || image.isNull())
        return;
    const int w = image.width();
    const int h = image.height();
    const auto stride = static_cast<int>(image.bytesPerLine());
    uchar *bits = image.bits();
    std::vector<int> tmp;
    // Each pass blurs rows with channel step C, then columns with the stride as the step; three
    // passes approach a Gaussian.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            boxLine<C>(bits + static_cast<qsizetype>(y) * stride, w, C, radius, tmp);
        for (int x = 0; x < w; ++x)
            boxLine<C>(bits + static_cast<qsizetype>(x) * C, h, stride, radius, tmp);
    }
}

// Three box passes of a small radius are one kernel of 6R + 1 taps (the
// boxes convolved). Applied once per direction in 16-bit lanes, with
// multiply-high for the division, the compiler makes wide vector code of it.
template<int R> struct TripleBox
{
    // Radius 1 gives 7 taps and a total of 27; radius 2 gives 13 taps and 125.
    static constexpr int taps = 6 * R + 1;
    static constexpr int total = (2 * R + 1) * (2 * R + 1) * (2 * R + 1);
    // Rounded up, so a full window of 255 comes out as 255 and never 256.
    static constexpr quint16 inverse = (65536 + total - 1) / total;
    // Peak sums are 255 × 27 = 6885 and 255 × 125 = 31875, so the 16-bit sums below never
    // overflow.
    std::array<quint16, taps> weights {};

    constexpr TripleBox()
    {
        std::array<int, taps> a {};
        std::array<int, taps> b {};
        for (int i = 0; i <= 2 * R; ++i)
            a[static_cast<size_t>(i)] = 1;
        // Convolves the 2R + 1 box with itself twice; for R = 1 the weights become 1 3 6 7 6 3 1,
        // summing to 27.
        for (int pass = 1; pass < 3; ++pass) {
            b.fill(0);
            constexpr auto n = static_cast<size_t>(taps);
            constexpr auto box = static_cast<size_t>(2 * R + 1);
            for (size_t i = 0; i < n; ++i)
                for (size_t j = 0; j < box && i + j < n; ++j)
                    b[i + j] += a[i];
            a = b;
        }
        for (int i = 0; i < taps; ++i)
            weights[static_cast<size_t>(i)] = static_cast<quint16>(a[static_cast<size_t>(i)]);
    }
};

bool isEmptyRow(const uchar *row, int w)
{
    // ORs every byte instead of stopping at the first nonzero one, so the loop has no early exit.
    uchar any = 0;
    for (int x = 0; x < w; ++x)
        any |= row[x];
    return any == 0;
}

inline uchar scaleDown(quint16 sum, quint16 inverse)
{
    // Multiply-high division: for R = 1, 6885 × 2428 >> 16 = 255.
    return static_cast<uchar>((quint32(sum) * inverse) >> 16);
}

template<int R> void boxBlurSmall(QImage &mask)
{
    static constexpr TripleBox<R> kernel;
    // Half the kernel's width: 3R pixels on each side.
    constexpr int reach = 3 * R;
    const int w = mask.width();
    const int h = mask.height();

    // Only rows near ink can change; a line of text leaves many empty.
    const auto [first, last] = maskRows(mask);
    // A mask with no ink gives first past last and is left untouched.
    if (first > last)
        return;

    // Holds the horizontal pass for rows first..last only; other rows are neither written nor
    // read.
    QImage scratch(mask.size(), QImage::Format_Alpha8);
    if (scratch.isNull())
        return;
    // reach zero bytes on each side let the taps run without edge checks; each row rewrites only
    // the middle w bytes, so the padding stays zero.
    std::vector<uchar> padded(static_cast<size_t>(w + 2 * reach), 0);
    for (int y = first; y <= last; ++y) {
        std::copy_n(mask.constScanLine(y), w, padded.begin() + reach);
        const uchar *in = padded.data();
        uchar *out = scratch.scanLine(y);
        for (int x = 0; x < w; ++x) {
            quint16 sum = 0;
            for (int k = 0; k < kernel.taps; ++k)
                sum = static_cast<quint16>(
                    sum + kernel.weights[static_cast<size_t>(k)] * in[x + k]);
            out[x] = scaleDown(sum, kernel.inverse);
        }
    }

    const std::vector<uchar> zeros(static_cast<size_t>(w), 0);
    std::array<const uchar *, kernel.taps> rows {};
    // The blur spreads ink up to reach rows beyond it, so the vertical pass covers those rows,
    // clipped to the image.
    for (int y = std::max(0, first - reach); y <= std::min(h - 1, last + reach); ++y) {
        for (int k = 0; k < kernel.taps; ++k) {
            const int source = y + k - reach;
            // Rows outside the ink read a shared zero row, the same result their unblurred empty
            // content would give.
            rows[static_cast<size_t>(k)]
                = (source < first || source > last) ? zeros.data() : scratch.constScanLine(source);
        }
        uchar *out = mask.scanLine(y);
        for (int x = 0; x < w; ++x) {
            quint16 sum = 0;
            for (int k = 0; k < kernel.taps; ++k)
                sum = static_cast<quint16>(
                    sum + kernel.weights[static_cast<size_t>(k)] * rows[static_cast<size_t>(k)][x]);
            out[x] = scaleDown(sum, kernel.inverse);
        }
    }
}

} // namespace

void boxBlurAlpha8(QImage &mask, int radius)
{
    Q_ASSERT(mask.format() == QImage::Format_Alpha8);
    // Radii 1 and 2 use the fused kernel; any other radius goes to the general blur, which returns
    // at once below 1.
    switch (radius) {
    case 1:
        boxBlurSmall<1>(mask);
        break;
    case 2:
        boxBlurSmall<2>(mask);
        break;
    default:
        boxBlur<1>(mask, radius);
    }
}

void boxBlurArgb(QImage &image, int radius)
{
    Q_ASSERT(image.format() == QImage::Format_ARGB32_Premultiplied);
    // Averaging premultiplied channels with one weight keeps every colour
    // channel at or below alpha, so the result stays valid.
    boxBlur<4>(image, radius);
}

int blurReduction(qreal radius)
{
    // One step of reduction per 6 pixels of radius, at least 1: radius 13 gives factor 2.
    return std::max(1, static_cast<int>(std::floor(radius / 6.0)));
}

void blurArgb(QImage &image, qreal radius)
{
    // Radii under half a pixel are skipped.
    if (radius < 0.5 || image.isNull())
        return;
    // Three passes of radius r reach about 3r; up to a box radius of 2 the
    // full-size image is cheap enough, beyond that a reduced copy is blurred.
    const int factor = blurReduction(radius);
    if (factor == 1) {
        // Three passes of radius r span about 3r, so radius 5 gives a box radius of qRound(5 / 3)
        // = 2.
        boxBlurArgb(image, std::max(1, qRound(radius / 3.0)));
        return;
    }
    const QSize full = image.size();
    // Rounding up keeps the last partial block: 101 pixels at factor 2 become 51.
    const QSize small((full.width() + factor - 1) / factor, (full.height() + factor - 1) / factor);
    QImage reduced = image.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The radius shrinks with the copy: radius 13 at factor 2 gives qRound(13 / 6) = 2.
    boxBlurArgb(reduced, std::max(1, qRound(radius / (3.0 * factor))));
    // Kept aside because image is replaced below; setting it again keeps the same logical size.
    const qreal dpr = image.devicePixelRatio();
    image = reduced.scaled(full, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
}

std::pair<int, int> maskRows(const QImage &mask)
{
    Q_ASSERT(mask.format() == QImage::Format_Alpha8);
    // first stops at the first inked row, or at the height when every row is empty; last then ends
    // below first, which callers read as empty.
    int first = 0;
    while (first < mask.height() && isEmptyRow(mask.constScanLine(first), mask.width()))
        ++first;
    int last = mask.height() - 1;
    while (last >= first && isEmptyRow(mask.constScanLine(last), mask.width()))
        --last;
    return {first, last};
}

QImage downsampleAlpha(const QImage &image, int factor, int pad)
{
    Q_ASSERT(image.format() == QImage::Format_ARGB32_Premultiplied);
    factor = std::max(1, factor);
    pad = std::max(0, pad);
    const int w = image.width();
    const int h = image.height();
    // Rounding up gives partial blocks at the right and bottom their own output pixel.
    const int ow = (w + factor - 1) / factor;
    const int oh = (h + factor - 1) / factor;
    QImage mask(ow + 2 * pad, oh + 2 * pad, QImage::Format_Alpha8);
    if (mask.isNull())
        return mask;
    // Clears the padding border, which the loops below never write.
    mask.fill(0);

    if (factor == 1) {
        for (int y = 0; y < h; ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            uchar *out = mask.scanLine(y + pad) + pad;
            for (int x = 0; x < w; ++x)
                out[x] = static_cast<uchar>(row[x] >> 24);
        }
        return mask;
    }

    const int area = factor * factor;
    std::vector<quint32> acc(static_cast<size_t>(ow));
    for (int oy = 0; oy < oh; ++oy) {
        std::fill(acc.begin(), acc.end(), 0u);
        const int y0 = oy * factor;
        const int y1 = std::min(h, y0 + factor);
        for (int y = y0; y < y1; ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            // x carries over from block to block, so each source pixel in the row is read once.
            for (int ox = 0, x = 0; ox < ow; ++ox) {
                const int x1 = std::min(w, x + factor);
                quint32 s = 0;
                for (; x < x1; ++x)
                    s += qAlpha(row[x]);
                acc[static_cast<size_t>(ox)] += s;
            }
        }
        uchar *out = mask.scanLine(oy + pad) + pad;
        for (int ox = 0; ox < ow; ++ox)
            out[ox] = static_cast<uchar>((acc[static_cast<size_t>(ox)] + area / 2) / area);
    }
    return mask;
}

namespace {

// The premultiplied pixel for each mask value.
std::array<QRgb, 256> tintTable(const QColor &color, qreal opacity)
{
    // Mask value a becomes alpha a × opacity × the colour's alpha; for an opaque colour at full
    // opacity, mask 128 gives alpha 128 with the colour premultiplied to about half.
    const qreal scale = std::clamp(opacity, 0.0, 1.0) * color.alphaF();
    std::array<QRgb, 256> table {};
    for (int a = 0; a < 256; ++a) {
        table[static_cast<size_t>(a)]
            = qPremultiply(qRgba(color.red(), color.green(), color.blue(), qRound(a * scale)));
    }
    return table;
}

} // namespace

QImage colorizeMask(const QImage &mask, const QColor &color, qreal opacity)
{
    Q_ASSERT(mask.format() == QImage::Format_Alpha8);
    QImage out(mask.size(), QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return out;
    const std::array<QRgb, 256> table = tintTable(color, opacity);
    const int w = mask.width(); // out of the loop: the call is not inlined
    for (int y = 0; y < mask.height(); ++y) {
        const uchar *in = mask.constScanLine(y);
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = table[in[x]];
    }
    return out;
}

void tintMaskInto(QImage &target, QPoint at, const QImage &mask, const QColor &color, qreal opacity)
{
    Q_ASSERT(mask.format() == QImage::Format_Alpha8);
    Q_ASSERT(target.format() == QImage::Format_ARGB32_Premultiplied);
    // Clips the mask's placement to the target; a placement wholly outside does nothing.
    const QRect area = QRect(at, mask.size()) & target.rect();
    if (area.isEmpty())
        return;
    const std::array<QRgb, 256> table = tintTable(color, opacity);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Offsets into the mask by how far clipping moved the area's top-left corner.
        const uchar *in = mask.constScanLine(y - at.y()) + (area.left() - at.x());
        if (isEmptyRow(in, area.width()))
            continue; // the target is empty there already
        auto *row = reinterpret_cast<QRgb *>(target.scanLine(y)) + area.left();
        for (int x = 0; x < area.width(); ++x)
            row[x] = table[in[x]];
    }
}

void addMaskInto(QImage &target, QPoint at, const QImage &mask)
{
    Q_ASSERT(mask.format() == QImage::Format_Alpha8);
    Q_ASSERT(target.format() == QImage::Format_Alpha8);
    const QRect area = QRect(at, mask.size()) & target.rect();
    if (area.isEmpty())
        return;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar *in = mask.constScanLine(y - at.y()) + (area.left() - at.x());
        uchar *row = target.scanLine(y) + area.left();
        for (int x = 0; x < area.width(); ++x)
            row[x] = static_cast<uchar>(std::min(255, row[x] + in[x]));
    }
}

void addNoise(QImage &image, int amount)
{
    Q_ASSERT(image.format() == QImage::Format_ARGB32_Premultiplied);
    // Amounts above 255 are capped and zero leaves the image as is.
    amount = std::clamp(amount, 0, 255);
    if (amount == 0)
        return;
    const auto span = static_cast<quint32>(2 * amount + 1);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(row[x]);
            if (a == 0)
                continue;
            // One offset for all three channels: grain, not coloured confetti.
            const int d = (static_cast<int>(hashPoint(x, y, 0x51u) % span) - amount) * a / 255;
            // Capping each channel at alpha keeps the pixel validly premultiplied.
            const int r = std::clamp(qRed(row[x]) + d, 0, a);
            const int g = std::clamp(qGreen(row[x]) + d, 0, a);
            const int b = std::clamp(qBlue(row[x]) + d, 0, a);
            row[x] = qRgba(r, g, b, a);
        }
    }
}

QImage sprayPixels(const QImage &image, int radius)
{
    Q_ASSERT(image.format() == QImage::Format_ARGB32_Premultiplied);
    // A radius below 1 returns the input image as is.
    if (radius < 1)
        return image;
    QImage out(image.size(), QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return out;
    out.setDevicePixelRatio(image.devicePixelRatio());
    const int w = image.width();
    const int h = image.height();
    const auto span = static_cast<quint32>(2 * radius + 1);
    for (int y = 0; y < h; ++y) {
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const quint32 hash = hashPoint(x, y, 0xA7u);
            // The low 16 bits pick the x offset and the high 16 bits the y offset, each within
            // -radius..radius; a position always pulls from the same source.
            const int sx = x + static_cast<int>((hash & 0xFFFFu) % span) - radius;
            const int sy = y + static_cast<int>((hash >> 16) % span) - radius;
            // Sources beyond the image become transparent, so edges thin out.
            row[x] = (sx >= 0 && sx < w && sy >= 0 && sy < h)
                ? reinterpret_cast<const QRgb *>(image.constScanLine(sy))[sx]
                : 0u;
        }
    }
    return out;
}

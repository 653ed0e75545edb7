/*
 * Tests the alpha-mask filters: boxBlurAlpha8 against a reference of three box passes per
 * direction computed in doubles, plus full and empty coverage cases, then block averaging and
 * padding in downsampleAlpha, clipping in tintMaskInto and the covered-row range from maskRows.
 * Masks are Format_Alpha8 images read byte by byte through their scanlines, and at() gives the
 * row-major index into the reference buffers.
 */
#include "widgets/effectfilters.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <cmath>
#include <vector>

namespace {

// Widening each term to size_t before multiplying keeps the product from overflowing int.
size_t at(int x, int y, int w)
{
    return static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
}

// Three plain box passes per direction in doubles, pixels outside counting as
// zero: what every fast path must agree with.
std::vector<double> referenceBlur(const QImage &mask, int radius)
{
    const int w = mask.width();
    const int h = mask.height();
    // at(0, h, w) is h * w, the number of pixels.
    std::vector<double> a(at(0, h, w));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            a[at(x, y, w)] = mask.constScanLine(y)[x];
    std::vector<double> b(a.size());
    // Each pass reads a and writes b, then swaps, so the next pass reads this pass's result and
    // the final result ends in a.
    const auto pass = [&](bool horizontal) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                double sum = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int sx = horizontal ? x + k : x;
                    const int sy = horizontal ? y : y + k;
                    if (sx >= 0 && sx < w && sy >= 0 && sy < h)
                        sum += a[at(sx, sy, w)];
                }
                // Dividing by the full window even where it leaves the image counts outside pixels
                // as zero.
                b[at(x, y, w)] = sum / (2 * radius + 1);
            }
        }
        a.swap(b);
    };
    for (int i = 0; i < 3; ++i)
        pass(true);
    for (int i = 0; i < 3; ++i)
        pass(false);
    return a;
}

// Only pixels at least border from every edge get coverage; the rest stay 0.
QImage randomMask(QSize size, int border, quint32 seed)
{
    QImage mask(size, QImage::Format_Alpha8);
    mask.fill(0);
    QRandomGenerator rng(seed);
    for (int y = border; y < size.height() - border; ++y) {
        for (int x = border; x < size.width() - border; ++x) {
            // Blocks of full coverage with soft edges, like glyphs.
            const bool ink = ((x / 5) + (y / 7)) % 3 == 0;
            // bounded(40) gives 0 to 39, the faint coverage between blocks; a fixed seed makes
            // every run draw the same mask.
            mask.scanLine(y)[x] = ink ? 255 : static_cast<uchar>(rng.bounded(40));
        }
    }
    return mask;
}

class MaskBlurTest : public ::testing::TestWithParam<int>
{
};

TEST_P(MaskBlurTest, AgreesWithPlainBoxPasses)
{
    const int radius = GetParam();
    // A border of 3 * radius + 1 keeps the reach of three passes inside the image, so the
    // comparison does not depend on how pixels outside it are counted.
    const QImage original = randomMask(QSize(61, 37), 3 * radius + 1, 7u + radius);
    const std::vector<double> expected = referenceBlur(original, radius);
    QImage blurred = original;
    boxBlurAlpha8(blurred, radius);
    double worst = 0;
    for (int y = 0; y < blurred.height(); ++y) {
        for (int x = 0; x < blurred.width(); ++x) {
            const double want = expected[at(x, y, blurred.width())];
            // The byte is promoted and subtracted from a double, so the difference is exact.
            worst = std::max(worst, std::abs(blurred.constScanLine(y)[x] - want));
        }
    }
    // Each pass of the exact path rounds once; the fast one rounds per direction.
    EXPECT_LE(worst, 3.0);
}

INSTANTIATE_TEST_SUITE_P(Radii, MaskBlurTest, ::testing::Values(1, 2, 3, 5));

TEST(MaskBlur, FullCoverageStaysFullAndEmptyStaysEmpty)
{
    // A square 30 wide: its centre and the far corners lie beyond the
    // 3 * radius that three passes reach.
    for (int radius : {1, 2, 4}) {
        SCOPED_TRACE(radius);
        QImage mask(60, 60, QImage::Format_Alpha8);
        mask.fill(0);
        for (int y = 15; y < 45; ++y)
            for (int x = 15; x < 45; ++x)
                mask.scanLine(y)[x] = 255;
        boxBlurAlpha8(mask, radius);
        // The centre is 15 pixels from the square's edges, beyond the 12 that radius 4 reaches, so
        // it must keep 255.
        EXPECT_EQ(mask.constScanLine(30)[30], 255) << "never 256 wrapped to 0";
        EXPECT_EQ(mask.constScanLine(0)[0], 0);
        EXPECT_EQ(mask.constScanLine(59)[30], 0);
        EXPECT_GT(mask.constScanLine(14)[30], 0) << "spreads past the edge";
        EXPECT_LT(mask.constScanLine(15)[30], 255) << "and softens it";
    }
}

// Factor 3 on a 4x4 image gives 2x2, so a partial block still makes an output pixel; its first 3x3
// block has 5 pixels at 200, 1000 / 9 = 111. Factor 4 with pad 1 gives one block of 12 pixels at
// 200, 2400 / 16 = 150, in a 1 + 2 * 1 = 3 square.
TEST(Downsample, AveragesBlocksAndPads)
{
    struct Case
    {
        int factor = 1;
        int pad = 0;
        QSize size;
        uchar expected = 0; // at the first covered pixel
    };
    // A 4x4 image of alpha 200 with its top-left 2x2 at 0.
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgba(0, 0, 0, 200));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            image.setPixel(x, y, 0);
    const Case cases[] = {
        {1, 0, QSize(4, 4), 0}, {1, 2, QSize(8, 8), 0}, {2, 0, QSize(2, 2), 0},
        {4, 1, QSize(3, 3), 150}, {3, 0, QSize(2, 2), 111}, // 5 of 9 covered
    };
    for (const Case &c : cases) {
        // Identifies the case by factor and pad, e.g. 41 for factor 4 with pad 1.
        SCOPED_TRACE(c.factor * 10 + c.pad);
        const QImage mask = downsampleAlpha(image, c.factor, c.pad);
        ASSERT_EQ(mask.size(), c.size);
        EXPECT_EQ(mask.constScanLine(c.pad)[c.pad], c.expected);
        // With padding the corner lies in the border, which stays 0.
        EXPECT_EQ(mask.constScanLine(0)[0], c.pad > 0 ? 0 : c.expected);
    }
    EXPECT_EQ(downsampleAlpha(image, 2, 0).constScanLine(1)[1], 200);
}

// A full mask tinted blue at opacity 0.5 gives 255 * 0.5 rounded to 128, stored premultiplied as
// (0, 0, 128, 128). At (-2, -2) only a 2x2 corner lands inside the 9x9 target, at (8, 8) one
// pixel, and at (9, 0) or (-4, 0) none.
TEST(TintMask, ClipsToTheTarget)
{
    QImage mask(4, 4, QImage::Format_Alpha8);
    mask.fill(255);
    struct Case
    {
        QPoint at;
        int painted = 0;
    };
    const Case cases[] = {
        {QPoint(0, 0), 16},
        {QPoint(-2, -2), 4},
        {QPoint(8, 8), 1},
        {QPoint(9, 0), 0},
        {QPoint(-4, 0), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.painted);
        QImage target(9, 9, QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::transparent);
        tintMaskInto(target, c.at, mask, QColor(0, 0, 255), 0.5);
        int painted = 0;
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                const QRgb p = target.pixel(x, y); // premultiplied as stored
                if (qAlpha(p) == 0)
                    continue;
                ++painted;
                EXPECT_EQ(p, qRgba(0, 0, 128, 128));
            }
        }
        EXPECT_EQ(painted, c.painted);
    }
}

// An empty mask yields a pair whose first row is after its last; the columns of the set pixels do
// not matter.
TEST(MaskRows, FindsTheCoveredRows)
{
    QImage mask(5, 6, QImage::Format_Alpha8);
    mask.fill(0);
    EXPECT_GT(maskRows(mask).first, maskRows(mask).second);
    mask.scanLine(2)[4] = 1;
    mask.scanLine(4)[0] = 9;
    EXPECT_EQ(maskRows(mask), std::make_pair(2, 4));
}

} // namespace

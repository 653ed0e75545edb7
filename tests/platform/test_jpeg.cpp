#include "common/testutil.h"
#include "platform/apperror.h"
#include "platform/jpegcodec.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace {

QImage gradient(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 255 / (w - 1), y * 255 / (h - 1), 128));
    return image;
}

// The marker segments before the scan data: marker byte -> its payload.
QList<QPair<int, QByteArray>> segments(const QByteArray &jpeg)
{
    QList<QPair<int, QByteArray>> out;
    int i = 2; // after SOI
    while (i + 4 <= jpeg.size() && uchar(jpeg[i]) == 0xFF) {
        const int marker = uchar(jpeg[i + 1]);
        const int length = (uchar(jpeg[i + 2]) << 8) | uchar(jpeg[i + 3]);
        out.append({marker, jpeg.mid(i + 4, length - 2)});
        if (marker == 0xDA)
            break;
        i += 2 + length;
    }
    return out;
}

int maxChannelDiff(const QImage &a, const QImage &b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return worst;
}

TEST(Jpeg, EncodesBaselineColourThatDecodesBack)
{
    const QImage source = gradient(64, 48);
    const QByteArray jpeg = encodeJpeg(source);
    ASSERT_TRUE(jpeg.startsWith("\xFF\xD8"));
    int sof0 = 0, progressive = 0, components = 0;
    for (const auto &[marker, payload] : segments(jpeg)) {
        sof0 += marker == 0xC0;
        progressive += marker == 0xC2;
        if (marker == 0xC0)
            components = uchar(payload[5]);
    }
    EXPECT_EQ(sof0, 1);
    EXPECT_EQ(progressive, 0);
    EXPECT_EQ(components, 3);

    const QImage back = decodeJpeg(jpeg);
    ASSERT_EQ(back.size(), source.size());
    EXPECT_LE(maxChannelDiff(source, back), 12);
}

// The first entry of the luminance table follows the quality: the standard
// table's 16 scaled by 5000/q below 50 and by 200 - 2q above.
TEST(Jpeg, QualityShowsInTheQuantisationTable)
{
    const struct
    {
        int quality;
        int firstLuma;
    } cases[] = {{90, 3}, {100, 1}, {75, 8}, {50, 16}, {10, 80}};
    const QImage source = gradient(16, 16);
    for (const auto &c : cases) {
        int first = -1;
        for (const auto &[marker, payload] : segments(encodeJpeg(source, c.quality))) {
            if (marker == 0xDB && first < 0 && (uchar(payload[0]) & 0x0F) == 0)
                first = uchar(payload[1]);
        }
        EXPECT_EQ(first, c.firstLuma) << "quality " << c.quality;
    }
    EXPECT_EQ(encodeJpeg(source), encodeJpeg(source, 90));
}

TEST(Jpeg, EncodesPicturesWithAlphaAndGreyAsColour)
{
    QImage argb(8, 8, QImage::Format_ARGB32);
    argb.fill(qRgba(200, 10, 10, 255));
    QImage grey(8, 8, QImage::Format_Grayscale8);
    grey.fill(100);
    for (const QImage &image : {argb, grey}) {
        const QImage back = decodeJpeg(encodeJpeg(image));
        EXPECT_EQ(back.format(), QImage::Format_RGB32);
        EXPECT_LE(maxChannelDiff(image.convertToFormat(QImage::Format_RGB32), back), 6);
    }
}

TEST(Jpeg, EmptyImageIsAnError)
{
    try {
        encodeJpeg(QImage());
        ADD_FAILURE() << "encoded";
    } catch (const AppError &e) {
        EXPECT_EQ(e.text().toStdString(), "JPEG error #" + std::to_string(JERR_EMPTY_IMAGE));
    }
}

TEST(Jpeg, GreyFileDecodesToGrey)
{
    const QImage image
        = decodeJpeg(testutil::readAll(testutil::fixture(QStringLiteral("pictures/gray.jpg"))));
    EXPECT_EQ(image.format(), QImage::Format_Grayscale8);
    // Red is brighter than blue in grey.
    EXPECT_GT(qGray(image.pixel(2, 6)), qGray(image.pixel(13, 6)) + 30);
}

// Every cut of a file and every flipped byte either decodes or raises the
// error; none may crash or hang (the sanitizer build makes leaks fail too).
TEST(Jpeg, DamagedInputsRaiseOrDecode)
{
    const char *files[] = {"photo.jpg", "progressive.jpg", "cmyk.jpg"};
    for (const char *file : files) {
        const QByteArray good = testutil::readAll(
            testutil::fixture(QStringLiteral("pictures/") + QLatin1String(file)));
        ASSERT_FALSE(good.isEmpty()) << file;
        QList<QByteArray> inputs;
        for (qsizetype n = 0; n < good.size(); ++n)
            inputs.append(good.left(n));
        QRandomGenerator random(1234);
        for (int i = 0; i < 300; ++i) {
            QByteArray bad = good;
            const auto at = qsizetype(random.bounded(int(bad.size())));
            bad[at] = char(random.bounded(256));
            inputs.append(bad);
        }
        for (const QByteArray &input : inputs) {
            try {
                const QImage image = decodeJpeg(input);
                EXPECT_FALSE(image.isNull());
            } catch (const AppError &e) {
                EXPECT_FALSE(e.text().isEmpty());
            }
        }
    }
}

// A flat colour JPEG written a row at a time, so that even a picture far
// larger than the decoder takes at full size costs the test no memory.
// Baseline with libjpeg's defaults unless `tune` changes them.
QByteArray flatJpeg(
    int width, int height, QRgb color, const std::function<void(jpeg_compress_struct &)> &tune = {})
{
    jpeg_compress_struct cinfo = {};
    jpeg_error_mgr err = {};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char *out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    if (tune)
        tune(cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(size_t(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[size_t(x) * 3] = uchar(qRed(color));
        row[size_t(x) * 3 + 1] = uchar(qGreen(color));
        row[size_t(x) * 3 + 2] = uchar(qBlue(color));
    }
    JSAMPROW line = row.data();
    for (int y = 0; y < height; ++y)
        jpeg_write_scanlines(&cinfo, &line, 1);
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray bytes(reinterpret_cast<const char *>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

// A flat progressive colour JPEG (no subsampling) of `scans` scans: the DC
// of all three components, then every AC coefficient of each component on
// its own at low precision, then one more bit at a time. Flat, so every AC
// scan is a few end-of-block runs and even a large file encodes quickly.
QByteArray progressiveFlat(int side, int scans)
{
    std::vector<jpeg_scan_info> script;
    const auto scan = [&script](int component, int ss, int se, int ah, int al) {
        jpeg_scan_info info = {};
        info.comps_in_scan = component < 0 ? 3 : 1;
        for (int c = 0; c < info.comps_in_scan; ++c)
            info.component_index[c] = component < 0 ? c : component;
        info.Ss = ss;
        info.Se = se;
        info.Ah = ah;
        info.Al = al;
        script.push_back(info);
    };
    scan(-1, 0, 0, 0, 0);
    for (int k = 1; k <= 63; ++k)
        for (int c = 0; c < 3; ++c)
            scan(c, k, k, 0, 4);
    for (int al = 4; al > 0; --al)
        for (int k = 1; k <= 63; ++k)
            for (int c = 0; c < 3; ++c)
                scan(c, k, k, al, al - 1);
    script.resize(std::min<size_t>(script.size(), size_t(scans)));

    return flatJpeg(side, side, qRgb(90, 160, 30), [&script](jpeg_compress_struct &cinfo) {
        for (int c = 0; c < 3; ++c) {
            cinfo.comp_info[c].h_samp_factor = 1;
            cinfo.comp_info[c].v_samp_factor = 1;
        }
        cinfo.scan_info = script.data();
        cinfo.num_scans = int(script.size());
    });
}

// The work a file may cost is bounded by its scans and by the blocks they
// hold together, so no picture stops the board for long.
TEST(Jpeg, ScansBeyondTheBoundsAreRefused)
{
    // Blocks of one AC scan of the side below: a few scans past the bound.
    constexpr int side = 4096;
    constexpr qint64 blocksPerScan = (side / 8) * (side / 8);
    const int pastWork = int(kMaxJpegScanBlocks / blocksPerScan) + 2;
    ASSERT_LT(pastWork, 1 + 63 * 3) << "past the bound before the first refinement";
    ASSERT_LT(pastWork, kMaxJpegScans);
    struct Case
    {
        int side, scans;
        const char *error; // empty: decodes
    };
    const Case cases[] = {
        {64, 40, ""},
        {64, kMaxJpegScans, ""},
        {64, kMaxJpegScans + 1, "JPEG file holds more than 500 scans"},
        {side, pastWork, "JPEG file takes too long to decode"},
    };
    for (const Case &c : cases) {
        const QByteArray jpeg = progressiveFlat(c.side, c.scans);
        // Decoding at a smaller scale reads every scan all the same.
        for (const int shown : {0, 8}) {
            SCOPED_TRACE(std::to_string(c.side) + " px, " + std::to_string(c.scans)
                + " scans, shown at " + std::to_string(shown));
            try {
                const QImage image = decodeJpeg(jpeg, QSize(shown, shown));
                EXPECT_STREQ(c.error, "");
                EXPECT_EQ(image.size(), shown ? QSize(8, 8) : QSize(c.side, c.side));
            } catch (const AppError &e) {
                EXPECT_TRUE(*c.error && e.text().startsWith(QLatin1String(c.error)))
                    << e.text().toStdString();
            }
        }
    }
}

TEST(Jpeg, APictureLargerThanShownDecodesJustLargeEnough)
{
    const QByteArray jpeg = encodeJpeg(gradient(1600, 1200));
    const struct
    {
        QSize shown, decoded;
    } cases[] = {
        {QSize(), QSize(1600, 1200)},
        {QSize(400, 300), QSize(400, 300)}, // 2/8
        {QSize(401, 300), QSize(600, 450)}, // the next eighth covers it
        {QSize(100, 1100), QSize(1600, 1200)}, // both ways
        {QSize(1600, 1200), QSize(1600, 1200)},
        {QSize(2560, 1440), QSize(1600, 1200)}, // never enlarged
        {QSize(1, 1), QSize(200, 150)},
    };
    const QImage full = decodeJpeg(jpeg);
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.shown.width()) + "x" + std::to_string(c.shown.height()));
        const QImage image = decodeJpeg(jpeg, c.shown);
        ASSERT_EQ(image.size(), c.decoded);
        // The same picture, only smaller.
        const QImage expected
            = full.scaled(c.decoded, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LE(maxChannelDiff(image, expected), 24);
    }
}

TEST(Jpeg, APhotoTooLargeAtFullSizeShowsAtTheScreensSize)
{
    const QByteArray jpeg = flatJpeg(12000, 9000, qRgb(200, 40, 90));
    try {
        decodeJpeg(jpeg);
        ADD_FAILURE() << "decoded 108 million pixels";
    } catch (const AppError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("Picture is too large (12000 x 9000 pixels)"));
    }
    const QImage image = decodeJpeg(jpeg, QSize(1280, 800));
    EXPECT_EQ(image.size(), QSize(1500, 1125));
    const QRgb middle = image.pixel(750, 560);
    EXPECT_NEAR(qRed(middle), 200, 4);
    EXPECT_NEAR(qGreen(middle), 40, 4);
    EXPECT_NEAR(qBlue(middle), 90, 4);
    // Still refused where the scale that covers what is shown is too large.
    EXPECT_THROW(decodeJpeg(flatJpeg(8000, 8000, qRgb(0, 0, 0)), QSize(7500, 7500)), AppError);
}

} // namespace

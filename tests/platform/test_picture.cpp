/*
 * Tests loading picture files into a Picture whose kind is chosen by the file's extension, and the
 * exact error texts for unknown extensions, damaged or oversized files and anything that is not a
 * regular file. A parameterised suite runs each fixture under fixtures/pictures through
 * loadPictureFile and checks either the kind, the 16 by 12 size and whether compressed JPEG bytes
 * are kept, or the AppError text. Further tests check that every decoder yields the same red-left,
 * blue-right pixels, that a JPEG keeps its file bytes, the class name of each kind, and that every
 * cut of a small file given to decodePicture either decodes or raises.
 */
#include "common/testutil.h"
#include "platform/apperror.h"
#include "platform/picture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/stat.h>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// Builds the text the JPEG path raises for a libjpeg message code, so the expected errors follow
// the numbering in jerror.h rather than fixed numbers.
QString jpegError(int code)
{
    return QStringLiteral("JPEG error #%1").arg(code);
}

// One fixture and what loading it gives: a kind when error is empty, otherwise the exact error
// text, in which case kind is left default and unused.
struct LoadCase
{
    const char *file; // under fixtures/pictures
    Picture::Kind kind;
    QString error; // empty: loads
};

// gtest calls this to name each parameter in its output, so a failing case shows its file name
// instead of the struct's raw bytes.
void PrintTo(const LoadCase &c, std::ostream *os)
{
    *os << c.file;
}

class LoadPicture : public ::testing::TestWithParam<LoadCase>
{
};

// Shared by the huge JPEG and PNG cases, whose error text quotes the 30000 by 30000 size.
const QString kTooLarge = QStringLiteral("Picture is too large (30000 x 30000 pixels)");

// Extensions match in any letter case (UPPER.JPG, mixed.JpEg). The extension alone picks the
// decoder, so content of another kind (png-named.jpg, jpeg-named.png) fails with that decoder's
// own error.
const LoadCase kLoadCases[] = {
    {"photo.jpg", Picture::Kind::Jpeg, {}},
    {"UPPER.JPG", Picture::Kind::Jpeg, {}},
    {"mixed.JpEg", Picture::Kind::Jpeg, {}},
    {"progressive.jpg", Picture::Kind::Jpeg, {}},
    {"gray.jpg", Picture::Kind::Jpeg, {}},
    {"cmyk.jpg", Picture::Kind::Jpeg, {}},
    {"picture.png", Picture::Kind::Png, {}},
    {"picture.bmp", Picture::Kind::Bitmap, {}},
    {"icon.ico", Picture::Kind::Icon, {}},
    {"animation.gif", {}, QStringLiteral("Unknown picture file extension (.gif)")},
    {"noextension", {}, QStringLiteral("Unknown picture file extension (.)")},
    {"drawing.emf", {}, QStringLiteral("Metafile pictures (.emf) cannot be shown on this system")},
    {"empty.jpg", {}, jpegError(JERR_INPUT_EMPTY)},
    {"truncated.jpg", {}, jpegError(JWRN_JPEG_EOF)},
    {"damaged.jpg", {}, jpegError(JERR_BAD_PRECISION)},
    {"png-named.jpg", {}, jpegError(JERR_NO_SOI)},
    {"huge.jpg", {}, kTooLarge},
    {"empty.png", {}, QStringLiteral("PNG image is not valid")},
    {"truncated.png", {}, QStringLiteral("PNG image is not valid")},
    {"jpeg-named.png", {}, QStringLiteral("PNG image is not valid")},
    {"huge.png", {}, kTooLarge},
    {"empty.bmp", {}, QStringLiteral("Bitmap image is not valid")},
    {"truncated.bmp", {}, QStringLiteral("Bitmap image is not valid")},
    // Qt's reader refuses a header that promises more pixels than the file holds.
    {"huge.bmp", {}, QStringLiteral("Bitmap image is not valid")},
};

TEST_P(LoadPicture, KindOrErrorText)
{
    const LoadCase &c = GetParam();
    const QString path = testutil::fixture(QStringLiteral("pictures/") + QLatin1String(c.file));
    // Every loadable fixture is 16 by 12, and only a JPEG keeps its compressed bytes; other kinds
    // have empty jpegData.
    if (c.error.isEmpty()) {
        const Picture p = loadPictureFile(path);
        EXPECT_EQ(p.kind(), c.kind);
        EXPECT_EQ(p.image().size(), QSize(16, 12));
        EXPECT_EQ(p.jpegData().isEmpty(), c.kind != Picture::Kind::Jpeg);
        return;
    }
    try {
        loadPictureFile(path);
        ADD_FAILURE() << "loaded";
    } catch (const AppError &e) {
        EXPECT_EQ(e.text().toStdString(), c.error.toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LoadPicture, ::testing::ValuesIn(kLoadCases));

// The extension is taken from the file's name as spelled, and only the last
// one counts; nothing is read before the extension is known.
TEST(LoadPicture, UnknownExtensionIsQuotedAsSpelled)
{
    // The path to load and the extension text expected in the error. The extension is what follows
    // the last dot of the final name component, so a dot in a folder name or a trailing dot yields
    // an empty one.
    const struct
    {
        const char *path;
        const char *ext;
    } cases[] = {
        {"/nowhere/Picture.GiF", "GiF"},
        {"/nowhere/photo.jpg.txt", "txt"},
        {"/nowhere/folder.jpg/file", ""},
        {"/nowhere/trailing.", ""},
        {"relative.pcx", "pcx"},
    };
    for (const auto &c : cases) {
        try {
            loadPictureFile(QString::fromUtf8(c.path));
            ADD_FAILURE() << c.path << " loaded";
        } catch (const AppError &e) {
            EXPECT_EQ(e.text().toStdString(),
                "Unknown picture file extension (." + std::string(c.ext) + ")");
        }
    }
}

// Nothing but a regular file is read: a FIFO must not wait for a writer, a
// device must be refused before any of it is read.
TEST(LoadPicture, OnlyRegularFilesAreOpened)
{
    // Three non-regular files with picture extensions, all in a temporary folder: a FIFO, a
    // symbolic link to /dev/zero and a folder, plus a path that does not exist. Each must fail
    // with the "Cannot open file" text naming the path, because reading a FIFO with no writer
    // would block the test and /dev/zero never ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("fifo.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = dir.filePath(QStringLiteral("zero.jpg"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    const QString folder = dir.filePath(QStringLiteral("folder.png"));
    ASSERT_TRUE(QDir().mkpath(folder));

    const QString paths[] = {QStringLiteral("/nowhere/at/all.png"), fifo, device, folder};
    for (const QString &path : paths) {
        try {
            loadPictureFile(path);
            ADD_FAILURE() << path.toStdString() << " loaded";
        } catch (const AppError &e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("Cannot open file \"%1\"").arg(path)))
                << e.text().toStdString();
        }
    }
}

// Every decoder must give the same picture: red on the left, blue on the right.
TEST(LoadPicture, DecodedPixelsMatchTheSource)
{
    // Pixel (2,6) lies in the red left half and (13,6) in the blue right half of the 16 by 12
    // picture; the bounds of 200 and 60 leave room for lossy JPEG and for CMYK conversion.
    const char *files[]
        = {"photo.jpg", "progressive.jpg", "cmyk.jpg", "picture.png", "picture.bmp", "icon.ico"};
    for (const char *file : files) {
        const QImage image
            = loadPictureFile(testutil::fixture(QStringLiteral("pictures/") + QLatin1String(file)))
                  .image();
        const QColor left = image.pixelColor(2, 6);
        const QColor right = image.pixelColor(13, 6);
        EXPECT_GT(left.red(), 200) << file;
        EXPECT_LT(left.blue(), 60) << file;
        EXPECT_GT(right.blue(), 200) << file;
        EXPECT_LT(right.red(), 60) << file;
    }
}

TEST(LoadPicture, JpegKeepsItsCompressedBytes)
{
    // The kept bytes equal the file's bytes exactly, and a picture loaded from the path compares
    // equal to one built from those same bytes.
    const QString path = testutil::fixture(QStringLiteral("pictures/photo.jpg"));
    const Picture p = loadPictureFile(path);
    EXPECT_EQ(p.jpegData(), testutil::readAll(path));
    EXPECT_EQ(p, Picture::fromJpegData(testutil::readAll(path)));
}

TEST(Picture, ClassNames)
{
    // Each kind reports its own class name, a picture built from JPEG bytes reports its own, and
    // both a default Picture and one made from a null image count as empty.
    const QImage pixel(1, 1, QImage::Format_RGB32);
    const struct
    {
        Picture::Kind kind;
        const char *name;
    } cases[] = {
        {Picture::Kind::Bitmap, "TBitmap"},
        {Picture::Kind::Icon, "TIcon"},
        {Picture::Kind::Png, "TPngImage"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Picture::fromImage(pixel, c.kind).className(), QLatin1String(c.name));
    const QByteArray jpeg
        = testutil::readAll(testutil::fixture(QStringLiteral("pictures/photo.jpg")));
    EXPECT_EQ(Picture::fromJpegData(jpeg).className(), QLatin1String("TJPEGImage"));
    EXPECT_TRUE(Picture().isEmpty());
    EXPECT_TRUE(Picture::fromImage(QImage()).isEmpty());
}

} // namespace

namespace {

// Every cut of a small file of each kind either decodes or raises the error;
// none may crash or take long.
TEST(DecodePicture, EveryCutOfAFileDecodesOrRaises)
{
    // Each file is paired with an extension because decodePicture takes bytes and an extension
    // rather than a path.
    const struct
    {
        const char *file;
        const char *ext;
    } files[] = {
        {"picture.png", "png"}, {"picture.bmp", "bmp"}, {"icon.ico", "ico"}, {"photo.jpg", "jpg"}};
    for (const auto &f : files) {
        const QByteArray good = testutil::readAll(
            testutil::fixture(QStringLiteral("pictures/") + QLatin1String(f.file)));
        ASSERT_FALSE(good.isEmpty()) << f.file;
        // Cuts run from zero bytes up to one byte short of the whole file. A cut that decodes must
        // hold a non-null image, and one that raises must carry a text.
        for (qsizetype n = 0; n < good.size(); ++n) {
            try {
                const Picture p = decodePicture(good.left(n), QLatin1String(f.ext));
                EXPECT_FALSE(p.image().isNull()) << f.file << " cut at " << n;
            } catch (const AppError &e) {
                EXPECT_FALSE(e.text().isEmpty());
            }
        }
    }
}

} // namespace

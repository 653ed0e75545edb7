#include "picture.h"

#include "apperror.h"
#include "jpegcodec.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// No picture the board can show needs more; a bigger file is refused before
// it is read into memory.
constexpr qint64 kMaxFileBytes = 256LL * 1024 * 1024;
constexpr int kReaderAllocationLimitMb = 256;

QString tooLargeText(const QSize &size)
{
    return QStringLiteral("Picture is too large (%1 x %2 pixels)")
        .arg(size.width())
        .arg(size.height());
}

QString invalidText(Picture::Kind kind)
{
    switch (kind) {
    case Picture::Kind::Bitmap:
        return QStringLiteral("Bitmap image is not valid");
    case Picture::Kind::Icon:
        return QStringLiteral("Icon image is not valid");
    case Picture::Kind::Png:
        return QStringLiteral("PNG image is not valid");
    default:
        return QStringLiteral("Picture is not valid");
    }
}

QString cannotOpen(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot open file \"%1\". %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

// Only a regular file is a picture. The file is opened without waiting (a FIFO
// would block the board until some writer came) and checked on the open
// descriptor, so nothing can swap a device in between and nothing else is read.
QByteArray readFile(const QString &path)
{
    const int fd
        = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw AppError(cannotOpen(path, QString::fromLocal8Bit(std::strerror(errno))));
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw AppError(cannotOpen(path, QStringLiteral("It is not a regular file.")));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw AppError(cannotOpen(path, file.errorString()));
    }
    if (file.size() > kMaxFileBytes)
        throw AppError(QStringLiteral("Picture file is too large (%1 bytes)").arg(file.size()));
    // The file may grow while it is read.
    QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes)
        throw AppError(
            QStringLiteral("Picture file is too large (more than %1 bytes)").arg(kMaxFileBytes));
    return bytes;
}

quint32 readLe(const QByteArray &b, int at, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | uchar(b[at + i]);
    return v;
}

// Qt's reader shows a cut-off bitmap with its missing rows blank; the file is
// damaged, so it is refused like any other damaged picture. Only uncompressed
// pixel data has a size known from the header.
bool bitmapIsCut(const QByteArray &b)
{
    if (b.size() < 26 || !b.startsWith("BM"))
        return false; // the reader gives its own answer
    const qint64 offset = readLe(b, 10, 4);
    const quint32 header = readLe(b, 14, 4);
    qint64 width = 0, height = 0, bits = 0, compression = 0;
    if (header == 12) {
        width = readLe(b, 18, 2);
        height = readLe(b, 20, 2);
        bits = readLe(b, 24, 2);
    } else if (header >= 40 && b.size() >= 34) {
        width = qint32(readLe(b, 18, 4));
        height = qint32(readLe(b, 22, 4));
        bits = readLe(b, 28, 2);
        compression = readLe(b, 30, 4);
    } else {
        return false;
    }
    if (compression != 0 && compression != 3) // not BI_RGB or BI_BITFIELDS
        return false;
    if (width <= 0 || bits <= 0 || bits > 32)
        return false;
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    return offset + rowBytes * qAbs(height) > b.size();
}

bool fits(const QSize &size)
{
    return qint64(size.width()) * size.height() <= kMaxPicturePixels;
}

// Qt's readers for the kinds they decode well. The format is forced: a file is
// decoded as what its extension says, as the picture control does, so a PNG
// named .bmp is an invalid bitmap, not a PNG.
QImage readWithQt(const QByteArray &bytes, const char *format, Picture::Kind kind)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(kReaderAllocationLimitMb);
    if (!reader.canRead())
        throw AppError(invalidText(kind));
    if (kind == Picture::Kind::Bitmap && bitmapIsCut(bytes))
        throw AppError(invalidText(kind));

    // An icon holds several sizes; the largest looks best when stretched.
    const int count = kind == Picture::Kind::Icon ? qMax(1, reader.imageCount()) : 1;
    QImage best;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i))
            break;
        const QSize declared = reader.size();
        if (declared.isValid() && !fits(declared))
            throw AppError(tooLargeText(declared));
        QImage image;
        if (!reader.read(&image) || image.isNull()) {
            if (best.isNull() && i + 1 == count)
                throw AppError(invalidText(kind));
            continue;
        }
        if (best.isNull()
            || qint64(image.width()) * image.height() > qint64(best.width()) * best.height()) {
            best = image;
        }
    }
    if (best.isNull())
        throw AppError(invalidText(kind));
    return best;
}

} // namespace

Picture Picture::fromImage(const QImage &image, Kind kind)
{
    Picture p;
    p.m_kind = image.isNull() ? Kind::None : kind;
    p.m_image = image;
    return p;
}

Picture Picture::fromJpegData(const QByteArray &jpeg, QSize shown)
{
    Picture p;
    p.m_image = decodeJpeg(jpeg, shown);
    p.m_kind = Kind::Jpeg;
    p.m_jpeg = jpeg;
    return p;
}

QString Picture::className() const
{
    switch (m_kind) {
    case Kind::Bitmap:
        return QStringLiteral("TBitmap");
    case Kind::Jpeg:
        return QStringLiteral("TJPEGImage");
    case Kind::Icon:
        return QStringLiteral("TIcon");
    case Kind::Png:
        return QStringLiteral("TPngImage");
    case Kind::None:
        break;
    }
    return {};
}

bool Picture::operator==(const Picture &other) const
{
    return m_kind == other.m_kind && m_jpeg == other.m_jpeg && m_image == other.m_image;
}

namespace {

enum class Decoder { Unknown, Jpeg, Metafile, Bitmap, Icon, Png };

Decoder decoderFor(const QString &extension)
{
    const QString lower = extension.toLower();
    if (lower == QLatin1String("jpg") || lower == QLatin1String("jpeg"))
        return Decoder::Jpeg;
    if (lower == QLatin1String("emf") || lower == QLatin1String("wmf"))
        return Decoder::Metafile;
    if (lower == QLatin1String("bmp"))
        return Decoder::Bitmap;
    if (lower == QLatin1String("ico"))
        return Decoder::Icon;
    if (lower == QLatin1String("png"))
        return Decoder::Png;
    return Decoder::Unknown;
}

// Raises the texts that need no look at the content.
void checkDecoder(Decoder decoder, const QString &extension)
{
    if (decoder == Decoder::Unknown)
        throw AppError(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
    if (decoder == Decoder::Metafile) {
        // Metafiles are drawing commands of one desktop's graphics interface;
        // there is no player for them here, and an empty picture would look
        // like a successful load.
        throw AppError(QStringLiteral("Metafile pictures (.%1) cannot be shown on this system")
                           .arg(extension));
    }
}

} // namespace

Picture decodePicture(const QByteArray &data, const QString &extension, QSize shown)
{
    const Decoder decoder = decoderFor(extension);
    checkDecoder(decoder, extension);
    switch (decoder) {
    case Decoder::Jpeg:
        return Picture::fromJpegData(data, shown);
    case Decoder::Bitmap:
        return Picture::fromImage(
            readWithQt(data, "bmp", Picture::Kind::Bitmap), Picture::Kind::Bitmap);
    case Decoder::Icon:
        return Picture::fromImage(
            readWithQt(data, "ico", Picture::Kind::Icon), Picture::Kind::Icon);
    case Decoder::Png:
        return Picture::fromImage(readWithQt(data, "png", Picture::Kind::Png), Picture::Kind::Png);
    default:
        break;
    }
    return {};
}

Picture loadPictureFile(const QString &path, QSize shown)
{
    const QString extension = QFileInfo(path).suffix();
    // An unknown kind is reported without opening the file.
    checkDecoder(decoderFor(extension), extension);
    return decodePicture(readFile(path), extension, shown);
}

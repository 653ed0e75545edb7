#include "picture.h"

#include "apperror.h"
#include "jpegcodec.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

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

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw AppError(QStringLiteral("Cannot open file \"%1\". %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    if (file.size() > kMaxFileBytes)
        throw AppError(QStringLiteral("Picture file is too large (%1 bytes)").arg(file.size()));
    return file.readAll();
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
    p.m_kind = image.isNull() && kind != Kind::Metafile ? Kind::None : kind;
    p.m_image = image;
    return p;
}

Picture Picture::fromJpegData(const QByteArray &jpeg)
{
    Picture p;
    p.m_image = decodeJpeg(jpeg);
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
    case Kind::Metafile:
        return QStringLiteral("TMetafile");
    case Kind::None:
        break;
    }
    return {};
}

bool Picture::operator==(const Picture &other) const
{
    return m_kind == other.m_kind && m_jpeg == other.m_jpeg && m_image == other.m_image;
}

Picture loadPictureFile(const QString &path)
{
    const QString ext = QFileInfo(path).suffix();
    const QString lower = ext.toLower();

    if (lower == QLatin1String("jpg") || lower == QLatin1String("jpeg"))
        return Picture::fromJpegData(readFile(path));
    if (lower == QLatin1String("emf") || lower == QLatin1String("wmf")) {
        // Metafiles are drawing commands of one desktop's graphics interface;
        // there is no player for them here, and an empty picture would look
        // like a successful load.
        throw AppError(
            QStringLiteral("Metafile pictures (.%1) cannot be shown on this system").arg(ext));
    }

    struct QtKind
    {
        const char *ext;
        const char *format;
        Picture::Kind kind;
    };
    static constexpr QtKind kQtKinds[] = {
        {"bmp", "bmp", Picture::Kind::Bitmap},
        {"ico", "ico", Picture::Kind::Icon},
        {"png", "png", Picture::Kind::Png},
    };
    for (const QtKind &k : kQtKinds) {
        if (lower == QLatin1String(k.ext))
            return Picture::fromImage(readWithQt(readFile(path), k.format, k.kind), k.kind);
    }
    throw AppError(QStringLiteral("Unknown picture file extension (.%1)").arg(ext));
}

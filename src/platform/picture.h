#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// A loaded picture: the decoded pixels, plus what the texture file and the
// error texts need to know of where they came from.
class Picture
{
public:
    enum class Kind { None, Bitmap, Jpeg, Icon, Png };

    Picture() = default;
    static Picture fromImage(const QImage &image, Kind kind = Kind::Bitmap);
    // Throws AppError when it does not decode; `shown` as for decodeJpeg.
    static Picture fromJpegData(const QByteArray &jpeg, QSize shown = QSize());

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::None; }
    const QImage &image() const { return m_image; }
    const QByteArray &jpegData() const { return m_jpeg; } // the compressed bytes of a JPEG
    QString className() const; // the kind's name in error texts, e.g. "TIcon", "TJPEGImage"

    bool operator==(const Picture &other) const;

private:
    Kind m_kind = Kind::None;
    QImage m_image;
    QByteArray m_jpeg;
};

// Loads a picture file, choosing the decoder by the extension (case-blind).
// Throws AppError with the text the user sees: "Unknown picture file extension (.%s)",
// "JPEG error #%d", or a clear text for a file that is damaged, empty or too large.
// Anything but a regular file (a FIFO, a device, a folder) is refused without
// waiting and before a byte of it is read. A JPEG larger than `shown`, the most
// pixels it will be shown at, is decoded only as large as needed to cover it.
Picture loadPictureFile(const QString &path, QSize shown = QSize());

// The same for bytes already in memory, with the extension (no dot) the file
// would have.
Picture decodePicture(const QByteArray &data, const QString &extension, QSize shown = QSize());

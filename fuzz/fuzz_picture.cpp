// The picture decoders on arbitrary bytes. The first byte picks the kind the
// file's extension would name; the rest is the file. Every input must either
// decode or raise the error the user sees; a decoded JPEG must also survive
// being written again as a texture file and read back.
//
// fuzz-corpus: fuzz/corpus/picture
#include "platform/apperror.h"
#include "platform/jpegcodec.h"
#include "platform/picture.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Qt warns about every malformed image; millions of inputs would fill the disk
// with the log and hide the fuzzer's own report.
void silence(QtMsgType, const QMessageLogContext &, const QString &)
{ }

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qInstallMessageHandler(silence);
    // Qt finds its image format plugins through the application object.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static const char *const kExtensions[] = {"jpg", "bmp", "ico", "png"};
    const QString ext = QLatin1String(kExtensions[data[0] % 4]);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    Picture picture;
    try {
        picture = decodePicture(bytes, ext);
    } catch (const AppError &e) {
        if (e.text().isEmpty())
            std::abort();
        return 0;
    }
    if (picture.image().isNull())
        std::abort(); // success must mean a picture
    if (picture.kind() == Picture::Kind::Jpeg) {
        const QImage back = decodeJpeg(encodeJpeg(picture.image()));
        if (back.size() != picture.image().size())
            std::abort();
    }
    return 0;
}

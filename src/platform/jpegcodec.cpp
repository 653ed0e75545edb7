#include "jpegcodec.h"

#include "apperror.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>

// libjpeg reports a fatal error by calling error_exit, which must not return.
// Throwing a C++ exception from there would unwind through libjpeg's C frames,
// so the error jumps back to a setjmp in a plain function that holds no C++
// objects, and the C++ caller throws once libjpeg's state is torn down.

namespace {

// Our own codes next to libjpeg's message numbers.
constexpr int kTooManyScans = -1;
constexpr int kTooLarge = -2;
constexpr int kTooMuchWork = -3;

struct ErrorState
{
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    int code;
};

extern "C" {

[[noreturn]] static void onErrorExit(j_common_ptr cinfo)
{
    auto *state = reinterpret_cast<ErrorState *>(cinfo->err);
    state->code = cinfo->err->msg_code;
    std::longjmp(state->jump, 1);
}

// A file that ends early decodes to grey, which libjpeg only warns about; a
// picture missing its lower part is a damaged file, so that warning is fatal.
// Other warnings (stray bytes before a marker) are common in usable files.
static void onEmitMessage(j_common_ptr cinfo, int level)
{
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        onErrorExit(cinfo);
    if (level < 0)
        cinfo->err->num_warnings++;
}

static void onOutputMessage(j_common_ptr)
{
    // Nothing goes to stderr; errors reach the user as exceptions.
}

// A scan costs about the same per block whatever it holds, so the blocks of
// every scan added up bound the time a file may take, however it splits its
// scans; the count alone would let a large picture take seconds.
struct ProgressState
{
    jpeg_progress_mgr mgr; // first, so libjpeg's pointer is this state's
    int lastScan;
    qint64 blocks;
};

static void onProgress(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor)
        return;
    auto *d = reinterpret_cast<j_decompress_ptr>(cinfo);
    auto *progress = reinterpret_cast<ProgressState *>(d->progress);
    int code = 0;
    if (d->input_scan_number > kMaxJpegScans) {
        code = kTooManyScans;
    } else if (d->input_scan_number != progress->lastScan) {
        progress->lastScan = d->input_scan_number;
        for (int i = 0; i < d->comps_in_scan; ++i) {
            const jpeg_component_info *c = d->cur_comp_info[i];
            progress->blocks += qint64(c->width_in_blocks) * c->height_in_blocks;
        }
        if (progress->blocks > kMaxJpegScanBlocks)
            code = kTooMuchWork;
    }
    if (code != 0) {
        auto *state = reinterpret_cast<ErrorState *>(cinfo->err);
        state->code = code;
        std::longjmp(state->jump, 1);
    }
}

} // extern "C"

void installErrorHandlers(ErrorState *state)
{
    jpeg_std_error(&state->mgr);
    state->mgr.error_exit = onErrorExit;
    state->mgr.emit_message = onEmitMessage;
    state->mgr.output_message = onOutputMessage;
    state->code = 0;
}

// --- decoding ---------------------------------------------------------------

struct DecodeState
{
    ErrorState error;
    jpeg_decompress_struct cinfo;
    ProgressState progress;
    bool created;
    int width;
    int height;
    J_COLOR_SPACE outSpace;
    int outComponents;
    unsigned char *row; // scratch row for CMYK
};

// The eighths of the full size that still cover `shown` both ways.
unsigned scaleEighths(JDIMENSION width, JDIMENSION height, QSize shown)
{
    if (shown.isEmpty())
        return 8;
    for (unsigned m = 1; m < 8; ++m) {
        if ((qint64(width) * m + 7) / 8 >= shown.width()
            && (qint64(height) * m + 7) / 8 >= shown.height())
            return m;
    }
    return 8;
}

// Reads the header, fixes the output colour space and the scale. Returns 0 or an
// error code.
int decodeHeader(DecodeState *s, const unsigned char *data, unsigned long size, QSize shown)
{
    installErrorHandlers(&s->error);
    s->cinfo.err = &s->error.mgr;
    if (setjmp(s->error.jump))
        return s->error.code;
    jpeg_create_decompress(&s->cinfo);
    s->created = true;
    s->progress.mgr.progress_monitor = onProgress;
    s->progress.lastScan = 0;
    s->progress.blocks = 0;
    s->cinfo.progress = &s->progress.mgr;
    s->cinfo.mem->max_memory_to_use = 1024L * 1024L * 1024L;
    jpeg_mem_src(&s->cinfo, data, size);
    jpeg_read_header(&s->cinfo, TRUE);
    s->cinfo.scale_num = scaleEighths(s->cinfo.image_width, s->cinfo.image_height, shown);
    s->cinfo.scale_denom = 8;

    if (s->cinfo.jpeg_color_space == JCS_GRAYSCALE) {
        s->cinfo.out_color_space = JCS_GRAYSCALE;
    } else if (s->cinfo.jpeg_color_space == JCS_CMYK || s->cinfo.jpeg_color_space == JCS_YCCK) {
        s->cinfo.out_color_space = JCS_CMYK;
    } else {
        s->cinfo.out_color_space = JCS_EXT_BGRX; // the byte order of QImage::Format_RGB32
    }
    jpeg_calc_output_dimensions(&s->cinfo);
    s->width = int(s->cinfo.output_width);
    s->height = int(s->cinfo.output_height);
    s->outSpace = s->cinfo.out_color_space;
    s->outComponents = s->cinfo.output_components;
    if (qint64(s->width) * s->height > kMaxPicturePixels) {
        // The text names the picture's own size, as the user knows it.
        s->width = int(s->cinfo.image_width);
        s->height = int(s->cinfo.image_height);
        return kTooLarge;
    }
    return 0;
}

inline unsigned char mulDiv255(unsigned v, unsigned k)
{
    return static_cast<unsigned char>((v * k + 127) / 255);
}

// Decodes the scan data into the rows of a preallocated image.
int decodeBody(DecodeState *s, unsigned char *bits, qsizetype bytesPerLine)
{
    if (setjmp(s->error.jump))
        return s->error.code;
    jpeg_start_decompress(&s->cinfo);
    const bool cmyk = s->outSpace == JCS_CMYK;
    // Adobe writes CMYK inverted, and the Adobe marker says so.
    const bool inverted = s->cinfo.saw_Adobe_marker;
    while (s->cinfo.output_scanline < s->cinfo.output_height) {
        unsigned char *line = bits + bytesPerLine * qsizetype(s->cinfo.output_scanline);
        JSAMPROW target = cmyk ? s->row : line;
        jpeg_read_scanlines(&s->cinfo, &target, 1);
        if (!cmyk)
            continue;
        for (int x = 0; x < s->width; ++x) {
            const unsigned char *in = s->row + 4 * qsizetype(x);
            unsigned c = in[0], m = in[1], y = in[2], k = in[3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                y = 255 - y;
                k = 255 - k;
            }
            unsigned char *out = line + 4 * qsizetype(x);
            out[0] = mulDiv255(y, k);
            out[1] = mulDiv255(m, k);
            out[2] = mulDiv255(c, k);
            out[3] = 0xFF;
        }
    }
    jpeg_finish_decompress(&s->cinfo);
    return 0;
}

QString errorText(int code, int width, int height)
{
    if (code == kTooManyScans)
        return QStringLiteral("JPEG file holds more than %1 scans").arg(kMaxJpegScans);
    if (code == kTooMuchWork)
        return QStringLiteral(
            "JPEG file takes too long to decode (its scans hold more than %1 blocks)")
            .arg(kMaxJpegScanBlocks);
    if (code == kTooLarge)
        return QStringLiteral("Picture is too large (%1 x %2 pixels)").arg(width).arg(height);
    return QStringLiteral("JPEG error #%1").arg(code);
}

// --- encoding ---------------------------------------------------------------

// The output buffer is ours, not libjpeg's memory destination's: that one
// reallocates behind the caller's pointer, which after an error leaves the
// caller nothing safe to free.
struct EncodeState
{
    ErrorState error;
    jpeg_compress_struct cinfo;
    jpeg_destination_mgr dest;
    bool created;
    unsigned char *out;
    size_t capacity;
    size_t size; // valid once compression finished
};

extern "C" {

static void onInitDestination(j_compress_ptr cinfo)
{
    auto *s = reinterpret_cast<EncodeState *>(cinfo->client_data);
    s->dest.next_output_byte = s->out;
    s->dest.free_in_buffer = s->capacity;
}

static boolean onEmptyOutput(j_compress_ptr cinfo)
{
    auto *s = reinterpret_cast<EncodeState *>(cinfo->client_data);
    const size_t used = s->capacity; // libjpeg calls this only on a full buffer
    auto *grown = static_cast<unsigned char *>(std::realloc(s->out, s->capacity * 2));
    if (!grown)
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 10);
    s->out = grown;
    s->capacity *= 2;
    s->dest.next_output_byte = s->out + used;
    s->dest.free_in_buffer = s->capacity - used;
    return TRUE;
}

static void onTermDestination(j_compress_ptr cinfo)
{
    auto *s = reinterpret_cast<EncodeState *>(cinfo->client_data);
    s->size = s->capacity - s->dest.free_in_buffer;
}

} // extern "C"

int encodeRows(EncodeState *s, const QImage *rgb, int quality)
{
    installErrorHandlers(&s->error);
    s->cinfo.err = &s->error.mgr;
    if (setjmp(s->error.jump))
        return s->error.code;
    jpeg_create_compress(&s->cinfo);
    s->created = true;
    s->cinfo.client_data = s;
    s->dest.init_destination = onInitDestination;
    s->dest.empty_output_buffer = onEmptyOutput;
    s->dest.term_destination = onTermDestination;
    s->cinfo.dest = &s->dest;
    s->cinfo.image_width = JDIMENSION(rgb->width());
    s->cinfo.image_height = JDIMENSION(rgb->height());
    s->cinfo.input_components = 3;
    s->cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&s->cinfo);
    jpeg_set_quality(&s->cinfo, quality, TRUE); // baseline tables: every entry fits a byte
    jpeg_start_compress(&s->cinfo, TRUE);
    while (s->cinfo.next_scanline < s->cinfo.image_height) {
        // libjpeg takes non-const rows but only reads them.
        auto *row = const_cast<unsigned char *>(rgb->constScanLine(int(s->cinfo.next_scanline)));
        jpeg_write_scanlines(&s->cinfo, &row, 1);
    }
    jpeg_finish_compress(&s->cinfo);
    return 0;
}

} // namespace

QImage decodeJpeg(const QByteArray &data, QSize shown)
{
    auto *s = static_cast<DecodeState *>(std::calloc(1, sizeof(DecodeState)));
    if (!s)
        throw AppError(QStringLiteral("Out of memory"));
    int code = decodeHeader(s, reinterpret_cast<const unsigned char *>(data.constData()),
        static_cast<unsigned long>(data.size()), shown);
    QImage image;
    if (code == 0) {
        const QImage::Format format
            = s->outSpace == JCS_GRAYSCALE ? QImage::Format_Grayscale8 : QImage::Format_RGB32;
        image = QImage(s->width, s->height, format);
        if (image.isNull())
            code = kTooLarge;
        if (code == 0 && s->outSpace == JCS_CMYK) {
            s->row = static_cast<unsigned char *>(std::malloc(size_t(s->width) * 4));
            if (!s->row)
                code = kTooLarge;
        }
        if (code == 0)
            code = decodeBody(s, image.bits(), image.bytesPerLine());
    }
    const int width = s->width;
    const int height = s->height;
    if (s->created)
        jpeg_destroy_decompress(&s->cinfo);
    std::free(s->row);
    std::free(s);
    if (code != 0)
        throw AppError(errorText(code, width, height));
    return image;
}

QByteArray encodeJpeg(const QImage &image, int quality)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    auto *s = static_cast<EncodeState *>(std::calloc(1, sizeof(EncodeState)));
    if (s) {
        s->capacity = size_t(64) * 1024;
        s->out = static_cast<unsigned char *>(std::malloc(s->capacity));
    }
    if (!s || !s->out) {
        std::free(s);
        throw AppError(QStringLiteral("Out of memory"));
    }
    const int code = encodeRows(s, &rgb, quality);
    QByteArray bytes;
    if (code == 0)
        bytes = QByteArray(reinterpret_cast<const char *>(s->out), qsizetype(s->size));
    if (s->created)
        jpeg_destroy_compress(&s->cinfo);
    std::free(s->out);
    std::free(s);
    if (code != 0)
        throw AppError(errorText(code, 0, 0));
    return bytes;
}

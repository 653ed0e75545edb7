/*
 * Converts file names between raw bytes and QString so that bytes which are not UTF-8 survive the
 * round trip. decodePath walks the bytes, copying each valid UTF-8 sequence that utf8SequenceAt
 * finds and turning every other byte into one UTF-16 unit, kEscapeBase plus the byte. encodePath
 * finds those units again, turns each back into its byte and encodes the runs between them as
 * UTF-8. makeFolders works on the bytes that encodePath gives back, so a folder name with
 * undecodable bytes reaches mkdir unchanged.
 */
#include "pathcodec.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// The length of the valid UTF-8 sequence at data[i], 0 when there is none.
qsizetype utf8SequenceAt(const QByteArray &data, qsizetype i)
{
    const auto byte = [&](qsizetype k) { return static_cast<unsigned char>(data[k]); };
    const unsigned char b = byte(i);
    if (b < 0x80)
        return 1;
    qsizetype length = 0;
    char32_t min = 0;
    // 0xC0 and 0xC1 are left out because they can only start overlong forms, and lead bytes past
    // 0xF4 can only give values beyond U+10FFFF.
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off at the end returns 0, so each of its bytes is escaped on its own.
    if (i + length > data.size())
        return 0;
    // The mask keeps the lead byte's payload bits, e.g. C3 A9: 0xC3 & 0x1F = 0x03, then (0x03 <<
    // 6) | 0x29 = 0xE9, which is at least 0x80, so the length is 2.
    char32_t c = b & (0x7F >> length);
    for (qsizetype k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are no UTF-8.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

QString decodePath(const QByteArray &native)
{
    QString out;
    out.reserve(native.size());
    for (qsizetype i = 0; i < native.size();) {
        const qsizetype length = utf8SequenceAt(native, i);
        if (length == 0) {
            // Bytes below 0x80 always decode, so only 0x80..0xFF get here, giving U+DC80..U+DCFF.
            out += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(native[i])));
            ++i;
            continue;
        }
        out += QString::fromUtf8(native.constData() + i, length);
        i += length;
    }
    return out;
}

QByteArray encodePath(const QString &path)
{
    QByteArray out;
    out.reserve(path.size());
    qsizetype plain = 0; // start of the run not yet encoded
    const auto flush
        = [&](qsizetype end) { out += QStringView(path).sliced(plain, end - plain).toUtf8(); };
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t u = path[i].unicode();
        // A low surrogate right after a high surrogate is half of a real pair from a four-byte
        // sequence and stays in the UTF-8 run.
        const bool escaped = u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF
            && !(i > 0 && QChar::isHighSurrogate(path[i - 1].unicode()));
        if (!escaped)
            continue;
        flush(i);
        // Subtracting the base gives back the original byte, 0x80..0xFF.
        out += char(u - kEscapeBase);
        plain = i + 1;
    }
    flush(path.size());
    return out;
}

bool makeFolders(const QString &folder)
{
    const QByteArray native = encodePath(folder);
    struct stat st = {};
    // An empty name has no folder to make, so it fails.
    if (native.isEmpty())
        return false;
    for (qsizetype slash = native.indexOf('/', 1);; slash = native.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? native : native.left(slash);
        // EEXIST is accepted for every prefix, even one that is a file; that case is caught by the
        // stat below or by the next mkdir failing.
        if (!part.isEmpty() && ::mkdir(part.constData(), 0777) != 0 && errno != EEXIST)
            return false;
        if (slash < 0)
            break;
    }
    return ::stat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

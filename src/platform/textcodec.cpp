#include "textcodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// Qt reaches GB18030 through ICU; the name is the same everywhere.
constexpr const char *kGbkCodec = "GB18030";

bool inRange(unsigned char c, unsigned char lo, unsigned char hi)
{
    return c >= lo && c <= hi;
}

qsizetype gbkCharLength(QByteArrayView b, qsizetype pos)
{
    const auto at = [&](qsizetype i) { return static_cast<unsigned char>(b[i]); };
    const qsizetype left = b.size() - pos;
    const unsigned char lead = at(pos);
    if (!inRange(lead, 0x81, 0xFE) || left < 2)
        return 1;
    const unsigned char second = at(pos + 1);
    if (inRange(second, 0x30, 0x39)) {
        if (left >= 4 && inRange(at(pos + 2), 0x81, 0xFE) && inRange(at(pos + 3), 0x30, 0x39))
            return 4;
        return 1;
    }
    if (inRange(second, 0x40, 0xFE) && second != 0x7F)
        return 2;
    return 1;
}

qsizetype utf8CharLength(QByteArrayView b, qsizetype pos)
{
    const unsigned char lead = static_cast<unsigned char>(b[pos]);
    qsizetype need = 1;
    if (inRange(lead, 0xC2, 0xDF))
        need = 2;
    else if (inRange(lead, 0xE0, 0xEF))
        need = 3;
    else if (inRange(lead, 0xF0, 0xF4))
        need = 4;
    if (need == 1 || b.size() - pos < need)
        return 1;
    for (qsizetype i = 1; i < need; ++i) {
        if ((static_cast<unsigned char>(b[pos + i]) & 0xC0) != 0x80)
            return 1;
    }
    return need;
}

constexpr unsigned char kGbkEuroByte = 0x80;
constexpr QChar kEuro(0x20AC);

QString decodeGb18030(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    QStringDecoder decoder(kGbkCodec, QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    // The decoder holds back a sequence cut off at the end, waiting for more
    // input, and then drops it. A line feed behind it makes it show as U+FFFD.
    QByteArray terminated;
    terminated.reserve(bytes.size() + 1);
    terminated.append(bytes.data(), bytes.size());
    terminated.append('\n');
    QString text = decoder.decode(terminated);
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

QByteArray encodeGb18030(QStringView text)
{
    if (text.isEmpty())
        return {};
    QStringEncoder encoder(kGbkCodec, QStringEncoder::Flag::Stateless);
    if (!encoder.isValid())
        return text.toUtf8();
    return encoder.encode(text);
}

} // namespace

bool isAsciiBytes(QByteArrayView bytes)
{
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

bool isAscii(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

QString decodeText(QByteArrayView bytes, TextEncoding encoding)
{
    if (isAsciiBytes(bytes))
        return QString::fromLatin1(bytes);
    if (encoding == TextEncoding::Utf8)
        return QString::fromUtf8(bytes);
    // GB18030 leaves 0x80 unassigned; the code page the files come from has
    // the euro sign there. Only a 0x80 that starts a character is one: as a
    // second byte it belongs to a two-byte character.
    QString text;
    qsizetype from = 0;
    for (qsizetype pos = 0; pos < bytes.size();) {
        const qsizetype len = gbkCharLength(bytes, pos);
        if (len == 1 && static_cast<unsigned char>(bytes[pos]) == kGbkEuroByte) {
            text += decodeGb18030(bytes.sliced(from, pos - from));
            text += kEuro;
            from = pos + 1;
        }
        pos += len;
    }
    if (from == 0)
        return decodeGb18030(bytes);
    return text + decodeGb18030(bytes.sliced(from));
}

QByteArray encodeText(QStringView text, TextEncoding encoding)
{
    if (isAscii(text))
        return text.toLatin1();
    if (encoding == TextEncoding::Utf8)
        return text.toUtf8();
    QByteArray out;
    qsizetype from = 0;
    for (qsizetype euro = text.indexOf(kEuro); euro >= 0; euro = text.indexOf(kEuro, from)) {
        out += encodeGb18030(text.sliced(from, euro - from));
        out += char(kGbkEuroByte);
        from = euro + 1;
    }
    return out + encodeGb18030(text.sliced(from));
}

bool looksLikeUtf8(QByteArrayView bytes)
{
    const auto at = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    bool evidence = false;
    for (qsizetype pos = 0; pos < bytes.size();) {
        const unsigned char lead = at(pos);
        if (lead < 0x80) {
            ++pos;
            continue;
        }
        // The second byte's range rules out overlong forms, surrogates and
        // code points past U+10FFFF.
        qsizetype need = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (inRange(lead, 0xC2, 0xDF)) {
            need = 2;
        } else if (inRange(lead, 0xE0, 0xEF)) {
            need = 3;
            lo = lead == 0xE0 ? 0xA0 : 0x80;
            hi = lead == 0xED ? 0x9F : 0xBF;
        } else if (inRange(lead, 0xF0, 0xF4)) {
            need = 4;
            lo = lead == 0xF0 ? 0x90 : 0x80;
            hi = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (bytes.size() - pos < need || !inRange(at(pos + 1), lo, hi))
            return false;
        for (qsizetype i = 2; i < need; ++i) {
            if (!inRange(at(pos + i), 0x80, 0xBF))
                return false;
        }
        // Two-byte pairs of GBK are valid UTF-8 often (时 is CA B1), and so
        // are four-byte runs of two rare characters, which land in plane 2
        // and beyond. Chinese, symbols and emoji in UTF-8 take three bytes or
        // plane 1.
        if (need == 3 || (need == 4 && lead == 0xF0 && at(pos + 1) <= 0x9F))
            evidence = true;
        pos += need;
    }
    return evidence;
}

qsizetype charLengthAt(QByteArrayView bytes, qsizetype pos, TextEncoding encoding)
{
    if (pos < 0 || pos >= bytes.size())
        return 0;
    if (static_cast<unsigned char>(bytes[pos]) < 0x80)
        return 1;
    return encoding == TextEncoding::Utf8 ? utf8CharLength(bytes, pos) : gbkCharLength(bytes, pos);
}

qsizetype wholeCharPrefix(QByteArrayView bytes, qsizetype maxBytes, TextEncoding encoding)
{
    if (bytes.size() <= maxBytes)
        return bytes.size();
    qsizetype pos = 0;
    while (pos < maxBytes) {
        const qsizetype len = charLengthAt(bytes, pos, encoding);
        if (pos + len > maxBytes)
            break;
        pos += len;
    }
    return pos;
}

QByteArray foldAsciiCase(QByteArrayView bytes, TextEncoding encoding)
{
    QByteArray out(bytes.data(), bytes.size());
    qsizetype pos = 0;
    while (pos < out.size()) {
        const char c = out[pos];
        if (c >= 'A' && c <= 'Z') {
            out[pos] = static_cast<char>(c - 'A' + 'a');
            ++pos;
        } else {
            pos += charLengthAt(out, pos, encoding);
        }
    }
    return out;
}

int gbkCharBytes(char32_t codePoint)
{
    if (codePoint < 0x80)
        return 1;
    return codePoint > 0xFFFF ? 4 : 2;
}

qsizetype gbkByteCount(QStringView text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone surrogate counts as a BMP character; a pair once, as four bytes.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            n += 4;
            ++i;
        } else {
            n += gbkCharBytes(text[i].unicode());
        }
    }
    return n;
}

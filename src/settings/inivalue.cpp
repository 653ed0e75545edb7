/*
 * Helpers for entry values: trimming blanks, the text a read sees after "=", integer parsing in
 * decimal and hex forms, and swapping line breaks for single characters so that a value stays on
 * one line.
 */
#include "inivalue.h"

#include <limits>

namespace {

// The longest value a read gives, in bytes of the file's encoding.
constexpr qsizetype kMaxIniValueBytes = 2047;

// CR and LF in a value are written as these characters, since a raw one would end the entry's
// line; unescapeLineBreaks maps them back.
constexpr char16_t kLfStandIn = 0x2028;
constexpr char16_t kCrStandIn = 0x2029;

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

QByteArrayView trimIniBlanks(QByteArrayView bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && isIniBlank(bytes[begin]))
        ++begin;
    while (end > begin && isIniBlank(bytes[end - 1]))
        --end;
    return bytes.sliced(begin, end - begin);
}

QByteArrayView iniValueText(QByteArrayView afterEquals, TextEncoding encoding)
{
    QByteArrayView text = trimIniBlanks(afterEquals);
    // One pair of matching quotes around the value is dropped, while a lone quote stays. Example:
    // ab inside double quotes reads as ab.
    if (text.size() >= 2) {
        const char first = text.front();
        if ((first == '"' || first == '\'') && text.back() == first)
            text = text.sliced(1, text.size() - 2);
    }
    // The result is cut to at most kMaxIniValueBytes bytes, never splitting a character.
    return text.first(wholeCharPrefix(text, kMaxIniValueBytes, encoding));
}

std::optional<int> parseIniInteger(QStringView text)
{
    qsizetype pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    const auto at = [&](qsizetype i) { return i < text.size() ? text[i] : QChar(); };
    // Hex prefixes are "$", "x" or "0x" in either case, after an optional sign. Example: "-$10" is
    // 16 read with a minus sign, giving -16.
    const bool xAt = at(pos) == u'x' || at(pos) == u'X';
    const bool zeroX = at(pos) == u'0' && (at(pos + 1) == u'x' || at(pos + 1) == u'X');
    const bool hex = at(pos) == u'$' || xAt || zeroX;
    pos += zeroX ? 2 : (hex ? 1 : 0);
    const QStringView digits = text.sliced(pos);
    if (digits.isEmpty())
        return std::nullopt;

    if (hex) {
        // At most eight hex digits are taken, so the pattern fits 32 bits; "$FFFFFFFF" reads as
        // -1.
        if (digits.size() > 8)
            return std::nullopt;
        quint32 pattern = 0;
        for (QChar c : digits) {
            const int d = hexDigit(c);
            if (d < 0)
                return std::nullopt;
            pattern = (pattern << 4) | quint32(d);
        }
        // Negation wraps like the 32-bit pattern it is.
        return static_cast<int>(negative ? 0u - pattern : pattern);
    }

    // Leading zeros may be many; the magnitude is what has to fit.
    qint64 magnitude = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c.unicode() - '0');
        // The loop stops once the magnitude passes 2^31. Example: 2147483648 equals 2^31, so it
        // passes here; with a minus sign it becomes INT_MIN, and without one the max check below
        // rejects it.
        if (magnitude > qint64(1) << 31)
            return std::nullopt;
    }
    const qint64 value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

QString escapeLineBreaks(const QString &value)
{
    QString out = value;
    for (QChar &c : out) {
        if (c == u'\n')
            c = QChar(kLfStandIn);
        else if (c == u'\r')
            c = QChar(kCrStandIn);
    }
    return out;
}

QString unescapeLineBreaks(const QString &value)
{
    // When neither character occurs, the value is returned as it came, skipping the replacement
    // pass.
    if (!value.contains(QChar(kLfStandIn)) && !value.contains(QChar(kCrStandIn)))
        return value;
    QString out = value;
    for (QChar &c : out) {
        if (c == QChar(kLfStandIn))
            c = u'\n';
        else if (c == QChar(kCrStandIn))
            c = u'\r';
    }
    return out;
}

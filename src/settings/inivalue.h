#pragma once

#include "platform/textcodec.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// The text after the first "=" of an entry as a read sees it: blanks and tabs
// at both ends dropped, then one pair of matching quotes (double or single),
// then cut to 2047 bytes of the file's encoding without splitting a character.
QByteArrayView iniValueText(QByteArrayView afterEquals, TextEncoding encoding);

// Blanks and tabs dropped at both ends.
QByteArrayView trimIniBlanks(QByteArrayView bytes);
inline bool isIniBlank(char c)
{
    return c == ' ' || c == '\t';
}

// An optional sign, then decimal digits in the signed 32-bit range, or up to
// eight hexadecimal digits after "$", "0x" or "x" taken as a 32-bit pattern.
// Anything else, the empty text included, is no number.
std::optional<int> parseIniInteger(QStringView text);

// A line break written into a value would end the entry and start another
// one, so written values hold U+2028 for LF and U+2029 for CR instead, and a
// read turns them back. Both are line breaks themselves, so a hand-typed one
// keeps its meaning.
QString escapeLineBreaks(const QString &value);
QString unescapeLineBreaks(const QString &value);

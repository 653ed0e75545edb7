#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The one place where the settings text is turned into bytes and back.
//
// Gbk reads and writes GB18030, the superset of GBK that leaves every GBK
// character's bytes as they are and can still hold any other character, so
// nothing the user types is lost. Bytes that are no valid sequence read as
// U+FFFD; they are never dropped silently. The one change to GB18030: a lone
// byte 0x80 is the euro sign both ways, as code page 936 has it (A2 E3
// still reads as the euro sign too).
enum class TextEncoding { Gbk, Utf8 };

// True for text that is UTF-8 beyond reasonable doubt: every byte belongs to
// a valid UTF-8 sequence, and at least one character lies where Chinese,
// symbols or emoji lie (U+0800 to U+1FFFF). Text that is only ASCII, or whose
// other characters are all two-byte ones, is false: GBK text often looks like
// that by chance.
bool looksLikeUtf8(QByteArrayView bytes);

QString decodeText(QByteArrayView bytes, TextEncoding encoding);
QByteArray encodeText(QStringView text, TextEncoding encoding);

// Bytes of the character that starts at pos (1 for a byte that starts no valid
// sequence); never runs past the end.
qsizetype charLengthAt(QByteArrayView bytes, qsizetype pos, TextEncoding encoding);

// The longest prefix of at most maxBytes bytes that doesn't cut a character.
qsizetype wholeCharPrefix(QByteArrayView bytes, qsizetype maxBytes, TextEncoding encoding);

// ASCII letters to lower case, other characters (and GBK trail bytes, which
// can look like ASCII letters) left alone.
QByteArray foldAsciiCase(QByteArrayView bytes, TextEncoding encoding);

bool isAscii(QStringView text);

// Bytes a text takes in GBK/GB18030: ASCII 1, any other BMP character 2,
// characters beyond the BMP 4. Characters GBK lacks are counted as if it had them.
qsizetype gbkByteCount(QStringView text);
int gbkCharBytes(char32_t codePoint);
bool isAsciiBytes(QByteArrayView bytes);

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
// U+FFFD; they are never dropped silently.
enum class TextEncoding { Gbk, Utf8 };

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

#pragma once

#include <QByteArray>
#include <QString>

// File names as the file system holds them. A name is bytes; one that is not
// UTF-8 (a share of GBK names mounted without a charset) must still name the
// same file after a trip through QString. Bytes that don't decode become the
// lone surrogates U+DC80..U+DCFF and turn back into the same bytes, which
// QFile::encodeName would replace.
QString decodePath(const QByteArray &native);
QByteArray encodePath(const QString &path);

// mkdir -p on a path of any bytes. True when the folder exists afterwards.
bool makeFolders(const QString &folder);

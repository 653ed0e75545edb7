#pragma once

#include <QByteArray>
#include <QString>

namespace testutil {

// The source tree's tests/fixtures folder joined with name.
QString fixture(const QString &name);

QByteArray readAll(const QString &path);
void writeAll(const QString &path, const QByteArray &bytes);

} // namespace testutil

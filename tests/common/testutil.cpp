#include "testutil.h"

#include <QFile>

#include <stdexcept>

namespace testutil {

QString fixture(const QString &name)
{
    return QStringLiteral(ORVANE_TESTS_DIR "/fixtures/") + name;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file " + path.toStdString());
}

} // namespace testutil

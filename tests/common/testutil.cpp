/*
 * Small helpers shared by the tests. They build fixture paths, read and write whole files, and
 * make date-times from calendar fields. Two guards set TZ or any other environment variable and
 * put the earlier state back when they go out of scope.
 */
#include "testutil.h"

#include <QFile>

#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace testutil {

QString fixture(const QString &name)
{
    return QStringLiteral(ORVANE_TESTS_DIR "/fixtures/") + name;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that can't be opened reads as empty, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

DateTime at(int y, int mo, int d, int h, int mi, int s, int ms)
{
    return encodeDateTime(y, mo, d, h, mi, s, ms).value();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file " + path.toStdString());
}

ScopedTimeZone::ScopedTimeZone(const char *zone)
{
    // The old TZ is copied into a string, since the pointer getenv returns may not survive the
    // setenv calls that follow.
    if (const char *old = std::getenv("TZ"))
        m_old = old;
    if (zone)
        use(zone);
}

ScopedTimeZone::~ScopedTimeZone()
{
    if (m_old)
        setenv("TZ", m_old->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

void ScopedTimeZone::use(const char *zone)
{
    setenv("TZ", zone, 1);
    tzset();
}

ScopedEnv::ScopedEnv(const char *name, const std::optional<QByteArray> &value) : m_name(name)
{
    if (qEnvironmentVariableIsSet(name))
        m_old = qgetenv(name);
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (m_old)
        qputenv(m_name, *m_old);
    else
        qunsetenv(m_name);
}

} // namespace testutil

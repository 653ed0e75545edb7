#pragma once

#include "platform/datetime.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

namespace testutil {

// The source tree's tests/fixtures folder joined with name.
QString fixture(const QString &name);

QByteArray readAll(const QString &path);

// A date-time from its calendar fields, which the test knows to be valid.
DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0);
void writeAll(const QString &path, const QByteArray &bytes);

// Sets TZ for its lifetime (or only saves it, given no zone) and puts the
// previous value back; glibc and Qt's local time read TZ again after tzset().
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char *zone = nullptr);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;
    static void use(const char *zone);

private:
    std::optional<std::string> m_old;
};

// Sets an environment variable for its lifetime, or unsets it given nullopt,
// and puts the previous state back.
class ScopedEnv
{
public:
    ScopedEnv(const char *name, const std::optional<QByteArray> &value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    const char *m_name;
    std::optional<QByteArray> m_old;
};

// Central Europe: +1, +2 from the last Sunday of March 02:00 to the last Sunday
// of October 03:00. A POSIX rule, so no zone database is needed.
inline constexpr const char *kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

} // namespace testutil

#include "autostart.h"

#include "apperror.h"
#include "atomicfile.h"
#include "filestamp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>
#include <unistd.h>

namespace {

// A session never needs more of an autostart entry than this to decide.
constexpr qint64 kMaxEntryBytes = 1 << 20;

bool isUnrepresentable(QChar c)
{
    return (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.unicode() == 0x7f;
}

// The desktop entry rules' reserved characters: an argument holding one must
// be quoted, or the launcher splits or expands it.
bool isReserved(QChar c)
{
    return QStringView(u" \t\n\"'\\><~|&;$*?#()`").contains(c);
}

// Inside double quotes these four still mean something to the launcher.
bool needsBackslashInQuotes(QChar c)
{
    return c == u'"' || c == u'`' || c == u'$' || c == u'\\';
}

std::optional<QString> quotedArgument(const QString &argument)
{
    bool quote = argument.isEmpty();
    for (const QChar c : argument) {
        if (isUnrepresentable(c))
            return std::nullopt;
        quote = quote || isReserved(c);
    }
    QString out;
    if (quote)
        out += u'"';
    for (const QChar c : argument) {
        if (quote && needsBackslashInQuotes(c))
            out += u'\\';
        out += c;
        if (c == u'%')
            out += u'%';
    }
    if (quote)
        out += u'"';
    return out;
}

// The general escapes of a string value; they are undone before the quoting
// rules are read, so they go on last.
QString escapedValue(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else if (c == u'\t')
            out += QLatin1String("\\t");
        else if (c == u'\r')
            out += QLatin1String("\\r");
        else if (!isUnrepresentable(c))
            out += c;
    }
    // Leading blanks would be taken for the space around "=".
    if (out.startsWith(u' '))
        out.replace(0, 1, QLatin1String("\\s"));
    return out;
}

bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(u'/') && !name.contains(QChar(0));
}

// Whether the [Desktop Entry] group of a key file sets key to value (the last
// occurrence counts).
bool entrySays(const QByteArray &bytes, QLatin1String key, QLatin1String value)
{
    bool inEntry = false;
    bool says = false;
    for (const QByteArray &raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[')) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inEntry || line.startsWith(u'#') || equals < 0)
            continue;
        if (QStringView(line).left(equals).trimmed() == key)
            says = QStringView(line).mid(equals + 1).trimmed() == value;
    }
    return says;
}

} // namespace

QString desktopExecLine(const QStringList &command)
{
    if (command.isEmpty())
        return {};
    QStringList arguments;
    for (const QString &argument : command) {
        const std::optional<QString> quoted = quotedArgument(argument);
        if (!quoted)
            return {};
        arguments += *quoted;
    }
    return escapedValue(arguments.join(u' '));
}

QString autostartEntryText(const AutostartEntry &entry)
{
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\n");
    text += QStringLiteral("Name=%1\n")
                .arg(escapedValue(entry.name.isEmpty() ? entry.desktopId : entry.name));
    if (!entry.icon.isEmpty())
        text += QStringLiteral("Icon=%1\n").arg(escapedValue(entry.icon));
    // Once the program is gone (a purged package), the session skips the entry
    // instead of failing to start it at every login.
    text += QStringLiteral("TryExec=%1\n").arg(escapedValue(entry.command.value(0)));
    text += QStringLiteral("Exec=%1\n").arg(desktopExecLine(entry.command));
    text += QStringLiteral("Terminal=false\nX-GNOME-Autostart-enabled=true\n");
    return text;
}

QString autostartFilePath(const QString &desktopId)
{
    if (!isPlainFileName(desktopId))
        return {};
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The base directory rules: a relative path is invalid and is ignored.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QLatin1String("/.config");
    return base + QLatin1String("/autostart/") + desktopId + QLatin1String(".desktop");
}

bool autostartEnabled(const QString &desktopId)
{
    const QString path = autostartFilePath(desktopId);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.read(kMaxEntryBytes);
    return !entrySays(bytes, QLatin1String("Hidden"), QLatin1String("true"))
        && !entrySays(bytes, QLatin1String("X-GNOME-Autostart-enabled"), QLatin1String("false"));
}

void setAutostart(bool on, const AutostartEntry &entry)
{
    const QString path = autostartFilePath(entry.desktopId);
    if (path.isEmpty())
        throwWriteFailure(entry.desktopId);
    if (!on) {
        // unlink: a linked entry loses the link, never what it points at.
        if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
            throwWriteFailure(path);
        return;
    }
    const QString exec = desktopExecLine(entry.command);
    if (exec.isEmpty())
        throwWriteFailure(path);
    QDir().mkpath(QFileInfo(path).absolutePath()); // a failure shows as the write's own
    const std::optional<QString> target = replacementTarget(path);
    if (!target || !canReplaceFile(*target))
        throwWriteFailure(path);
    if (!replaceFileAtomically(*target, autostartEntryText(entry).toUtf8(), statFile(*target)))
        throwWriteFailure(path);
}

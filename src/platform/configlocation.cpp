#include "configlocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QStringList absoluteEntries(const char *variable, const QString &fallback)
{
    QStringList out;
    const QString value = qEnvironmentVariable(variable);
    for (const QString &entry : value.split(u':', Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(entry))
            out << QDir::cleanPath(entry);
    }
    if (out.isEmpty() && !fallback.isEmpty())
        out << fallback;
    return out;
}

QString programFolder()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

// An installed program finds its data beside its own prefix first, so a copy
// unpacked anywhere (/opt, a home folder) needs no environment of its own.
QStringList dataFolders()
{
    QStringList out;
    const QString program = programFolder();
    if (!program.isEmpty())
        out << QDir::cleanPath(program + QStringLiteral("/../share"));
    for (const QString &dir : absoluteEntries("XDG_DATA_DIRS", QString())) {
        if (!out.contains(dir))
            out << dir;
    }
    if (qEnvironmentVariableIsEmpty("XDG_DATA_DIRS"))
        out << QStringLiteral("/usr/local/share") << QStringLiteral("/usr/share");
    return out;
}

// The board as built, run from its build folder, reads the source tree's
// copies; nothing else does, so tests and installed copies never see them.
QString sourceTreeFor(const QString &program)
{
#if defined(ORVANE_SOURCE_DIR) && defined(ORVANE_BINARY_DIR)
    if (!program.isEmpty()
        && QDir::cleanPath(program)
            == QDir::cleanPath(QStringLiteral(ORVANE_BINARY_DIR "/src/app")))
        return QStringLiteral(ORVANE_SOURCE_DIR);
#else
    Q_UNUSED(program)
#endif
    return QString();
}

} // namespace

QString userConfigFolder()
{
    const QStringList set = absoluteEntries("XDG_CONFIG_HOME", QString());
    if (!set.isEmpty())
        return set.first();
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.config"));
}

QStringList systemConfigFolders()
{
    return absoluteEntries("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
}

namespace {

// Where the project's own files are: the source tree of a program run from its
// build folder first, then the installed data folders.
QStringList shippedPaths(const QString &inSource, const QString &inData)
{
    QStringList out;
    const QString source = sourceTreeFor(programFolder());
    if (!source.isEmpty())
        out << source + inSource;
    for (const QString &dir : dataFolders())
        out << dir + inData;
    return out;
}

} // namespace

QStringList shippedPresetFolders()
{
    return shippedPaths(QStringLiteral("/presets"), QStringLiteral("/orvane/presets"));
}

QString shippedManual()
{
    const QStringList candidates = shippedPaths(
        QStringLiteral("/docs/manual/index.html"), QStringLiteral("/orvane/manual/index.html"));
    for (const QString &page : candidates) {
        if (QFileInfo(page).isFile())
            return page;
    }
    return QString();
}

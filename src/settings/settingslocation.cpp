#include "settingslocation.h"

#include "inifile.h"
#include "lib_common.h"
#include "platform/configlocation.h"
#include "settingsgroup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString kFileName = QStringLiteral("Orvane.ini");

bool copyFile(const QString &from, const QString &to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(in.readAll());
    return out.commit();
}

// Only regular files: a FIFO or a device named like a picture is no picture.
bool isRegularFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

// Files written on Windows separate folders with "\"; a name that holds one and
// exists as it stands is kept.
QString inFolder(const QDir &folder, const QString &relative)
{
    QString asGiven = folder.filePath(relative);
    if (!relative.contains(u'\\') || QFileInfo::exists(asGiven))
        return asGiven;
    return folder.filePath(QString(relative).replace(u'\\', u'/'));
}

QString findSeedPicture(const QString &seed, const QString &relative)
{
    const QFileInfo seedInfo(seed);
    QStringList folders {seedInfo.absolutePath()};
    const QString canonical = seedInfo.canonicalFilePath();
    if (!canonical.isEmpty())
        folders << QFileInfo(canonical).absolutePath();
    // The system default is a copy of a shipped preset: its picture stays with
    // the presets.
    for (const QString &root : shippedPresetFolders()) {
        const QDir dir(root);
        for (const QString &preset : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            folders << dir.filePath(preset);
    }
    for (const QString &folder : folders) {
        QString path = inFolder(QDir(folder), relative);
        if (isRegularFile(path))
            return path;
    }
    return QString();
}

} // namespace

bool seedSettings(const QString &seed, const QString &file)
{
    const QFileInfo target(file);
    if (!QDir().mkpath(target.absolutePath()) || !copyFile(seed, file))
        return false;

    const QDir from = QFileInfo(seed).absoluteDir();
    const QDir to = target.absoluteDir();
    for (const QString &name : from.entryList({QStringLiteral("lbl_*.jpg")}, QDir::Files)) {
        if (!QFileInfo::exists(to.filePath(name)))
            copyFile(from.filePath(name), to.filePath(name));
    }

    IniFile ini(file);
    SettingsGroup system(ini, kSystemSection);
    const QString back = system.read(systemkey::backjpg);
    if (back.isEmpty() || QDir::isAbsolutePath(back))
        return true;
    const QString picture = findSeedPicture(seed, back);
    if (picture.isEmpty())
        return true;
    const QString copy = to.filePath(QFileInfo(picture).fileName());
    if (!QFileInfo::exists(copy) && !copyFile(picture, copy))
        return true;
    try {
        system.write(systemkey::backjpg, copy);
    } catch (const std::exception &) {
        // The settings were copied; only the picture is missing from them.
    }
    return true;
}

namespace {

// The settings file without the first run's copy.
SettingsLocation settingsFileFor(const QString &configOption)
{
    if (!configOption.isEmpty())
        return {QFileInfo(configOption).absoluteFilePath(), true};

    const QString portable = GetAppDir() + kFileName;
    if (QFileInfo(portable).isFile())
        return {QDir::cleanPath(portable), false};

    return {userConfigFolder() + QStringLiteral("/orvane/") + kFileName, true};
}

// The system default a first run copies to the user's file; empty when that
// file exists already or there is no default.
QString firstRunSeed(const QString &user)
{
    if (QFileInfo::exists(user))
        return QString();
    for (const QString &folder : systemConfigFolders()) {
        QString seed = folder + QStringLiteral("/orvane/") + kFileName;
        if (QFileInfo(seed).isFile())
            return seed;
    }
    return QString();
}

} // namespace

SettingsLocation locateSettings(const QString &configOption)
{
    SettingsLocation where = settingsFileFor(configOption);
    if (configOption.isEmpty() && where.makesFolder) {
        if (const QString seed = firstRunSeed(where.file); !seed.isEmpty())
            seedSettings(seed, where.file);
    }
    return where;
}

QString settingsToRead(const QString &configOption)
{
    const SettingsLocation where = settingsFileFor(configOption);
    if (configOption.isEmpty() && where.makesFolder) {
        if (QString seed = firstRunSeed(where.file); !seed.isEmpty())
            return seed;
    }
    return where.file;
}

QString besideSettings(const QString &settingsFile, const QString &path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return inFolder(QFileInfo(settingsFileOnDisk(settingsFile)).dir(), path);
}

QString settingsFileOnDisk(const QString &settingsFile)
{
    return QFileInfo(settingsFile).absoluteFilePath();
}

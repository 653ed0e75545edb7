#include "inifile.h"

#include "inivalue.h"
#include "platform/apperror.h"
#include "platform/atomicfile.h"
#include "platform/datetimetext.h"
#include "platform/folderlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Long enough for any file system's time stamp granularity (FAT's is two
// seconds); within it a rewrite of the same size may keep the same stamp.
constexpr std::int64_t kRacyWindowNs = std::int64_t(3) * 1000000000;

// How long a write waits for another process that holds the folder's lock
// before it fails: long enough for any writer that is at work, short enough
// that a stuck one doesn't freeze the board.
constexpr std::chrono::milliseconds kLockPatience(3000);

} // namespace

IniFile::IniFile(const QString &path, FormatSettings fs)
    : m_path(path),
      m_systemPath(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))),
      m_nativePath(QFile::encodeName(m_systemPath)),
      m_fs(std::move(fs))
{ }

QString IniFile::path() const
{
    return m_path;
}

std::uint64_t IniFile::revision() const
{
    refresh();
    return m_revision;
}

void IniFile::refresh() const
{
    const std::int64_t now = wallClockNs();
    const FileStamp current = statFile(m_nativePath);
    if (m_loaded && current == m_stamp && !m_racy)
        return;
    if (!current.exists) {
        m_doc = IniDocument();
        m_bytes.clear();
        m_stamp = current;
        m_racy = false;
        m_loaded = true;
        return;
    }
    reload(now);
}

void IniFile::reload(std::int64_t now) const
{
    QByteArray bytes;
    FileStamp stamp;
    if (!readFileWithStamp(m_systemPath, &bytes, &stamp)) {
        m_doc = IniDocument();
        m_bytes.clear();
        m_stamp = {};
        m_racy = false;
        m_loaded = true;
        return;
    }
    if (!m_loaded || bytes != m_bytes) {
        if (!bytes.isEmpty() && bytes != m_bytes)
            ++m_revision;
        m_doc = IniDocument::parse(bytes);
        m_bytes = bytes;
    }
    m_stamp = stamp;
    m_racy = stamp.mtimeNs + kRacyWindowNs >= now;
    m_loaded = true;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    refresh();
    return m_doc.value(section, key).value_or(def);
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    refresh();
    const std::optional<QString> text = m_doc.value(section, key);
    if (!text)
        return def;
    return parseIniInteger(*text).value_or(def);
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

DateTime IniFile::readDateTime(const QString &section, const QString &key, DateTime def) const
{
    refresh();
    const std::optional<QString> text = m_doc.value(section, key);
    if (!text || text->isEmpty())
        return def;
    return parseSettingsDateTime(*text, m_fs).value_or(def);
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    if (m_makesFolder)
        QDir().mkpath(QFileInfo(m_systemPath).absolutePath()); // a failure shows as the write's own
    // A linked settings file is replaced at the far end of the link, in that
    // file's own folder, so the link keeps pointing at the settings.
    const std::optional<QString> target = replacementTarget(m_systemPath);
    if (!target)
        failWrite();
    const FolderLock lock(QFileInfo(*target).absolutePath(), kLockPatience);
    if (lock.isBusy() || !canReplaceFile(*target))
        failWrite();
    // The lock is best effort (a folder may be writable yet not readable);
    // without it, another writer's temporary file may be in use.
    if (lock.isLocked() && !m_cleanedTemporaries) {
        removeStaleTemporaries(*target);
        m_cleanedTemporaries = true;
    }
    // Under the lock, so that a key another process wrote a moment ago is in
    // the copy that is written back.
    refresh();
    // A file that is there but can't be read would be replaced by the one
    // entry: refuse instead.
    if (!m_stamp.exists && statFile(m_nativePath).exists)
        failWrite();
    const std::int64_t now = wallClockNs();
    m_doc.setValue(section, key, value);
    const QByteArray bytes = m_doc.toBytes();
    if (!replaceFileAtomically(*target, bytes, m_stamp)) {
        m_loaded = false; // the copy holds a change the disk doesn't
        failWrite();
    }
    m_bytes = bytes;
    m_stamp = statFile(m_nativePath);
    m_racy = m_stamp.mtimeNs + kRacyWindowNs >= now;
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeDateTime(const QString &section, const QString &key, DateTime value)
{
    writeString(section, key, formatSettingsDateTime(value, m_fs));
}

void IniFile::failWrite() const
{
    const QFileInfo info(m_path);
    const QString full = info.isAbsolute() ? m_path : info.absoluteFilePath();
    throwWriteFailure(full);
}

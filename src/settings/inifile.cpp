#include "inifile.h"

#include "inivalue.h"
#include "platform/apperror.h"
#include "platform/atomicfile.h"
#include "platform/datetimetext.h"
#include "platform/folderlock.h"
#include "platform/pathcodec.h"
#include "platform/settlewatch.h"

#include <QFile>
#include <QFileInfo>

#include <memory>
#include <thread>

namespace {

// Long enough for any file system's time stamp granularity (FAT's is two
// seconds); within it a rewrite of the same size may keep the same stamp.
constexpr std::int64_t kRacyWindowNs = std::int64_t(3) * 1000000000;

// How long a write waits for another process that holds the folder's lock
// before it fails: long enough for any writer that is at work, short enough
// that a stuck one doesn't freeze the board.
constexpr std::chrono::milliseconds kLockPatience(3000);

// A file that another program writes in place counts as whole once it stayed
// the same this long; a write waits for that at most kWriterPatience.
constexpr std::chrono::milliseconds kWriterQuiet(50);
constexpr std::chrono::milliseconds kWriterPatience(2000);

// A write that finds the file changed under it each time merges at most this
// often, then replaces what is there.
constexpr int kMaxMerges = 20;

} // namespace

IniFile::IniFile(const QString &path, FormatSettings fs)
    : m_path(path), m_nativePath(encodePath(path)), m_fs(std::move(fs))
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

FileStamp IniFile::diskStamp() const
{
    return statFile(m_nativePath);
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
    if (!readFileWithStamp(m_path, &bytes, &stamp)) {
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
    writeEntries(section, {{key, value}});
}

void IniFile::writeEntries(const QString &section, const QList<Entry> &entries)
{
    if (m_makesFolder)
        makeFolders(QFileInfo(m_path).absolutePath()); // a failure shows as the write's own
    // A linked settings file is replaced at the far end of the link, in that
    // file's own folder, so the link keeps pointing at the settings.
    const std::optional<QString> target = replacementTarget(m_path);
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
    // Programs that don't take the lock (a copy, an editor, a configuration
    // tool) may rewrite the file at any moment. The entry goes into the file
    // as it is when it is replaced: read once it is whole, and read and merged
    // again if it changed before the rename.
    for (int attempt = 1;; ++attempt) {
        const bool last = attempt == kMaxMerges;
        std::unique_ptr<ReadLease> lease;
        const FileStamp whole = settledStamp(&lease);
        refresh();
        // A writer may have started again between the quiet spell and the read.
        if (m_stamp != whole && !last)
            continue;
        // A file that is there but can't be read would be replaced by the one
        // entry: refuse instead.
        if (!m_stamp.exists && statFile(m_nativePath).exists)
            failWrite();
        const std::int64_t now = wallClockNs();
        IniDocument merged = m_doc;
        for (const Entry &entry : entries) {
            if (entry.value)
                merged.setValue(section, entry.key, *entry.value);
            else
                merged.removeValue(section, entry.key);
        }
        const QByteArray bytes = merged.toBytes();
        const ReplaceResult result = !last
            ? replaceFileIfUnchanged(*target, bytes, m_stamp, lease.get())
            : replaceFileAtomically(*target, bytes, m_stamp) ? ReplaceResult::Replaced
                                                             : ReplaceResult::Failed;
        if (result == ReplaceResult::Changed)
            continue;
        if (result == ReplaceResult::Failed)
            failWrite();
        m_doc = std::move(merged);
        m_bytes = bytes;
        m_stamp = statFile(m_nativePath);
        m_written = m_stamp;
        m_racy = m_stamp.mtimeNs + kRacyWindowNs >= now;
        return;
    }
}

FileStamp IniFile::settledStamp(std::unique_ptr<ReadLease> *lease) const
{
    const auto start = std::chrono::steady_clock::now();
    const auto elapsedMs = [&start] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start)
            .count();
    };
    // Where the system lends one, a read lease says for sure that nobody has
    // the file open for writing, and keeps a writer out until the save is done.
    for (;;) {
        auto held = std::make_unique<ReadLease>(m_path);
        if (held->state() == ReadLease::State::Held) {
            *lease = std::move(held);
            return statFile(m_nativePath);
        }
        if (held->state() == ReadLease::State::Unavailable
            || elapsedMs() >= kWriterPatience.count())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const FileStamp now = statFile(m_nativePath);
    // Our own version is whole, and so is another writer's of this kind; a
    // file untouched for the quiet spell is nobody's work in progress.
    if (now == m_written || (!now.exists && !m_stamp.exists) || writtenWhole(m_path, now))
        return now;
    const std::int64_t age = wallClockNs() - now.mtimeNs;
    if (now.exists && now.size > 0 && age >= kWriterQuiet.count() * 1000000)
        return now;
    // Written in place, emptied or gone for a moment: wait for it to stay the
    // same, but never for long; a writer that never rests doesn't stop ours.
    SettleWatch watch(kWriterQuiet.count());
    for (;;) {
        const FileStamp seen = statFile(m_nativePath);
        if (watch.settled(seen, elapsedMs()) || elapsedMs() >= kWriterPatience.count())
            return seen;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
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

#pragma once

#include "platform/datetime.h"
#include "platform/filestamp.h"
#include "platform/formatsettings.h"
#include "settings/inidocument.h"

#include <QList>
#include <QString>

#include <optional>

#include <cstdint>
#include <memory>

class ReadLease;

// The settings file object.
//
// Reads keep a parsed copy of the file and look at the disk only through
// stat(): the copy is parsed again when the file's inode, size or
// modification time changed, and read again (not parsed unless the bytes
// differ) for a few seconds after a change, when an edit in place of the same
// size might not have moved the time stamp. Reads never create the file.
//
// Writes lock the folder against other processes, bring the copy up to date,
// change one entry and replace the file through a synced temporary file and a
// rename. A program that doesn't take the lock keeps its change too: a write
// waits (briefly) for a file being written in place to stay the same before
// it reads it, and reads and merges again when the file changed before the
// rename. A symbolic link is written through: the file at the end of its
// chain is replaced, in that file's folder, and a dangling link gets its
// target created. A hard link is split by the rename (the other name keeps
// the old text); crash safety is worth more. A write waits a few seconds at
// most for another process's lock. A failed write throws
// AppError("Unable to write to <path>") and leaves the file as it was. The
// path is used as given (see pathcodec.h for names that are not UTF-8).
//
// Not thread-safe: one object per thread.
class IniFile
{
public:
    explicit IniFile(const QString &path, FormatSettings fs = FormatSettings::system());
    QString readString(const QString &section, const QString &key, const QString &def) const;
    int readInteger(const QString &section, const QString &key, int def) const;
    bool readBool(const QString &section, const QString &key, bool def) const;
    DateTime readDateTime(const QString &section, const QString &key, DateTime def) const;
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);
    void writeDateTime(const QString &section, const QString &key, DateTime value);
    // Several entries of one section in one replace of the file, as one write
    // of each would leave them; an entry without a value is taken out.
    struct Entry
    {
        QString key;
        std::optional<QString> value;
    };
    void writeEntries(const QString &section, const QList<Entry> &entries);
    QString path() const;
    // Counts the versions of the file read from the disk that differ from the
    // copy in memory: another process's write moves it, this object's own
    // writes do not. A file that went missing or empty leaves it alone, so a
    // copy made by truncating and rewriting shows only its finished text.
    std::uint64_t revision() const;
    // The file's stamp on disk now, without reading it.
    FileStamp diskStamp() const;
    // The user's own settings folder need not exist before the first write.
    void setMakesFolder(bool makes) { m_makesFolder = makes; }

private:
    void refresh() const;
    void reload(std::int64_t now) const;
    [[noreturn]] void failWrite() const;
    // The file's stamp once nobody is writing it in place, with a read lease
    // on it where the system lends one; else waits (briefly) for it to stay
    // the same.
    FileStamp settledStamp(std::unique_ptr<ReadLease> *lease) const;

    QString m_path; // as given: a backslash is part of a name, as in any Unix path
    QByteArray m_nativePath;
    FormatSettings m_fs;
    mutable IniDocument m_doc;
    mutable QByteArray m_bytes; // what m_doc was parsed from
    mutable FileStamp m_stamp;
    FileStamp m_written; // the file as this object's last write left it
    mutable bool m_loaded = false;
    mutable bool m_racy = false; // stamp too recent to trust on its own
    mutable std::uint64_t m_revision = 0;
    bool m_cleanedTemporaries = false;
    bool m_makesFolder = false;
};

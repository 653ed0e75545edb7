#pragma once

#include "filestamp.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The file that a replacement of path must replace so that path still names
// it afterwards: path itself, or for a symbolic link the end of its chain,
// relative links taken from their own folder; that file need not exist (a
// dangling link gets its target created). The folder comes back in canonical
// form. nullopt when the chain loops or the final folder doesn't exist.
std::optional<QString> replacementTarget(const QString &path);

// True when a replacement of the file at path may be written: its folder
// exists and is writable, and the file, if there is one, is a regular file
// that is writable. A mode with no write bit at all counts as read-only even
// for a user (root) whom the file system would let through.
bool canReplaceFile(const QString &path);

// Writes bytes to a temporary file in the same folder, flushes it to disk and
// renames it over path, so that path always holds either the old or the new
// content in full. The new file takes the mode, owner and group of `previous`
// when that names an existing file, as far as the caller may give them: a
// user who is no root keeps the group when a member of it. False (and nothing
// changed) on failure.
enum class ReplaceResult { Replaced, Failed, Changed };

// A read lease on a file: while it is held, no other process has the file open
// for writing, and one that opens it for writing waits until the lease goes.
// Only the file's owner (or root) may take one, and not on every file system.
class ReadLease
{
public:
    enum class State { Held, InUse, Unavailable }; // InUse: open for writing elsewhere
    explicit ReadLease(const QString &path);
    ~ReadLease();
    ReadLease(const ReadLease &) = delete;
    ReadLease &operator=(const ReadLease &) = delete;
    State state() const { return m_state; }
    // Another process has asked to write the file since the lease was taken.
    bool broken() const;

private:
    int m_fd = -1;
    State m_state = State::Unavailable;
};

bool replaceFileAtomically(const QString &path, const QByteArray &bytes, const FileStamp &previous);
// As replaceFileAtomically; but the file at path must still be the version
// `previous` describes (a missing one still missing) when the new one takes
// its place, and `lease` (when given) unbroken, else nothing is changed and the
// result is Changed.
ReplaceResult replaceFileIfUnchanged(const QString &path, const QByteArray &bytes,
    const FileStamp &previous, const ReadLease *lease = nullptr);

// True when the file at path, as `stamp` describes it, is a version that a
// replacement above wrote whole, not changed in place since.
bool writtenWhole(const QString &path, const FileStamp &stamp);

// Removes temporary files that an earlier writer left behind when it was
// killed in the middle of a write. Call it only while holding the folder lock.
void removeStaleTemporaries(const QString &path);

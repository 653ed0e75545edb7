#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// What tells one version of a file from another without reading it: a rename
// gives a new inode, an edit in place a new size or modification time.
struct FileStamp
{
    bool exists = false; // a regular file (a folder at the path counts as missing)
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = 0;
    std::int64_t mtimeNs = 0, ctimeNs = 0;
    unsigned mode = 0; // permission bits
    unsigned owner = 0, group = 0;
    bool operator==(const FileStamp &) const = default;
};

FileStamp statFile(const QString &path);
FileStamp statFile(const QByteArray &nativePath); // as encodePath gives it

// Reads the whole file and the stamp of exactly what was read. False when the
// path names no readable regular file; then bytes is empty.
bool readFileWithStamp(const QString &path, QByteArray *bytes, FileStamp *stamp);

// Wall clock in nanoseconds, on the same scale as modification times.
std::int64_t wallClockNs();

#pragma once

#include <QString>

// An exclusive advisory lock on a folder, held from construction to
// destruction, so that processes doing read-modify-write on a file in that
// folder take turns. Locking the folder rather than the file survives the
// file being replaced by a rename, and leaves no lock file behind.
class FolderLock
{
public:
    explicit FolderLock(const QString &folder);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // False when the folder couldn't be opened or locked.
    bool isLocked() const { return m_locked; }

private:
    int m_fd = -1;
    bool m_locked = false;
};

#pragma once

#include <QString>

#include <chrono>

// An exclusive advisory lock on a folder, held from construction to
// destruction, so that processes doing read-modify-write on a file in that
// folder take turns. Locking the folder rather than the file survives the
// file being replaced by a rename, and leaves no lock file behind. A folder
// that may be written but not read (mode 0333) can't be opened: there the lock
// lives on a file of its own, ".orvane-lock", which stays for the next writer.
class FolderLock
{
public:
    // Waits at most `patience` for another holder to let go, so that a
    // process that keeps the lock can't stall the caller for good.
    FolderLock(const QString &folder, std::chrono::milliseconds patience);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // False when the folder couldn't be opened or locked.
    bool isLocked() const { return m_locked; }
    // True when someone else held the lock for all of the patience.
    bool isBusy() const { return m_busy; }

private:
    int m_fd = -1;
    bool m_locked = false;
    bool m_busy = false;
};

#include "folderlock.h"

#include <QFile>

#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

bool lockNow(int fd)
{
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

// flock has no timeout, and polling loses to a process that takes the lock
// again right after letting go. So a thread waits in the kernel's queue on a
// duplicate of the descriptor (a lock belongs to the open file, which both
// share); if the caller has given up by the time it gets the lock, closing
// the last descriptor lets it go at once.
struct Waiter
{
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false, locked = false, abandoned = false;
};

void waitInQueue(const std::shared_ptr<Waiter> &w, int fd)
{
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    {
        const std::lock_guard<std::mutex> guard(w->mutex);
        w->done = true;
        w->locked = rc == 0 && !w->abandoned;
    }
    w->changed.notify_one();
    ::close(fd);
}

} // namespace

FolderLock::FolderLock(const QString &folder, std::chrono::milliseconds patience)
{
    m_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        return;
    if (lockNow(m_fd)) {
        m_locked = true;
        return;
    }
    if (errno != EWOULDBLOCK)
        return;
    const int waitFd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (waitFd < 0)
        return;
    const auto waiter = std::make_shared<Waiter>();
    std::thread(waitInQueue, waiter, waitFd).detach();
    std::unique_lock<std::mutex> guard(waiter->mutex);
    waiter->changed.wait_for(guard, patience, [&] { return waiter->done; });
    if (waiter->done) {
        m_locked = waiter->locked;
        return;
    }
    waiter->abandoned = true;
    m_busy = true;
}

FolderLock::~FolderLock()
{
    // Closing the descriptor releases the lock (once a waiting thread has
    // closed its duplicate too).
    if (m_fd >= 0)
        ::close(m_fd);
}

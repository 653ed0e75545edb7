#include "folderlock.h"

#include "pathcodec.h"
#include "quietsignal.h"

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

const char kLockFileName[] = "/.orvane-lock";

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
// share); a caller that gives up wakes it with a signal and waits for it to
// end, so no thread or descriptor outlives the attempt.
struct Waiter
{
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false, locked = false, abandoned = false;
};

void waitInQueue(Waiter *w, int fd)
{
    int rc = -1;
    for (;;) {
        {
            const std::lock_guard<std::mutex> guard(w->mutex);
            if (w->abandoned)
                break;
        }
        rc = ::flock(fd, LOCK_EX);
        if (rc == 0 || errno != EINTR)
            break;
    }
    {
        const std::lock_guard<std::mutex> guard(w->mutex);
        w->done = true;
        w->locked = rc == 0 && !w->abandoned;
    }
    w->changed.notify_one();
    ::close(fd);
}

int openLockTarget(const QString &folder)
{
    const QByteArray native = encodePath(folder);
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 || errno != EACCES)
        return fd;
    return ::open(
        (native + kLockFileName).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
}

} // namespace

FolderLock::FolderLock(const QString &folder, std::chrono::milliseconds patience)
{
    m_fd = openLockTarget(folder);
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
    const int signal = quietSignal();
    Waiter waiter;
    std::thread thread(waitInQueue, &waiter, waitFd);
    std::unique_lock<std::mutex> guard(waiter.mutex);
    waiter.changed.wait_for(guard, patience, [&] { return waiter.done; });
    if (!waiter.done) {
        waiter.abandoned = true;
        m_busy = true;
        // Again and again: the first signal may come before the thread is in flock.
        while (!waiter.done) {
            ::pthread_kill(thread.native_handle(), signal);
            waiter.changed.wait_for(guard, std::chrono::milliseconds(10));
        }
    }
    m_locked = waiter.locked;
    guard.unlock();
    thread.join();
}

FolderLock::~FolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

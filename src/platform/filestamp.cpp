/*
 * Reads file metadata into FileStamp values, so callers can tell versions of a file apart. It can
 * also read a whole file together with the stamp of the descriptor it read from. Paths are turned
 * into native bytes by encodePath, and all times are nanoseconds since the epoch, the scale
 * wallClockNs uses.
 */
#include "filestamp.h"

#include "pathcodec.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileStamp fromStat(const struct stat &st)
{
    FileStamp s;
    // A folder, device or pipe gives a default stamp, so it compares equal to a missing path.
    s.exists = S_ISREG(st.st_mode);
    if (!s.exists)
        return s;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    // Example: tv_sec 2 and tv_nsec 5 give 2000000005.
    s.mtimeNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.ctimeNs = std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type.
    s.mode = st.st_mode & 07777;
    s.owner = st.st_uid;
    s.group = st.st_gid;
    return s;
}

} // namespace

FileStamp statFile(const QString &path)
{
    return statFile(encodePath(path));
}

FileStamp statFile(const QByteArray &nativePath)
{
    struct stat st = {};
    if (::stat(nativePath.constData(), &st) != 0)
        return {};
    return fromStat(st);
}

bool readFileWithStamp(const QString &path, QByteArray *bytes, FileStamp *stamp)
{
    bytes->clear();
    *stamp = {};
    const int fd = ::open(encodePath(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st = {};
    // fstat on the open descriptor describes the file actually opened, even if the path is renamed
    // or replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // The size is a hint only: the file may grow or shrink while it is read.
    QByteArray data;
    data.reserve(qsizetype(st.st_size) + 1);
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is retried. Any other error gives false, with bytes and
        // the stamp left empty.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        data.append(buffer, n);
    }
    *stamp = fromStat(st);
    ::close(fd);
    *bytes = data;
    return true;
}

std::int64_t wallClockNs()
{
    timespec ts = {};
    clock_gettime(CLOCK_REALTIME, &ts);
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

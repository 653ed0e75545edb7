#include "atomicfile.h"

#include "pathcodec.h"
#include "quietsignal.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

QString temporaryPrefix(const QString &path)
{
    const QFileInfo info(path);
    return QStringLiteral(".") + info.fileName() + QStringLiteral(".tmp-");
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

bool hasWriteBit(const struct stat &st)
{
    return (st.st_mode & 0222) != 0;
}

QByteArray readLink(const QByteArray &path, qsizetype sizeHint)
{
    QByteArray target(std::max<qsizetype>(sizeHint, 64) + 1, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (n < 0)
            return {};
        if (n < target.size()) {
            target.truncate(n);
            return target;
        }
        // The link changed since lstat: grow and read again.
        target.resize(target.size() * 2);
    }
}

// Says on the file which version of it was written whole: its size and
// modification time, which a later write in place changes. Where the file
// system keeps no such attribute, readers wait instead.
const char kWholeAttribute[] = "user.orvane.whole";

QByteArray wholeMark(std::int64_t size, std::int64_t mtimeNs)
{
    return QByteArray::number(qint64(size)) + ' ' + QByteArray::number(qint64(mtimeNs));
}

void markWhole(int fd)
{
    struct stat st = {};
    if (::fstat(fd, &st) != 0)
        return;
    const QByteArray mark
        = wholeMark(st.st_size, std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec);
    ::fsetxattr(fd, kWholeAttribute, mark.constData(), size_t(mark.size()), 0);
}

// As the kernel counts them before it gives up with ELOOP.
constexpr int kMaxLinkHops = 40;

} // namespace

std::optional<QString> replacementTarget(const QString &path)
{
    QByteArray current = encodePath(path);
    int hops = 0;
    for (;; ++hops) {
        struct stat st = {};
        if (::lstat(current.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            break;
        if (hops == kMaxLinkHops)
            return std::nullopt;
        const QByteArray target = readLink(current, qsizetype(st.st_size));
        if (target.isEmpty())
            return std::nullopt;
        if (target.startsWith('/')) {
            current = target;
        } else {
            const qsizetype slash = current.lastIndexOf('/');
            current = (slash < 0 ? QByteArray(".") : current.left(slash)) + '/' + target;
        }
    }
    const qsizetype slash = current.lastIndexOf('/');
    const QByteArray name = slash < 0 ? current : current.mid(slash + 1);
    if (name.isEmpty() || name == "." || name == "..")
        return std::nullopt;
    // Canonical, so that ".." after a linked folder means what the kernel
    // takes it to mean, not what string clean-up would make of it.
    const QByteArray folder = slash < 0 ? QByteArray(".")
        : slash == 0                    ? QByteArray("/")
                                        : current.left(slash);
    char *real = ::realpath(folder.constData(), nullptr);
    if (!real)
        return std::nullopt;
    QByteArray resolved(real);
    std::free(real);
    if (!resolved.endsWith('/'))
        resolved += '/';
    return decodePath(resolved + name);
}

bool canReplaceFile(const QString &path)
{
    const QFileInfo info(path);
    const QByteArray dir = encodePath(info.absolutePath());
    struct stat st = {};
    if (::stat(dir.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || !hasWriteBit(st)
        || ::access(dir.constData(), W_OK | X_OK) != 0)
        return false;
    const QByteArray file = encodePath(path);
    if (::stat(file.constData(), &st) != 0)
        return errno == ENOENT;
    return S_ISREG(st.st_mode) && hasWriteBit(st) && ::access(file.constData(), W_OK) == 0;
}

namespace {

// The same version of a file: a rename changes its ctime, not this.
bool sameVersion(const FileStamp &a, const FileStamp &b)
{
    return a.exists == b.exists && a.device == b.device && a.inode == b.inode && a.size == b.size
        && a.mtimeNs == b.mtimeNs;
}

// Puts temp in place of path only if path still holds `previous`. Swapping
// the two and looking at what came out leaves no moment in which another
// program's file is lost: one that came in meanwhile is swapped back.
ReplaceResult exchangeIfUnchanged(const QByteArray &temp, const QByteArray &path,
    const FileStamp &previous, const ReadLease *lease)
{
    if (!previous.exists) {
        if (::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, path.constData(), RENAME_NOREPLACE)
            == 0)
            return ReplaceResult::Replaced;
        if (errno == EEXIST)
            return ReplaceResult::Changed;
    } else if (::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, path.constData(), RENAME_EXCHANGE)
        == 0) {
        if (sameVersion(statFile(temp), previous) && !(lease && lease->broken())) {
            ::unlink(temp.constData());
            return ReplaceResult::Replaced;
        }
        ::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, path.constData(), RENAME_EXCHANGE);
        return ReplaceResult::Changed;
    }
    // A file system without these (NFS): a plain rename, the check above done.
    if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)
        return ::rename(temp.constData(), path.constData()) == 0 ? ReplaceResult::Replaced
                                                                 : ReplaceResult::Failed;
    return ReplaceResult::Failed;
}

ReplaceResult replaceFile(const QString &path, const QByteArray &bytes, const FileStamp &previous,
    bool onlyUnchanged, const ReadLease *lease)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        const QString name
            = temporaryPrefix(path) + QString::number(QRandomGenerator::global()->generate64(), 36);
        temp = encodePath(folder + QLatin1Char('/') + name);
        // 0666 lets the umask decide for a new file, as any editor's file would get.
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return ReplaceResult::Failed;
    }
    if (fd < 0)
        return ReplaceResult::Failed;

    bool ok = writeAll(fd, bytes);
    if (ok && previous.exists) {
        // Only root may give a file away, but any member of the file's group
        // may keep it: a shared file stays open to the others of its group.
        if (::fchown(fd, previous.owner, previous.group) != 0
            && ::fchown(fd, uid_t(-1), previous.group) != 0) { }
        // After the owner: a change of owner clears the set-id bits.
        ok = ::fchmod(fd, previous.mode) == 0;
    }
    markWhole(fd);
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    // As late as can be: the sync above is what takes time.
    if (ok && onlyUnchanged && statFile(path) != previous) {
        ::unlink(temp.constData());
        return ReplaceResult::Changed;
    }
    const ReplaceResult result = !ok ? ReplaceResult::Failed
        : onlyUnchanged              ? exchangeIfUnchanged(temp, encodePath(path), previous, lease)
        : ::rename(temp.constData(), encodePath(path).constData()) == 0 ? ReplaceResult::Replaced
                                                                        : ReplaceResult::Failed;
    if (result != ReplaceResult::Replaced) {
        ::unlink(temp.constData());
        return result;
    }
    // The rename itself lives in the folder; flush that too so that it
    // survives a power cut.
    const int dirFd = ::open(encodePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return ReplaceResult::Replaced;
}

} // namespace

bool replaceFileAtomically(const QString &path, const QByteArray &bytes, const FileStamp &previous)
{
    return replaceFile(path, bytes, previous, false, nullptr) == ReplaceResult::Replaced;
}

ReplaceResult replaceFileIfUnchanged(
    const QString &path, const QByteArray &bytes, const FileStamp &previous, const ReadLease *lease)
{
    return replaceFile(path, bytes, previous, true, lease);
}

ReadLease::ReadLease(const QString &path)
{
    m_fd = ::open(encodePath(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0)
        return;
    // Without this the kernel would announce a break with SIGIO, which ends the program.
    if (::fcntl(m_fd, F_SETSIG, quietSignal()) == 0 && ::fcntl(m_fd, F_SETLEASE, F_RDLCK) == 0) {
        m_state = State::Held;
        return;
    }
    m_state = errno == EAGAIN ? State::InUse : State::Unavailable;
    ::close(m_fd);
    m_fd = -1;
}

ReadLease::~ReadLease()
{
    if (m_fd < 0)
        return;
    ::fcntl(m_fd, F_SETLEASE, F_UNLCK);
    ::close(m_fd);
}

bool ReadLease::broken() const
{
    return m_fd >= 0 && ::fcntl(m_fd, F_GETLEASE) != F_RDLCK;
}

void removeStaleTemporaries(const QString &path)
{
    const QFileInfo info(path);
    const QByteArray folder = encodePath(info.absolutePath());
    const QByteArray prefix = encodePath(temporaryPrefix(path));
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith(prefix))
            ::unlink((folder + '/' + name).constData());
    }
    ::closedir(dir);
}

bool writtenWhole(const QString &path, const FileStamp &stamp)
{
    if (!stamp.exists)
        return false;
    char mark[64];
    const ssize_t n = ::getxattr(encodePath(path).constData(), kWholeAttribute, mark, sizeof mark);
    return n > 0 && QByteArray(mark, n) == wholeMark(stamp.size, stamp.mtimeNs);
}

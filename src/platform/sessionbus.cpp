/*
 * Checks whether a D-Bus session daemon speaks within a time limit. probeBus parses the first
 * address with socketName, builds a sockaddr_un and hands a non-blocking socket to talk. talk
 * connects, sends the handshake's first line and waits for any reply. Both of its waits share one
 * deadline through waitFor and remainingMs. avoidSilentSessionBus takes the address from the
 * environment and, only on Silent, overwrites DBUS_SESSION_BUS_ADDRESS.
 */
#include "sessionbus.h"

#include <QByteArrayList>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// D-Bus escapes bytes in address values as %xx.
QByteArray unescape(const QByteArray &value)
{
    return QByteArray::fromPercentEncoding(value);
}

struct SocketName
{
    QByteArray path;
    bool abstract = false;
};

bool socketName(const QByteArray &address, SocketName *name)
{
    // Only the first entry of a ';' list is read. For example, in
    // "unix:path=/run/b,guid=ab;tcp:host=h" the pairs are "path=/run/b" and "guid=ab", and the
    // first path= or abstract= key wins.
    const QByteArray first = address.split(';').value(0);
    if (!first.startsWith("unix:"))
        return false;
    for (const QByteArray &pair : first.mid(5).split(',')) {
        if (pair.startsWith("path=")) {
            *name = {unescape(pair.mid(5)), false};
            return true;
        }
        if (pair.startsWith("abstract=")) {
            *name = {unescape(pair.mid(9)), true};
            return true;
        }
    }
    return false;
}

int remainingMs(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // A deadline already past gives 0, so poll only checks readiness instead of waiting.
    return int(std::max<qint64>(0, left.count()));
}

bool waitFor(int fd, short events, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        pollfd p {fd, events, 0};
        const int rc = ::poll(&p, 1, remainingMs(deadline));
        // An interrupting signal retries poll with the time still left.
        if (rc < 0 && errno == EINTR)
            continue;
        return rc > 0;
    }
}

BusState talk(int fd, const sockaddr_un &addr, socklen_t length,
    std::chrono::steady_clock::time_point deadline)
{
    // On a non-blocking socket, EINPROGRESS or EAGAIN means the connection is pending; writability
    // marks its end, and SO_ERROR tells how it went.
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&addr), length) != 0) {
        if (errno != EINPROGRESS && errno != EAGAIN)
            return BusState::Absent;
        if (!waitFor(fd, POLLOUT, deadline))
            return BusState::Silent;
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
            return BusState::Absent;
    }
    // The handshake's first line: a live daemon answers it at once, OK or REJECTED.
    const QByteArray uid = QByteArray::number(::getuid()).toHex();
    // The uid's decimal digits are hex-encoded, e.g. uid 1000 gives "31303030", after the
    // handshake's leading nul byte.
    const QByteArray hello = QByteArray(1, '\0') + "AUTH EXTERNAL " + uid + "\r\n";
    // MSG_NOSIGNAL stops a closed peer from raising SIGPIPE.
    if (::send(fd, hello.constData(), size_t(hello.size()), MSG_NOSIGNAL) != hello.size())
        return BusState::Absent;
    if (!waitFor(fd, POLLIN, deadline))
        return BusState::Silent;
    char reply[64];
    // Any byte counts as an answer; 0 means the peer closed.
    return ::recv(fd, reply, sizeof reply, 0) > 0 ? BusState::Answers : BusState::Absent;
}

} // namespace

BusState probeBus(const QByteArray &address, std::chrono::milliseconds patience)
{
    SocketName name;
    // An address that is not probed counts as Answers, so the caller leaves it alone.
    if (!socketName(address, &name))
        return BusState::Answers;
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    // An abstract name starts after a nul at sun_path[0] and counts no terminator. A path counts
    // its zeroed terminator, e.g. "/run/u/bus" gives offsetof + 11.
    const qsizetype offset = name.abstract ? 1 : 0;
    if (name.path.isEmpty() || name.path.size() + offset >= qsizetype(sizeof addr.sun_path))
        return BusState::Answers;
    std::memcpy(addr.sun_path + offset, name.path.constData(), size_t(name.path.size()));
    const auto length = socklen_t(
        offsetof(sockaddr_un, sun_path) + offset + name.path.size() + (name.abstract ? 0 : 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return BusState::Answers;
    const BusState state = talk(fd, addr, length, std::chrono::steady_clock::now() + patience);
    ::close(fd);
    return state;
}

QString avoidSilentSessionBus(std::chrono::milliseconds patience)
{
    QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty() && !qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        address = "unix:path=" + qgetenv("XDG_RUNTIME_DIR") + "/bus";
    if (probeBus(address, patience) != BusState::Silent)
        return QString();
    // An address of no known kind: every connection fails at once.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    return QStringLiteral("the session bus at %1 does not answer; going on without it")
        .arg(QString::fromLocal8Bit(address));
}

// A session bus whose daemon is stopped accepts connections and never speaks;
// the board must tell that from a live bus without waiting on it.
#include "platform/sessionbus.h"

#include "common/testutil.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr std::chrono::milliseconds kPatience(300);

// A listening socket that the test answers on, or not at all.
class FakeBus
{
public:
    FakeBus(const QByteArray &name, bool abstract)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr = {};
        addr.sun_family = AF_UNIX;
        const size_t offset = abstract ? 1 : 0;
        std::memcpy(addr.sun_path + offset, name.constData(), size_t(name.size()));
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + name.size());
        m_ok = ::bind(m_fd, reinterpret_cast<sockaddr *>(&addr), length) == 0
            && ::listen(m_fd, 4) == 0;
    }
    ~FakeBus()
    {
        if (m_answerer.joinable())
            m_answerer.join();
        ::close(m_fd);
    }
    bool ok() const { return m_ok; }
    // Answers the first client's handshake as a live daemon does.
    void answerOnce()
    {
        m_answerer = std::thread([fd = m_fd] {
            const int client = ::accept(fd, nullptr, nullptr);
            char line[128];
            if (client >= 0 && ::recv(client, line, sizeof line, 0) > 0)
                ::send(client, "REJECTED EXTERNAL\r\n", 19, MSG_NOSIGNAL);
            ::close(client);
        });
    }

private:
    int m_fd = -1;
    bool m_ok = false;
    std::thread m_answerer;
};

TEST(SessionBus, TellsASilentBusFromALiveOrAbsentOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray path = QFile::encodeName(dir.filePath("bus"));

    FakeBus silent(path, false);
    ASSERT_TRUE(silent.ok());
    EXPECT_EQ(probeBus("unix:path=" + path, kPatience), BusState::Silent);
    EXPECT_EQ(probeBus("unix:path=" + path + ",guid=0123;tcp:host=x,port=1", kPatience),
        BusState::Silent);

    const QByteArray abstractName = "orvane-test-bus-" + QByteArray::number(::getpid());
    FakeBus silentAbstract(abstractName, true);
    ASSERT_TRUE(silentAbstract.ok());
    EXPECT_EQ(probeBus("unix:abstract=" + abstractName, kPatience), BusState::Silent);

    const QByteArray livePath = QFile::encodeName(dir.filePath("live bus"));
    FakeBus live(livePath, false);
    ASSERT_TRUE(live.ok());
    live.answerOnce();
    EXPECT_EQ(
        probeBus("unix:path=" + livePath.toPercentEncoding("/"), kPatience), BusState::Answers);

    EXPECT_EQ(probeBus("unix:path=" + path + "-none", kPatience), BusState::Absent);
    for (const QByteArray &other : {QByteArray(), QByteArray("tcp:host=127.0.0.1,port=1"),
             QByteArray("unix:tmpdir=/tmp"), QByteArray("nonsense")})
        EXPECT_EQ(probeBus(other, kPatience), BusState::Answers) << other.constData();
}

TEST(SessionBus, SilentSessionBusIsTakenAwayFromTheProcess)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray path = QFile::encodeName(dir.filePath("bus"));
    FakeBus silent(path, false);
    ASSERT_TRUE(silent.ok());
    {
        const testutil::ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + path);
        EXPECT_FALSE(avoidSilentSessionBus(kPatience).isEmpty());
        EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), QByteArray("disabled:"));
    }
    {
        // Unset: the bus libdbus would take, in the runtime folder.
        const testutil::ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
        const testutil::ScopedEnv runtime("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
        EXPECT_FALSE(avoidSilentSessionBus(kPatience).isEmpty());
    }
    const testutil::ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + path + "-none");
    EXPECT_TRUE(avoidSilentSessionBus(kPatience).isEmpty());
    EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=" + path + "-none");
}

} // namespace

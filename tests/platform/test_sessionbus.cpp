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

// How long probeBus and avoidSilentSessionBus wait to hear from a bus; the silent fakes never
// answer within it.
constexpr std::chrono::milliseconds kPatience(300);

// A listening socket that the test answers on, or not at all.
class FakeBus
{
public:
    // Binds a Unix stream socket at a path or, with abstract set, in the abstract namespace, whose
    // address begins with a zero byte. The zero-filled address supplies that byte, the name is
    // copied after it, and the length counts it with no trailing zero. ok() holds only if both
    // bind and listen succeeded.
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
    // Joins the answering thread before closing the socket it accepts on.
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
        // accept blocks until a client connects; the thread waits for the client's first bytes,
        // replies with a D-Bus authentication REJECTED line (19 bytes, without the terminating
        // zero), then closes. MSG_NOSIGNAL keeps a client that already hung up from raising
        // SIGPIPE.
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

// A bus that never speaks, in a folder of the test's own.
class SessionBus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_silent.ok());
    }
    QByteArray pathOf(const char *name) const { return QFile::encodeName(m_dir.filePath(name)); }

    QTemporaryDir m_dir;
    // Declared after m_dir, and members are built in declaration order, so the folder exists
    // before this path is formed and the silent socket is bound in it.
    const QByteArray m_path = pathOf("bus");
    FakeBus m_silent {m_path, false};
};

TEST_F(SessionBus, TellsASilentBusFromALiveOrAbsentOne)
{
    const QByteArray abstractName = "orvane-test-bus-" + QByteArray::number(::getpid());
    FakeBus silentAbstract(abstractName, true);
    ASSERT_TRUE(silentAbstract.ok());
    const QByteArray livePath = pathOf("live bus");
    FakeBus live(livePath, false);
    ASSERT_TRUE(live.ok());
    live.answerOnce();

    // Sockets that accept and never answer are Silent, a list whose first entry is such a socket
    // is Silent too, a bound live socket Answers, and a unix path with no socket is Absent.
    // Anything that is not a unix path or abstract name comes back as Answers. The live path holds
    // a space and is percent-encoded except for "/", so the address must be decoded before
    // connecting.
    const struct
    {
        QByteArray address;
        BusState state;
    } cases[] = {
        {"unix:path=" + m_path, BusState::Silent},
        {"unix:path=" + m_path + ",guid=0123;tcp:host=x,port=1", BusState::Silent},
        {"unix:abstract=" + abstractName, BusState::Silent},
        {"unix:path=" + livePath.toPercentEncoding("/"), BusState::Answers},
        {"unix:path=" + m_path + "-none", BusState::Absent},
        {QByteArray(), BusState::Answers},
        {"tcp:host=127.0.0.1,port=1", BusState::Answers},
        {"unix:tmpdir=/tmp", BusState::Answers},
        {"nonsense", BusState::Answers},
    };
    for (const auto &c : cases)
        EXPECT_EQ(probeBus(c.address, kPatience), c.state) << c.address.constData();
}

TEST_F(SessionBus, SilentSessionBusIsTakenAwayFromTheProcess)
{
    {
        // With a silent bus in the variable, a non-empty text comes back and the variable is
        // replaced with "disabled:".
        const testutil::ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + m_path);
        EXPECT_FALSE(avoidSilentSessionBus(kPatience).isEmpty());
        EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), QByteArray("disabled:"));
    }
    {
        // Unset: the bus libdbus would take, in the runtime folder.
        const testutil::ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
        // With the variable unset, the bus probed is the one in XDG_RUNTIME_DIR, which here is the
        // test folder holding the silent socket named bus.
        const testutil::ScopedEnv runtime("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path()));
        EXPECT_FALSE(avoidSilentSessionBus(kPatience).isEmpty());
    }
    // An address with no socket behind it is left in place and nothing is returned. ScopedEnv
    // restores each variable when its scope ends.
    const testutil::ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + m_path + "-none");
    EXPECT_TRUE(avoidSilentSessionBus(kPatience).isEmpty());
    EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=" + m_path + "-none");
}

} // namespace

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

// Points HOME and every XDG folder at a fresh folder, so no test reads or
// writes the real user's settings or sees what the machine installed in
// /etc/xdg or /usr/share, and no test sees what an earlier one left.
void useFreshHome(const QString &root)
{
    const auto set = [&](const char *name, const char *sub) {
        const QString path = root + QLatin1String(sub);
        QDir().mkpath(path);
        qputenv(name, QFile::encodeName(path));
    };
    set("HOME", "/home");
    set("XDG_CONFIG_HOME", "/home/.config");
    set("XDG_DATA_HOME", "/home/.local/share");
    set("XDG_CACHE_HOME", "/home/.cache");
    set("XDG_STATE_HOME", "/home/.local/state");
    set("XDG_CONFIG_DIRS", "/etc/xdg");
    set("XDG_DATA_DIRS", "/usr/share");
    set("XDG_RUNTIME_DIR", "/run");
    QFile::setPermissions(
        root + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

class FreshHomePerTest : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override
    {
        m_dir = std::make_unique<QTemporaryDir>();
        useFreshHome(m_dir->path());
    }
    void OnTestEnd(const ::testing::TestInfo &) override { m_dir.reset(); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

} // namespace

// gtest_discover_tests runs the binary at build time, outside ctest's
// environment, so the offscreen platform is chosen here as well.
int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The application starts in a home of its own as well: the font cache
    // and the platform read theirs once, at start.
    QTemporaryDir startHome;
    useFreshHome(startHome.path());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshHomePerTest);
    return RUN_ALL_TESTS();
}

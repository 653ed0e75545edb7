// The XDG folder rules: which variables count, and their fall-backs.
#include "platform/configlocation.h"
#include "platform/displaycheck.h"

#include "common/testutil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// HOME is pinned so the fall-back is known. A trailing slash is trimmed. Unset, empty and relative
// values all give $HOME/.config.
TEST(ConfigLocation, UserFolderFollowsXdgConfigHomeOrHome)
{
    const testutil::ScopedEnv home("HOME", QByteArray("/home/pat"));
    const struct
    {
        std::optional<QByteArray> value;
        const char *expected = nullptr;
    } cases[] = {
        {QByteArray("/srv/conf"), "/srv/conf"}, {QByteArray("/srv/conf/"), "/srv/conf"},
        {std::nullopt, "/home/pat/.config"}, {QByteArray(""), "/home/pat/.config"},
        {QByteArray("relative/conf"), "/home/pat/.config"}, // relative: ignored
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.value_or("(unset)").constData());
        const testutil::ScopedEnv env("XDG_CONFIG_HOME", c.value);
        EXPECT_EQ(userConfigFolder(), QString::fromLatin1(c.expected));
    }
}

// XDG_CONFIG_DIRS is split on ":" and keeps its order. Empty and relative entries are dropped and
// trailing slashes trimmed. If nothing usable is left, the result is /etc/xdg alone.
TEST(ConfigLocation, SystemFoldersInOrderOrEtcXdg)
{
    const struct
    {
        std::optional<QByteArray> value;
        QStringList expected;
    } cases[] = {
        {QByteArray("/a:/b/"), {"/a", "/b"}},
        {QByteArray("/a::rel:/c"), {"/a", "/c"}},
        {std::nullopt, {"/etc/xdg"}},
        {QByteArray(""), {"/etc/xdg"}},
        {QByteArray("rel"), {"/etc/xdg"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.value_or("(unset)").constData());
        const testutil::ScopedEnv env("XDG_CONFIG_DIRS", c.value);
        EXPECT_EQ(systemConfigFolders(), c.expected);
    }
}

// XDG_DATA_DIRS is set to two empty scratch folders. The manual is found only as a regular file
// under orvane/manual. The presets folder is listed for the second data folder even though it does
// not exist yet.
TEST(ConfigLocation, ManualAndPresetsAreFoundInTheDataFolders)
{
    QTemporaryDir first, second;
    // The environment holds bytes, so the paths are passed in the local 8-bit encoding.
    const testutil::ScopedEnv env(
        "XDG_DATA_DIRS", (first.path() + u':' + second.path()).toLocal8Bit());
    EXPECT_TRUE(shippedManual().isEmpty());
    EXPECT_TRUE(shippedPresetFolders().contains(second.path() + QStringLiteral("/orvane/presets")));

    const QString page = second.path() + QStringLiteral("/orvane/manual/index.html");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(page).path()));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Once index.html exists in the second folder, that exact path is returned.
    EXPECT_EQ(shippedManual(), page);
    // A folder of that name is no manual.
    ASSERT_TRUE(QFile::remove(page));
    ASSERT_TRUE(QDir().mkpath(page));
    EXPECT_TRUE(shippedManual().isEmpty());
}

// Which display the platform plugin will look for, before it is started.
TEST(DisplayCheck, NamesWhatIsMissing)
{
    // Without a platform set, either display variable is enough. "xcb" needs DISPLAY and "wayland"
    // needs WAYLAND_DISPLAY, even when DISPLAY is set. A list such as "wayland;xcb" is satisfied
    // by DISPLAY alone. "offscreen" needs neither.
    const struct
    {
        const char *platform, *display, *wayland;
        bool missing;
    } cases[] = {
        {nullptr, nullptr, nullptr, true}, {nullptr, ":0", nullptr, false},
        {nullptr, nullptr, "wayland-0", false}, {"xcb", nullptr, "wayland-0", true},
        {"xcb", ":1", nullptr, false}, {"wayland", ":1", nullptr, true},
        {"wayland;xcb", ":1", nullptr, false}, {"wayland;xcb", nullptr, nullptr, true},
        {"offscreen", nullptr, nullptr, false}, {"", "", "", true}, // empty counts as unset
    };
    // Maps a null pointer to an empty optional so that ScopedEnv unsets the variable instead of
    // setting it to an empty string.
    const auto value = [](const char *v) {
        return v ? std::optional<QByteArray>(v) : std::optional<QByteArray>();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.platform ? c.platform : "(unset)") + " "
            + (c.display ? c.display : "-") + " " + (c.wayland ? c.wayland : "-"));
        const testutil::ScopedEnv platform("QT_QPA_PLATFORM", value(c.platform));
        const testutil::ScopedEnv display("DISPLAY", value(c.display));
        const testutil::ScopedEnv wayland("WAYLAND_DISPLAY", value(c.wayland));
        EXPECT_EQ(!missingDisplay().isEmpty(), c.missing);
    }
}

} // namespace

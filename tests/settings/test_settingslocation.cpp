// Which settings file the board uses, and how a user's first file is seeded
// from the system default.
#include "settings/settingslocation.h"

#include "common/testutil.h"
#include "settings/inifile.h"
#include "settings/lib_common.h"
#include "settings/settingsschema.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// A program folder, a home and two system folders, all in one temporary tree.
class SettingsLocationTest : public ::testing::Test
{
protected:
    // Each test starts with these five folders present and empty. The fixture's members were built
    // before this runs, so HOME, the XDG variables and the program folder already point into this
    // tree.
    void SetUp() override
    {
        // Every path the fixture builds is joined onto m_root, so a temporary folder that could
        // not be made would leave every later path meaningless; the test stops here instead.
        ASSERT_TRUE(m_root.isValid());
        for (const char *dir : {"program", "home", "etc1", "etc2", "share"})
            ASSERT_TRUE(QDir(m_root.path()).mkpath(QLatin1String(dir)));
    }

    // QTemporaryDir::filePath joins rel onto the root, so every path the tests compare is absolute
    // and lies under the temporary tree.
    QString path(const QString &rel) const { return m_root.filePath(rel); }
    // The file the tests expect while XDG_CONFIG_HOME is unset: HOME's .config folder, then
    // orvane/Orvane.ini.
    QString userFile() const { return path("home/.config/orvane/Orvane.ini"); }
    // A settings file in GBK with a Chinese title, so a copy that re-encodes shows.
    void writeIni(const QString &rel, const QByteArray &extra = {})
    {
        // Parent folders are made first, so one call can write a nested file such as
        // etc2/orvane/Orvane.ini. extra is appended after the fixed section and uses the same CRLF
        // line ends.
        QDir().mkpath(QFileInfo(path(rel)).path());
        testutil::writeAll(
            path(rel), "[SYSTEM]\r\nCaption1=\xbe\xe0\xc0\xeb\xb8\xdf\xbf\xbc\r\n" + extra);
    }

    QTemporaryDir m_root;
    // While this guard lives, appDirSeam answers with the temporary program folder, so a portable
    // copy is looked for there and nowhere else.
    const SeamGuard<QString()> m_appDir {appDirSeam(), [this] { return path("program"); }};
    testutil::ScopedEnv m_home {"HOME", path("home").toLocal8Bit()};
    // std::nullopt leaves XDG_CONFIG_HOME unset, so the user folder comes from HOME.
    // UserFolderFollowsXdgConfigHome sets the variable for itself.
    testutil::ScopedEnv m_config {"XDG_CONFIG_HOME", std::nullopt};
    // Two system folders joined with a colon, as the XDG list is written, so the tests can tell
    // which folder seeds first.
    testutil::ScopedEnv m_dirs {
        "XDG_CONFIG_DIRS", (path("etc1") + u':' + path("etc2")).toLocal8Bit()};
    // Shipped presets are looked for under this folder; SeedBringsItsPicturesAlong places a
    // picture in share/orvane/presets.
    testutil::ScopedEnv m_data {"XDG_DATA_DIRS", path("share").toLocal8Bit()};
};

// The cases run in order in one fixture. The user folder and elsewhere are checked only after the
// loop, so no case may create them.
TEST_F(SettingsLocationTest, ChoosesTheFileInOrderOfPreference)
{
    const struct
    {
        const char *name;
        std::function<void()> arrange;
        QString option;
        QString expected;
        // Whether the file's folder is to be made on the first write. A portable copy expects
        // false, because its folder already exists.
        bool makesFolder;
    } cases[] = {
        {"nothing anywhere", [] {}, {}, userFile(), true},
        {"a portable copy beside the program", [&] { writeIni("program/Orvane.ini"); }, {},
            path("program/Orvane.ini"), false},
        {"a folder named like the portable copy",
            [&] { QDir().mkpath(path("program/Orvane.ini")); }, {}, userFile(), true},
        {"--config wins over a portable copy", [&] { writeIni("program/Orvane.ini"); },
            path("elsewhere/board.ini"), path("elsewhere/board.ini"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A portable copy left by one case must not decide the next one, so the program folder is
        // removed and made again before each arrange.
        QDir(path("program")).removeRecursively();
        QDir().mkpath(path("program"));
        c.arrange();
        // An empty option stands for a run without --config.
        const SettingsLocation where = locateSettings(c.option);
        EXPECT_EQ(where.file, c.expected);
        EXPECT_EQ(where.makesFolder, c.makesFolder);
    }
    // Locating a file makes nothing. After all four cases, neither the user folder nor elsewhere
    // may exist.
    EXPECT_FALSE(QFileInfo::exists(path("home/.config/orvane"))) << "nothing made at start";
    EXPECT_FALSE(QFileInfo::exists(path("elsewhere")));
}

TEST_F(SettingsLocationTest, RelativeConfigIsTakenFromTheCurrentFolder)
{
    // The current folder belongs to the whole process, so it is saved here and put back straight
    // after the call, before the check.
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(path("home")));
    const SettingsLocation where = locateSettings(QStringLiteral("my.ini"));
    QDir::setCurrent(cwd);
    // my.ini is resolved against home, which was the current folder during the call, into an
    // absolute path.
    EXPECT_EQ(where.file, path("home/my.ini"));
}

TEST_F(SettingsLocationTest, UserFolderFollowsXdgConfigHome)
{
    // This local ScopedEnv overrides the fixture's unset variable for this test only; the user
    // folder becomes conf/orvane.
    const testutil::ScopedEnv config("XDG_CONFIG_HOME", path("conf").toLocal8Bit());
    EXPECT_EQ(locateSettings().file, path("conf/orvane/Orvane.ini"));
}

TEST_F(SettingsLocationTest, FirstRunCopiesTheFirstSystemDefault)
{
    // At first only the second system folder holds a default, so that one is copied byte for byte.
    writeIni("etc2/orvane/Orvane.ini", "Caption2=second\r\n");
    EXPECT_EQ(locateSettings().file, userFile());
    EXPECT_EQ(testutil::readAll(userFile()), testutil::readAll(path("etc2/orvane/Orvane.ini")));

    // The earlier folder of XDG_CONFIG_DIRS is preferred.
    QFile::remove(userFile());
    // Removing the user file makes the next call a first run again, now with a default in both
    // folders. The extra Caption2 line tells the two copies apart.
    writeIni("etc1/orvane/Orvane.ini", "Caption2=first\r\n");
    locateSettings();
    EXPECT_TRUE(testutil::readAll(userFile()).contains("Caption2=first"));

    // Once the user has a file, the system default no longer touches it.
    IniFile(userFile())
        .writeString(kSystemSection, QStringLiteral("Caption2"), QStringLiteral("mine"));
    // The user has edited a key, so this call must leave the file as it is and not seed it again.
    locateSettings();
    EXPECT_TRUE(testutil::readAll(userFile()).contains("Caption2=mine"));
    // Neither does a --config run or a portable copy.
    QFile::remove(userFile());
    // A --config run uses other.ini, and a portable copy uses itself, so neither makes or seeds
    // the user file.
    locateSettings(path("other.ini"));
    writeIni("program/Orvane.ini");
    locateSettings();
    EXPECT_FALSE(QFileInfo::exists(userFile()));
}

TEST_F(SettingsLocationTest, SystemDefaultThatIsNoFileIsIgnored)
{
    // etc1 holds a folder and etc2 holds a FIFO under the default's name. Neither is a regular
    // file, so neither may seed the user file.
    QDir().mkpath(path("etc1/orvane/Orvane.ini"));
    QDir().mkpath(path("etc2/orvane"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("etc2/orvane/Orvane.ini")).constData(), 0644), 0);
    EXPECT_EQ(locateSettings().file, userFile()); // returns: the FIFO was not opened
    // With no usable default, the user file is still the answer, but nothing is created.
    EXPECT_FALSE(QFileInfo::exists(userFile()));
}

// backjpg names a picture relative to the seed. The user's copy must point at a picture it can
// still find.
TEST_F(SettingsLocationTest, SeedBringsItsPicturesAlong)
{
    const QByteArray picture = "\xff\xd8 a picture \xff\xd9";
    const struct
    {
        const char *name;
        const char *backjpg; // as the seed names it
        const char *pictureAt; // where the picture lies; empty: nowhere
        bool copied;
    } cases[] = {
        {"beside the seed", "dawn.jpg", "etc1/orvane/dawn.jpg", true},
        {"in a shipped preset", "dawn.jpg", "share/orvane/presets/exam/dawn.jpg", true},
        {"in a sub-folder of the seed", "art/dawn.jpg", "etc1/orvane/art/dawn.jpg", true},
        {"nowhere", "dawn.jpg", "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rebuilds home, etc1 and share from nothing, so a picture or user file copied
        // by one case cannot satisfy the next.
        QDir(path("home")).removeRecursively();
        QDir(path("etc1")).removeRecursively();
        QDir(path("share")).removeRecursively();
        writeIni("etc1/orvane/Orvane.ini", QByteArray("backjpg=") + c.backjpg + "\r\n");
        // An empty pictureAt means no picture is written anywhere.
        if (*c.pictureAt) {
            QDir().mkpath(QFileInfo(path(c.pictureAt)).path());
            testutil::writeAll(path(c.pictureAt), picture);
        }
        locateSettings();
        const IniFile ini(userFile());
        const QString back = ini.readString(kSystemSection, QStringLiteral("backjpg"), QString());
        if (c.copied) {
            // A picture found beside the seed, in a sub-folder of it or in a shipped preset is
            // copied flat into the user folder, and the key is rewritten as that copy's absolute
            // path.
            EXPECT_EQ(back, path("home/.config/orvane/dawn.jpg"));
            EXPECT_EQ(testutil::readAll(back), picture);
        } else {
            // A picture found nowhere leaves the key exactly as the seed wrote it.
            EXPECT_EQ(back, QString::fromLatin1(c.backjpg));
        }
        // The rest of the file is the seed's, in its encoding.
        EXPECT_TRUE(
            testutil::readAll(userFile()).contains("Caption1=\xbe\xe0\xc0\xeb\xb8\xdf\xbf\xbc"));
    }
}

TEST_F(SettingsLocationTest, SeedKeepsAnAbsolutePictureAndCopiesTextures)
{
    // An absolute backjpg is kept as written. Of the other files beside the seed, the texture
    // picture lbl_1.jpg is copied and notes.txt is not.
    writeIni("etc1/orvane/Orvane.ini", "backjpg=/usr/share/pixmaps/none.png\r\n");
    testutil::writeAll(path("etc1/orvane/lbl_1.jpg"), "texture");
    testutil::writeAll(path("etc1/orvane/notes.txt"), "not ours");
    locateSettings();
    EXPECT_EQ(IniFile(userFile()).readString(kSystemSection, QStringLiteral("backjpg"), QString()),
        QStringLiteral("/usr/share/pixmaps/none.png"));
    EXPECT_EQ(testutil::readAll(path("home/.config/orvane/lbl_1.jpg")), "texture");
    EXPECT_FALSE(QFileInfo::exists(path("home/.config/orvane/notes.txt")));
}

TEST_F(SettingsLocationTest, SeedThatCannotBeWrittenLeavesNoFile)
{
    writeIni("etc1/orvane/Orvane.ini");
    // A file where the folder should be: no permission bits stop root.
    testutil::writeAll(path("home/.config"), "in the way");
    // seedSettings reports the failure with false. locateSettings still names the user file, yet
    // no partial file is left behind.
    EXPECT_FALSE(seedSettings(path("etc1/orvane/Orvane.ini"), userFile()));
    EXPECT_EQ(locateSettings().file, userFile());
    EXPECT_FALSE(QFileInfo::exists(userFile()));
}

// IniFile makes missing parent folders only after setMakesFolder(true), and only on a write.
TEST(SettingsFolder, MadeOnTheFirstWriteOnlyWhenAsked)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a/b/Orvane.ini"));
    // Without setMakesFolder, a write into the missing a/b throws and makes no folder.
    IniFile refusing(file);
    EXPECT_THROW(
        refusing.writeString(kSystemSection, QStringLiteral("Caption1"), QStringLiteral("x")),
        std::exception);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("a"))));

    IniFile making(file);
    making.setMakesFolder(true);
    // Reading from a missing file returns the given default and creates nothing.
    EXPECT_EQ(making.readString(kSystemSection, QStringLiteral("Caption1"), QStringLiteral("none")),
        QStringLiteral("none"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("a")))) << "reads make nothing";
    making.writeString(kSystemSection, QStringLiteral("Caption1"), QStringLiteral("x"));
    EXPECT_EQ(IniFile(file).readString(kSystemSection, QStringLiteral("Caption1"), QString()),
        QStringLiteral("x"));
}

// A relative path is joined to the settings file's folder without being cleaned, so .. stays.
// Backslashes in the relative part become slashes, but those in the settings path do not. Absolute
// and empty paths come back unchanged.
TEST(BesideSettings, RelativePathsNameFilesBesideTheSettingsFile)
{
    struct Case
    {
        const char *settings, *path, *expected;
    };
    const Case cases[] = {
        {"/home/a/.config/orvane/Orvane.ini", "exam.jpg", "/home/a/.config/orvane/exam.jpg"},
        {"/home/a/b/Orvane.ini", "pics/x.png", "/home/a/b/pics/x.png"},
        {"/home/a/b/Orvane.ini", "../x.png", "/home/a/b/../x.png"},
        // A backslash in the settings file's own path is part of a folder's name.
        {"/home/a\\b/Orvane.ini", "x.png", "/home/a\\b/x.png"},
        {"/home/a/b/Orvane.ini", "/srv/pics/x.png", "/srv/pics/x.png"},
        {"/home/a/b/Orvane.ini", "", ""},
        {"/home/a/b/Orvane.ini", "sub\\bg.jpg", "/home/a/b/sub/bg.jpg"}, // written on Windows
        {"/home/a/b/Orvane.ini", "..\\pics\\x.png", "/home/a/b/../pics/x.png"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(besideSettings(QString::fromUtf8(c.settings), QString::fromUtf8(c.path)),
            QString::fromUtf8(c.expected));
    }
}

// A backslash is kept when a file of exactly that name exists beside the settings file; otherwise
// it is taken as a folder separator, as with c\d.jpg.
TEST(BesideSettings, ABackslashInAnExistingNameIsKept)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString odd = dir.filePath(QStringLiteral("a\\b.jpg"));
    QFile file(odd);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString settings = dir.filePath(QStringLiteral("Orvane.ini"));
    EXPECT_EQ(besideSettings(settings, QStringLiteral("a\\b.jpg")), odd);
    EXPECT_EQ(besideSettings(settings, QStringLiteral("c\\d.jpg")),
        dir.filePath(QStringLiteral("c/d.jpg")));
}

} // namespace

// The settings file object on disk: creation, failures, outside changes,
// damaged files and the typed reads and writes.
#include "common/testutil.h"
#include "platform/apperror.h"
#include "platform/datetime.h"
#include "platform/pathcodec.h"
#include "settings/inifile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <utime.h>

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // If the temporary folder could not be made, every path after this would point nowhere, so
        // the test stops here instead of reporting misleading failures.
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("Orvane.ini");
    }
    // gtest runs this even after a failed ASSERT ends a test early, so a case that left the folder
    // at 0555 is still cleaned up.
    void TearDown() override
    {
        // Give the folder back its rights so QTemporaryDir can remove it.
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 0700);
    }
    // Each call builds a new object, so a test can check what a separate reader finds in the file
    // rather than what one object remembers.
    IniFile ini() const { return IniFile(m_path, FormatSettings::neutral()); }
    // These are the raw bytes on disk, for exact checks of layout, encoding and line ends.
    QByteArray bytes() const { return testutil::readAll(m_path); }

    QTemporaryDir m_dir;
    QString m_path;
};

// On a missing file, every typed read returns the default it was given, and neither construction
// nor reading may leave anything behind.
TEST_F(IniFileTest, ReadsAndConstructionCreateNothing)
{
    const IniFile file = ini();
    EXPECT_EQ(file.readString("SYSTEM", "Caption1", "def"), "def");
    EXPECT_EQ(file.readInteger("SYSTEM", "Width", 800), 800);
    EXPECT_TRUE(file.readBool("SYSTEM", "ShowMode", true));
    EXPECT_EQ(file.readDateTime("SYSTEM", "DateTime", 42.5), 42.5);
    EXPECT_EQ(file.path(), m_path);
    EXPECT_FALSE(QFile::exists(m_path));
    // The listing includes hidden entries, so a leftover lock or temporary file would fail the
    // test too.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList());
}

// The first write creates the file. Sections appear in the order they were first written, with
// keys in write order under them, and every line ends with CR LF.
TEST_F(IniFileTest, FirstWriteCreatesTheFileWithCrLf)
{
    IniFile file = ini();
    file.writeInteger("SYSTEM", "Width", 800);
    file.writeString("SYSTEM", "Caption1", "倒计时");
    file.writeInteger("lbl_1", "FontColor", -16777201);
    EXPECT_EQ(bytes(),
        QByteArray("[SYSTEM]\r\nWidth=800\r\nCaption1=\xB5\xB9\xBC\xC6\xCA\xB1\r\n"
                   "[lbl_1]\r\nFontColor=-16777201\r\n"));
}

TEST_F(IniFileTest, TypedValuesRoundTrip)
{
    IniFile file = ini();
    // Covers zero, both signs and both ends of the int range. The lowest value is spelled
    // -2147483647 - 1 because the literal 2147483648 does not fit an int before negation.
    const int ints[] = {0, 1, -1, 800, -20, 255, 8388736, -16777201, 2147483647, -2147483647 - 1};
    for (int v : ints) {
        file.writeInteger("SYSTEM", "color_back", v);
        // 12345 is in no case, so a read that fell back to the default would fail.
        EXPECT_EQ(file.readInteger("SYSTEM", "color_back", 12345), v);
    }
    for (bool v : {true, false}) {
        file.writeBool("SYSTEM", "ShowClock", v);
        // The default is the opposite of the stored value, so a pass proves the value was read
        // from the file.
        EXPECT_EQ(file.readBool("SYSTEM", "ShowClock", !v), v);
        // Booleans are stored as the text "1" or "0".
        EXPECT_EQ(file.readString("SYSTEM", "ShowClock", ""), v ? "1" : "0");
    }
    // The empty string, text built from UTF-8 bytes, and text holding '=', brackets or backslashes
    // must all come back unchanged, so none of it may be taken as key or section syntax.
    const QString texts[] = {"", "宋体", "yyyy年mm月dd日", QString::fromUtf8("\xF0\x9F\x8E\x89 ok"),
        "a=b", "[SYSTEM]", "C:\\pics\\back.jpg"};
    for (const QString &v : texts) {
        file.writeString("SYSTEM", "Caption2", v);
        // This read goes through a new object, so the value must come from the file, not from the
        // writer's memory.
        EXPECT_EQ(ini().readString("SYSTEM", "Caption2", "def"), v);
    }
}

// readInteger takes decimal, "$" and "0x" hex, and values with surrounding spaces or quotes;
// "true", "false", the empty string and "0.0" give the default 77. In every case readBool is false
// exactly when readInteger gives 0.
TEST_F(IniFileTest, BooleansAndIntegersFromHandWrittenText)
{
    const struct
    {
        QByteArray text;
        int asInteger; // default 77
        bool asBool; // default true
    } cases[] = {
        {"false", 77, true},
        {"true", 77, true},
        {"0", 0, false},
        {"2", 2, true},
        {"-1", -1, true},
        {"", 77, true},
        {"$FF", 255, true},
        {"0x00FF00", 65280, true},
        {"\"0\"", 0, false},
        {" 0 ", 0, false},
        {"x0", 0, false},
        {"0.0", 77, true},
    };
    for (const auto &c : cases) {
        // Each case replaces the whole file, and a new object reads it.
        testutil::writeAll(m_path, "[SYSTEM]\r\nv=" + c.text + "\r\n");
        const IniFile file = ini();
        EXPECT_EQ(file.readInteger("SYSTEM", "v", 77), c.asInteger) << c.text.constData();
        EXPECT_EQ(file.readBool("SYSTEM", "v", true), c.asBool) << c.text.constData();
        // A missing key gives the passed default even when its section has other keys.
        EXPECT_FALSE(file.readBool("SYSTEM", "missing", false));
    }
}

// Dates are written as year-month-day and hours without zero padding, with minutes and seconds in
// two digits. The time part is left out only at exact midnight: one second past midnight on
// 1899-12-30 still writes "0:00:01".
TEST_F(IniFileTest, DateTimeMidnightIsTheDateAlone)
{
    const struct
    {
        DateTime value;
        QByteArray written;
    } cases[] = {
        {*encodeDateTime(2010, 5, 1, 9, 30), "DateTime=2010-5-1 9:30:00\r\n"},
        {*encodeDateTime(2010, 5, 1), "DateTime=2010-5-1\r\n"},
        {*encodeDateTime(2026, 12, 31, 23, 59, 59), "DateTime=2026-12-31 23:59:59\r\n"},
        {*encodeDateTime(1899, 12, 30, 0, 0, 1), "DateTime=1899-12-30 0:00:01\r\n"},
    };
    for (const auto &c : cases) {
        IniFile file = ini();
        file.writeDateTime("SYSTEM", "DateTime", c.value);
        // endsWith is used because the section header comes first; each pass writes the same key,
        // so the file holds one DateTime line.
        EXPECT_TRUE(bytes().endsWith(c.written)) << bytes().constData();
        EXPECT_EQ(
            decodeDateTime(ini().readDateTime("SYSTEM", "DateTime", -1)), decodeDateTime(c.value));
    }
    // Fractions of a second are dropped on the way.
    IniFile file = ini();
    // The 750 ms do not survive: the text keeps only whole seconds, so the read gives back
    // 9:30:00.
    file.writeDateTime("SYSTEM", "DateTime", *encodeDateTime(2010, 5, 1, 9, 30, 0, 750));
    EXPECT_EQ(decodeDateTime(file.readDateTime("SYSTEM", "DateTime", -1)),
        decodeDateTime(*encodeDateTime(2010, 5, 1, 9, 30)));
}

TEST_F(IniFileTest, DateTimeThatDoesNotParseGivesTheDefault)
{
    // The empty string, a word, an out-of-range month and day, a time without a date, and a quoted
    // empty string each return the default unchanged.
    for (const QByteArray text : {"", "tomorrow", "2010-13-45", "9:30:00", "\"\""}) {
        testutil::writeAll(m_path, "[SYSTEM]\r\nDateTime=" + text + "\r\n");
        EXPECT_EQ(ini().readDateTime("SYSTEM", "DateTime", 1234.5), 1234.5) << text.constData();
    }
}

// Section and key names match regardless of case. The second write replaces the value, but the
// file keeps the spelling from the first write.
TEST_F(IniFileTest, TwoSpellingsAreOneEntry)
{
    IniFile file = ini();
    file.writeInteger("SYSTEM", "Width", 800); // the settings dialog
    file.writeInteger("System", "width", 1024); // the layout
    EXPECT_EQ(bytes(), QByteArray("[SYSTEM]\r\nWidth=1024\r\n"));
    EXPECT_EQ(file.readInteger("SYSTEM", "Width", 0), 1024);
}

// A write that can't happen: the text names the file, the file stays as it was.
struct RefusedWrite
{
    // The naming lambda uses this as the test name suffix, so it must contain only letters, digits
    // or underscores.
    const char *name;
    std::function<QString(const QString &dir)> prepare; // returns the settings path
};

class IniFileRefused : public IniFileTest, public ::testing::WithParamInterface<RefusedWrite>
{
};

// After a refused write, the error text names the path exactly as given, the bytes on disk are
// unchanged, and the object still reads the old value, not the one it failed to write.
TEST_P(IniFileRefused, ThrowsAndKeepsTheFile)
{
    const QString path = GetParam().prepare(m_dir.path());
    // Cases with no file beforehand are expected to give empty bytes here, which the last check
    // turns into the default.
    const QByteArray before = testutil::readAll(path);
    IniFile file(path, FormatSettings::neutral());
    try {
        file.writeString("SYSTEM", "Caption1", "new");
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.text(), "Unable to write to " + path);
    }
    EXPECT_EQ(testutil::readAll(path), before);
    EXPECT_EQ(file.readString("SYSTEM", "Caption1", "def"), before.isEmpty() ? "def" : "old");
}

// Each case blocks the write: a read-only file, a writable file in a folder without write right, a
// new file in such a folder, a missing parent folder, and a folder standing at the path.
INSTANTIATE_TEST_SUITE_P(Cases, IniFileRefused,
    ::testing::Values(RefusedWrite {"readOnlyFile",
                          [](const QString &dir) {
                              QString p = dir + "/Orvane.ini";
                              testutil::writeAll(p, "[SYSTEM]\r\nCaption1=old\r\n");
                              ::chmod(QFile::encodeName(p).constData(), 0444);
                              return p;
                          }},
        RefusedWrite {"folderWithoutWriteRight",
            [](const QString &dir) {
                QString p = dir + "/Orvane.ini";
                testutil::writeAll(p, "[SYSTEM]\r\nCaption1=old\r\n");
                ::chmod(QFile::encodeName(dir).constData(), 0555);
                return p;
            }},
        RefusedWrite {"newFileInFolderWithoutWriteRight",
            [](const QString &dir) {
                ::chmod(QFile::encodeName(dir).constData(), 0555);
                return dir + "/Orvane.ini";
            }},
        RefusedWrite {"missingFolder", [](const QString &dir) { return dir + "/gone/Orvane.ini"; }},
        RefusedWrite {"pathIsAFolder",
            [](const QString &dir) {
                // A folder sits at the settings path, and the write must neither replace nor enter
                // it.
                QDir(dir).mkdir("Orvane.ini");
                return dir + "/Orvane.ini";
            }}),
    [](const auto &info) { return std::string(info.param.name); });

// The path names the file it names on any Unix system: a backslash is part of
// a name, and a name in GBK bytes (a share mounted without a charset) is
// neither "fixed" nor replaced.
TEST_F(IniFileTest, PathIsUsedAsGiven)
{
    // Works on the raw bytes from encodePath so folder names can hold bytes the local encoding
    // cannot represent. decodePath turns them into the QString IniFile takes, and the last check
    // needs that round trip to return the same bytes.
    const QByteArray root = encodePath(m_dir.path());
    for (const QByteArray &folder : {QByteArray("a\\b"), QByteArray("\xB0\xE5\xBC\xB6")}) {
        SCOPED_TRACE(folder.toStdString());
        const QByteArray native = root + '/' + folder + "/Orvane.ini";
        // Made with mkdir on the raw bytes, which bypasses Qt's path handling.
        ASSERT_EQ(::mkdir((root + '/' + folder).constData(), 0700), 0);
        testutil::writeAll(decodePath(root + "/plain.ini"), "[SYSTEM]\r\nTop=1\r\n");
        // The file is written under an ordinary name and then renamed, so testutil never has to
        // handle the unusual name.
        ASSERT_EQ(::rename((root + "/plain.ini").constData(), native.constData()), 0);
        ::chmod(native.constData(), 0640);

        IniFile file(decodePath(native), FormatSettings::neutral());
        EXPECT_EQ(file.readInteger("SYSTEM", "Top", 0), 1);
        file.writeInteger("SYSTEM", "Top", 5);
        struct stat st = {};
        ASSERT_EQ(::stat(native.constData(), &st), 0);
        // The write must leave the permission bits at exactly 0640.
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(IniFile(decodePath(native)).readInteger("SYSTEM", "Top", 0), 5);
        EXPECT_EQ(encodePath(file.path()), native);
    }
    // The backslash was not taken as a separator, so no nested folder may exist.
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("a/b"))) << "no folder b inside a";
}

// A file keeps its encoding: an editor's UTF-8 file without the mark stays
// UTF-8, and GBK text that happens to be valid UTF-8 stays GBK.
TEST_F(IniFileTest, FileKeepsItsEncodingThroughAWrite)
{
    const struct
    {
        const char *name;
        QByteArray before;
        QString caption;
        QByteArray written; // 倒计时 as appended
    } cases[] = {
        {"utf8", "[SYSTEM]\r\nCaption1=\xE5\xAE\x8B\xE4\xBD\x93\r\n", "宋体",
            "\xE5\x80\x92\xE8\xAE\xA1\xE6\x97\xB6"},
        {"gbkThatIsValidUtf8", "[SYSTEM]\r\nCaption1=\xCF\xB5\xCD\xB3\r\n", "系统",
            "\xB5\xB9\xBC\xC6\xCA\xB1"},
    };
    // The appended line follows the original bytes exactly; only the encoding of the new value
    // differs between the cases.
    for (const auto &c : cases) {
        testutil::writeAll(m_path, c.before);
        IniFile file = ini();
        // The expected caption differs per case, which shows the encoding the object chose when
        // reading.
        EXPECT_EQ(file.readString("SYSTEM", "Caption1", "def"), c.caption) << c.name;
        file.writeString("SYSTEM", "Caption2", "倒计时");
        EXPECT_EQ(bytes(), c.before + "Caption2=" + c.written + "\r\n") << c.name;
        EXPECT_EQ(ini().readString("SYSTEM", "Caption2", "def"), "倒计时") << c.name;
    }
}

// A settings file reached through symbolic links: writes go to the file at
// the end of the chain, and the links stay links.
struct LinkedFile
{
    const char *name;
    std::function<void(const QDir &dir)> prepare; // makes board/Orvane.ini
    const char *target; // relative to the test folder; nullptr: the write must fail
};

class IniFileLinked : public IniFileTest, public ::testing::WithParamInterface<LinkedFile>
{
};

// A real file sits in real/, the case adds its links at board/, and the object is opened on the
// link path.
TEST_P(IniFileLinked, WritesThroughTheLink)
{
    const QDir dir(m_dir.path());
    ASSERT_TRUE(dir.mkpath("board") && dir.mkpath("real/sub"));
    testutil::writeAll(dir.filePath("real/Orvane.ini"), "[SYSTEM]\r\nCaption1=old\r\n");
    GetParam().prepare(dir);
    const QString link = dir.filePath("board/Orvane.ini");
    IniFile file(link, FormatSettings::neutral());

    // With no target, as for a link loop or a link into a missing folder, the write must throw,
    // the link must stay a link and the real file must be untouched.
    if (!GetParam().target) {
        EXPECT_THROW(file.writeString("SYSTEM", "Caption1", "new"), AppError);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(testutil::readAll(dir.filePath("real/Orvane.ini")),
            QByteArray("[SYSTEM]\r\nCaption1=old\r\n"));
        return;
    }
    // Twice: the second write must find the link again, not a local copy.
    file.writeString("SYSTEM", "Caption1", "new");
    file.writeInteger("SYSTEM", "Width", 800);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(testutil::readAll(dir.filePath(GetParam().target)),
        QByteArray("[SYSTEM]\r\nCaption1=new\r\nWidth=800\r\n"));
    EXPECT_EQ(
        IniFile(link, FormatSettings::neutral()).readString("SYSTEM", "Caption1", "def"), "new");
    // Walks the whole test folder, subfolders included, looking for any file left with ".tmp-" in
    // its path after the successful writes.
    QDirIterator it(
        dir.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        EXPECT_FALSE(it.next().contains(".tmp-"))
            << "temporary file left: " << it.filePath().toStdString();
}

// A relative target is stored as given, so it resolves against the link's own folder, not the
// working directory.
void link(const QDir &dir, const char *linkName, const QString &target)
{
    ASSERT_TRUE(QFile::link(target, dir.filePath(linkName))) << linkName;
}

// "chain" resolves mid.ini inside board/. "dangling" points to a file that does not exist yet in
// an existing folder, and the write must create it there.
INSTANTIATE_TEST_SUITE_P(Cases, IniFileLinked,
    ::testing::Values(
        LinkedFile {"absolute",
            [](const QDir &d) { link(d, "board/Orvane.ini", d.filePath("real/Orvane.ini")); },
            "real/Orvane.ini"},
        LinkedFile {"relative",
            [](const QDir &d) { link(d, "board/Orvane.ini", "../real/Orvane.ini"); },
            "real/Orvane.ini"},
        LinkedFile {"chain",
            [](const QDir &d) {
                link(d, "board/Orvane.ini", "mid.ini");
                link(d, "board/mid.ini", "../real/Orvane.ini");
            },
            "real/Orvane.ini"},
        // "linked/.." is real/, where the kernel looks, not the test folder.
        LinkedFile {"dotDotAfterLinkedFolder",
            [](const QDir &d) {
                link(d, "linked", d.filePath("real/sub"));
                link(d, "board/Orvane.ini", "../linked/../Orvane.ini");
            },
            "real/Orvane.ini"},
        LinkedFile {"dangling",
            [](const QDir &d) { link(d, "board/Orvane.ini", "../real/sub/new.ini"); },
            "real/sub/new.ini"},
        LinkedFile {"loop",
            [](const QDir &d) {
                link(d, "board/Orvane.ini", "other.ini");
                link(d, "board/other.ini", "Orvane.ini");
            },
            nullptr},
        LinkedFile {"danglingIntoMissingFolder",
            [](const QDir &d) { link(d, "board/Orvane.ini", "../gone/Orvane.ini"); }, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

// Outside changes, each made after the object has read and cached the file.
struct OutsideChange
{
    const char *name;
    std::function<void(const QString &path)> change;
    QString expected; // Caption1 afterwards
};

class IniFileOutside : public IniFileTest, public ::testing::WithParamInterface<OutsideChange>
{
};

// The object is const, so the new value must come from a read alone, with no write of its own to
// prompt a reload.
TEST_P(IniFileOutside, NextReadSeesIt)
{
    testutil::writeAll(m_path, "[SYSTEM]\r\nCaption1=aaaa\r\n");
    const IniFile file = ini();
    ASSERT_EQ(file.readString("SYSTEM", "Caption1", "def"), "aaaa");
    GetParam().change(m_path);
    EXPECT_EQ(file.readString("SYSTEM", "Caption1", "def"), GetParam().expected);
}

// Rewrites the bytes in place (same inode), as an editor saving in place does.
void rewriteInPlace(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // ReadWrite opens without truncating, so the old bytes remain until overwritten.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.write(bytes);
    // Cuts off any old tail; with "[SYSTEM]\r\n" written over a longer file, the old key line
    // would otherwise remain.
    f.resize(bytes.size());
}

// Sets the access time and the modification time to the same whole second.
void setMtime(const QString &path, time_t seconds)
{
    const utimbuf times {seconds, seconds};
    ::utime(QFile::encodeName(path).constData(), &times);
}

// The first three cases keep the size unchanged, so a size check alone would miss them. The
// "OldMtime" case leaves a modification time older than the cached read, and the rename case puts
// a new file in place.
INSTANTIATE_TEST_SUITE_P(Cases, IniFileOutside,
    ::testing::Values(
        OutsideChange {"sameSizeInPlace",
            [](const QString &p) { rewriteInPlace(p, "[SYSTEM]\r\nCaption1=bbbb\r\n"); }, "bbbb"},
        OutsideChange {"sameSizeInPlaceOldMtime",
            [](const QString &p) {
                setMtime(p, 1000000000);
                rewriteInPlace(p, "[SYSTEM]\r\nCaption1=cccc\r\n");
                setMtime(p, 1000000000);
            },
            "cccc"},
        OutsideChange {"sameSizeRename",
            [](const QString &p) {
                testutil::writeAll(p + ".new", "[SYSTEM]\r\nCaption1=dddd\r\n");
                QFile::remove(p);
                QFile::rename(p + ".new", p);
            },
            "dddd"},
        OutsideChange {"deleted", [](const QString &p) { QFile::remove(p); }, "def"},
        OutsideChange {"replacedByFolder",
            [](const QString &p) {
                QFile::remove(p);
                QDir().mkdir(p);
            },
            "def"},
        OutsideChange {
            "keyRemoved", [](const QString &p) { rewriteInPlace(p, "[SYSTEM]\r\n"); }, "def"}),
    [](const auto &info) { return std::string(info.param.name); });

// Two objects share one path: the second sees the first's write, and the first's later write keeps
// the second's key instead of writing from an old copy.
TEST_F(IniFileTest, OtherObjectSeesWritesAndWritesOnTopOfThem)
{
    IniFile first = ini();
    IniFile second = ini();
    first.writeString("SYSTEM", "Caption1", "one");
    EXPECT_EQ(second.readString("SYSTEM", "Caption1", "def"), "one");
    second.writeString("SYSTEM", "Caption2", "two");
    first.writeString("SYSTEM", "Caption1", "three");
    EXPECT_EQ(bytes(), QByteArray("[SYSTEM]\r\nCaption1=three\r\nCaption2=two\r\n"));
}

// The revision tells another process's version of the file from our own
// writes; a file gone or emptied half way through a copy is no version.
TEST_F(IniFileTest, RevisionMovesOnlyForAnotherWritersText)
{
    IniFile own = ini();
    IniFile other = ini();
    own.writeString("SYSTEM", "Caption1", "one");
    const auto start = own.revision();
    own.writeString("SYSTEM", "Caption1", "two");
    // A write by the same object does not move the revision.
    EXPECT_EQ(own.revision(), start) << "own write";

    other.writeString("SYSTEM", "Caption1", "three");
    const auto changed = own.revision();
    EXPECT_GT(changed, start) << "another writer";
    // Reading the same version again keeps the revision where it was.
    EXPECT_EQ(own.revision(), changed) << "the same version, read again";

    // An empty file, and then no file at all, leave the revision unchanged.
    testutil::writeAll(m_path, QByteArray());
    EXPECT_EQ(own.revision(), changed) << "emptied";
    QFile::remove(m_path);
    EXPECT_EQ(own.revision(), changed) << "removed";
    testutil::writeAll(m_path, "[SYSTEM]\r\nCaption1=four\r\n");
    // Real content appearing again counts as a new version, and the next read returns it.
    EXPECT_GT(own.revision(), changed) << "copied in again";
    EXPECT_EQ(own.readString("SYSTEM", "Caption1", "def"), "four");
}

// Damaged and hand-made files: reads give a value or the default, a write
// changes only the bytes it replaces.
struct DamagedFile
{
    const char *name;
    std::function<QByteArray()> content;
};

class IniFileDamaged : public IniFileTest, public ::testing::WithParamInterface<DamagedFile>
{
};

// CR LF, LF or CR as the first line of bytes ends; CR LF when no line ends.
QByteArray firstLineEnd(const QByteArray &bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            return "\n";
        if (bytes[i] == '\r')
            return i + 1 < bytes.size() && bytes[i + 1] == '\n' ? "\r\n" : "\r";
    }
    return "\r\n";
}

// Every damaged file must still yield Width 640 and Marker "old". Writing Marker must change only
// that value, with every other byte kept.
TEST_P(IniFileDamaged, ReadsAndKeepsEveryOtherByte)
{
    const QByteArray original = GetParam().content();
    testutil::writeAll(m_path, original);
    IniFile file = ini();
    EXPECT_EQ(file.readInteger("SYSTEM", "Width", -1), 640);
    EXPECT_EQ(file.readString("SYSTEM", "Marker", "def"), "old");
    // Keys that aren't there, or hold nonsense, give the defaults.
    EXPECT_EQ(file.readInteger("SYSTEM", "Caption1", -7), -7);
    EXPECT_EQ(file.readInteger("lbl_diff", "FontSize", 48), 48);
    EXPECT_EQ(file.readDateTime("SYSTEM", "Caption1", 3.0), 3.0);
    (void)file.readString("SYSTEM", "Caption1", "def");

    file.writeString("SYSTEM", "Marker", "new");
    QByteArray expected = original;
    expected.replace("Marker=old", "Marker=new");
    ASSERT_EQ(bytes(), expected);

    // Added lines end as the file's first line does.
    const QByteArray eol = firstLineEnd(original);
    file.writeString("Fresh", "k", "v");
    // When the file lacks a final line end, the write first closes the last line with the file's
    // own line end, then adds the new section.
    if (!expected.endsWith('\n') && !expected.endsWith('\r'))
        expected += eol;
    EXPECT_EQ(bytes(), expected + "[Fresh]" + eol + "k=v" + eol);
}

// Reads a stored file from the test data folder under settings/.
QByteArray fixture(const char *name)
{
    return testutil::readAll(testutil::fixture(QStringLiteral("settings/") + name));
}

QByteArray randomBytes(qsizetype size, quint32 seed)
{
    // Qt::Uninitialized skips zero-filling, since the loop sets every byte.
    QByteArray out(size, Qt::Uninitialized);
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator random(seed);
    for (char &c : out) {
        c = char(random.bounded(256));
        if (c == '[' || c == '=')
            c = '#'; // no accidental sections or keys
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Files, IniFileDamaged,
    ::testing::Values(DamagedFile {"garbage", [] { return fixture("garbage.ini"); }},
        DamagedFile {"invalidGbk", [] { return fixture("invalid_gbk.ini"); }},
        DamagedFile {"nulBytes", [] { return fixture("nul_bytes.ini"); }},
        DamagedFile {"noClosingBracket", [] { return fixture("no_bracket.ini"); }},
        DamagedFile {"lfOnly", [] { return fixture("lf_only.ini"); }},
        DamagedFile {"crOnly", [] { return fixture("cr_only.ini"); }},
        DamagedFile {"noFinalNewline", [] { return fixture("no_final_newline.ini"); }},
        DamagedFile {"handEdited", [] { return fixture("hand_edited.ini"); }},
        DamagedFile {"utf8WithMark", [] { return fixture("utf8_bom.ini"); }},
        DamagedFile {"duplicates", [] { return fixture("duplicates.ini"); }},
        DamagedFile {"longLines",
            [] {
                // Two 100000-byte lines: the long caption, and a line with no '=' between Marker
                // and Width.
                return "[SYSTEM]\r\nCaption1=" + QByteArray(100000, 'y') + "\r\nMarker=old\r\n"
                    + QByteArray(100000, '\xC4') + "\r\nWidth=640\r\n";
            }},
        DamagedFile {"tenMegabytes",
            [] {
                // 5 << 20 is 5 MiB, so two blocks make about ten megabytes with the real section
                // between them.
                return randomBytes(5 << 20, 1) + "\r\n[SYSTEM]\r\nMarker=old\r\nWidth=640\r\n"
                    + randomBytes(5 << 20, 2);
            }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

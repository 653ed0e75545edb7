// File names that are not UTF-8 survive the trip through QString.
#include "platform/pathcodec.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each case's native bytes go through decodePath and back through encodePath and must come back
// byte for byte. The decoded string must hold no U+FFFD replacement character, so bytes that are
// not valid UTF-8 are never collapsed into that one lossy symbol.
TEST(PathCodec, EveryNameComesBackAsTheSameBytes)
{
    const struct
    {
        const char *name;
        QByteArray native;
        // Empty means only the round trip is checked; it is used for byte sequences that are not
        // valid UTF-8.
        QString decoded; // empty: not checked
    } cases[] = {
        {"ascii", "/srv/boards/Orvane.ini", QStringLiteral("/srv/boards/Orvane.ini")},
        {"utf8 chinese", "/srv/\xE5\xA4\xA7\xE5\x8E\x85/a.ini", QStringLiteral("/srv/大厅/a.ini")},
        {"emoji", "/x/\xF0\x9F\x98\x80",
            QStringLiteral("/x/") + QString::fromUtf8("\xF0\x9F\x98\x80")},
        {"gbk name", "/srv/\xB4\xF3\xCC\xFC/a.ini", {}},
        {"lone continuation byte", "/a\x80z", {}},
        {"truncated sequence at the end", "/a\xE5\xA4", {}},
        {"overlong slash", "/a\xC0\xAF", {}},
        {"encoded surrogate", "/a\xED\xB2\x80", {}},
        {"every high byte",
            [] {
                // Every byte with the high bit set, 0x80 through 0xFF in order, in one name.
                QByteArray all;
                for (int b = 0x80; b <= 0xFF; ++b)
                    all += char(b);
                return all;
            }(),
            {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString decoded = decodePath(c.native);
        if (!c.decoded.isEmpty()) {
            EXPECT_EQ(decoded, c.decoded);
        }
        EXPECT_FALSE(decoded.contains(QChar(0xFFFD)));
        EXPECT_EQ(encodePath(decoded), c.native);
    }
}

// The folder path holds non-UTF-8 bytes, and makeFolders gets it decoded; stat on the native bytes
// proves the folder was made under exactly those bytes. A second call on the existing folder still
// succeeds, while a path that needs a folder under a regular file fails.
TEST(PathCodec, MakeFoldersMakesTheNamedFolders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The backslash is an ordinary name character on POSIX, so "b\c" is one folder name, not two.
    const QByteArray native = encodePath(dir.path()) + "/\xB4\xF3/b\\c";
    EXPECT_TRUE(makeFolders(decodePath(native)));
    struct stat st = {};
    ASSERT_EQ(::stat(native.constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_TRUE(makeFolders(decodePath(native))) << "existing";
    ASSERT_EQ(::close(::creat((native + "/file").constData(), 0600)), 0);
    EXPECT_FALSE(makeFolders(decodePath(native + "/file/d"))) << "a file in the way";
}

} // namespace

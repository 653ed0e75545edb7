// Parsing and rewriting settings text from memory.
#include "platform/textcodec.h"
#include "settings/inidocument.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A literal with its NUL bytes, which QByteArray(const char *) would stop at.
template<size_t N> QByteArray raw(const char (&s)[N])
{
    // N counts the literal's terminating NUL, so N - 1 keeps each byte except that one, embedded
    // NULs included.
    return QByteArray(s, N - 1);
}

// Decodes test bytes as GBK so a case can name a section or key the way the file spells it.
QString gbk(const QByteArray &bytes)
{
    return decodeText(bytes, TextEncoding::Gbk);
}

// Holds the file's bytes, the section and key to look up, and the expected value. The expected
// value is nullopt when no entry should be found.
struct ReadCase
{
    const char *name;
    QByteArray file;
    QString section, key;
    std::optional<QString> expected;
};

class DocumentRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(DocumentRead, FindsValue)
{
    const ReadCase &c = GetParam();
    // Lookups are case-blind, and the first of duplicate sections or keys wins. Keys before any
    // header belong to no section.
    EXPECT_EQ(IniDocument::parse(c.file).value(c.section, c.key), c.expected);
}

const QString S = QStringLiteral("SYSTEM");
const QString K = QStringLiteral("k");
const std::optional<QString> missing = std::nullopt;

QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A header line opens a section even with blanks inside the brackets, text after them, or no
// closing bracket at all. A line starting with a semicolon or lacking an equals sign is no entry.
// A GBK trail byte is matched as part of its character, so two keys that differ only in one trail
// byte stay separate.
INSTANTIATE_TEST_SUITE_P(Names, DocumentRead,
    ::testing::Values(ReadCase {"exact", "[SYSTEM]\r\nWidth=800\r\n", S, "Width", q("800")},
        ReadCase {"caseBlindBoth", "[system]\r\nHEIGHT=5\r\n", S, "Height", q("5")},
        ReadCase {"caseBlindLookup", "[System]\r\nwidth=5\r\n", "sYsTeM", "WIDTH", q("5")},
        ReadCase {"blanksInBrackets", "[ SYSTEM\t]\r\nk=1\r\n", S, K, q("1")},
        ReadCase {"indentedHeader", "  [SYSTEM]\r\n  k  =  1\r\n", S, K, q("1")},
        ReadCase {"textAfterBracket", "[SYSTEM]junk\r\nk=1\r\n", S, K, q("1")},
        ReadCase {"headerWithoutBracket", "[SYSTEM\r\nk=1\r\n", S, K, q("1")},
        ReadCase {"otherSection", "[A]\r\nk=1\r\n[SYSTEM]\r\nk=2\r\n", S, K, q("2")},
        ReadCase {"keyBeforeAnySection", "k=1\r\n[SYSTEM]\r\n", S, K, missing},
        ReadCase {"keyOfOtherSection", "[SYSTEM]\r\n[B]\r\nk=1\r\n", S, K, missing},
        ReadCase {"firstDuplicateKeyWins", "[SYSTEM]\r\nk=1\r\nK=2\r\n", S, K, q("1")},
        ReadCase {
            "firstDuplicateSectionWins", "[SYSTEM]\r\na=1\r\n[system]\r\nk=2\r\n", S, K, missing},
        ReadCase {"lineWithoutEquals", "[SYSTEM]\r\nk\r\n", S, K, missing},
        ReadCase {"emptyKeyIsNoEntry", "[SYSTEM]\r\n=1\r\n", S, "", missing},
        ReadCase {"missingSection", "[A]\r\nk=1\r\n", S, K, missing},
        ReadCase {"emptyFile", "", S, K, missing},
        ReadCase {"prefixIsNotTheKey", "[SYSTEM]\r\nkey=1\r\n", S, K, missing},
        ReadCase {"gbkTrailByteIsNotALetter", "[SYSTEM]\r\n\x81\x41=1\r\n\x81\x61=2\r\n", S,
            gbk("\x81\x61"), q("2")},
        // The second byte of 乚 is "]".
        ReadCase {
            "gbkSectionNameWithBracketByte", "[\x81\x5D]\r\nk=1\r\n", gbk("\x81\x5D"), K, q("1")},
        ReadCase {"semicolonLineIsNoKey", "[SYSTEM]\r\n;k=1\r\nk=2\r\n", S, K, q("2")}),
    [](const auto &info) { return std::string(info.param.name); });

// A value is everything after the first equals sign, trimmed of blanks and tabs, with one pair of
// matching quotes removed. CR, LF and CRLF each end a line. Invalid GBK decodes to a replacement
// character. In a UTF-8 file, the line-separator character reads back as a newline.
INSTANTIATE_TEST_SUITE_P(Values, DocumentRead,
    ::testing::Values(ReadCase {"afterFirstEquals", "[SYSTEM]\r\nk=a=b\r\n", S, K, q("a=b")},
        ReadCase {"blanksTrimmed", "[SYSTEM]\r\nk = \t a b \t\r\n", S, K, q("a b")},
        ReadCase {"doubleQuotes", "[SYSTEM]\r\nk=\" a \"\r\n", S, K, q(" a ")},
        ReadCase {"singleQuotes", "[SYSTEM]\r\nk='a'\r\n", S, K, q("a")},
        ReadCase {"unmatchedQuotes", "[SYSTEM]\r\nk=\"a'\r\n", S, K, q("\"a'")},
        ReadCase {"emptyValueIsPresent", "[SYSTEM]\r\nk=\r\n", S, K, q("")},
        ReadCase {"lfOnly", "[SYSTEM]\nj=0\nk=1\n", S, K, q("1")},
        ReadCase {"crOnly", "[SYSTEM]\rj=0\rk=1\r", S, K, q("1")},
        ReadCase {"mixedEnds", "[SYSTEM]\r\nj=0\rk=1\n", S, K, q("1")},
        ReadCase {"noFinalNewline", "[SYSTEM]\r\nk=1", S, K, q("1")},
        ReadCase {"gbkChinese", "[SYSTEM]\r\nk=\xCB\xCE\xCC\xE5\r\n", S, K, q("宋体")},
        ReadCase {"utf8WithMark", "\xEF\xBB\xBF[SYSTEM]\r\nk=\xE5\xAE\x8B\xE4\xBD\x93\r\n", S, K,
            q("宋体")},
        ReadCase {"utf8WithoutMark", "[SYSTEM]\r\nk=\xE5\xAE\x8B\xE4\xBD\x93\r\n", S, K, q("宋体")},
        // 系统 in GBK is also valid UTF-8 (two two-byte characters).
        ReadCase {"gbkThatIsValidUtf8", "[SYSTEM]\r\nk=\xCF\xB5\xCD\xB3\r\n", S, K, q("系统")},
        ReadCase {"gbkEuroByte", "[SYSTEM]\r\nk=\x80 5\r\n", S, K, q("€ 5")},
        ReadCase {"invalidGbk", "[SYSTEM]\r\nk=a\x81 \r\n", S, K, q("a\xEF\xBF\xBD")},
        ReadCase {"nulInValue", raw("[SYSTEM]\r\nk=a\0b\r\n"), S, K, QString("a") + QChar(0) + "b"},
        ReadCase {"lineBreakStandIns",
            "\xEF\xBB\xBF[SYSTEM]\nk=a\xE2\x80\xA8"
            "b\n",
            S, K, q("a\nb")}),
    [](const auto &info) { return std::string(info.param.name); });

// Holds the file before the write, the entry to set, and the whole file expected after it.
struct WriteCase
{
    const char *name;
    QByteArray before;
    QString section, key, value;
    QByteArray after;
};

class DocumentWrite : public ::testing::TestWithParam<WriteCase>
{
};

TEST_P(DocumentWrite, ChangesOnlyTheEntry)
{
    const WriteCase &c = GetParam();
    IniDocument doc = IniDocument::parse(c.before);
    doc.setValue(c.section, c.key, c.value);
    // The bytes must match exactly, so each untouched line keeps its bytes and its line end.
    EXPECT_EQ(doc.toBytes(), c.after);
    // The updated copy answers as a fresh parse of what it wrote does.
    const IniDocument reparsed = IniDocument::parse(doc.toBytes());
    EXPECT_EQ(doc.value(c.section, c.key), reparsed.value(c.section, c.key));
    // The value read back is the written one trimmed, since reading trims blanks around a value.
    EXPECT_EQ(reparsed.value(c.section, c.key), c.value.trimmed());
}

// A changed entry keeps its section's and key's spelling and the blanks before the value, and
// drops old quotes and trailing blanks. A new key goes after the section's last entry or unknown
// line, before trailing blank lines. A new section goes at the file's end, after a missing final
// line end is added.
INSTANTIATE_TEST_SUITE_P(Placement, DocumentWrite,
    ::testing::Values(
        WriteCase {"newFile", "", "SYSTEM", "Width", "800", "[SYSTEM]\r\nWidth=800\r\n"},
        WriteCase {"keepsSpelling", "[system]\r\nWIDTH=1\r\n", "SYSTEM", "Width", "800",
            "[system]\r\nWIDTH=800\r\n"},
        WriteCase {
            "keepsBlanksBeforeValue", "[S]\r\n  k = 1 \r\n", "S", "K", "2", "[S]\r\n  k = 2\r\n"},
        WriteCase {
            "replacesQuotedValue", "[S]\r\nk=\"old\"\r\n", "S", "k", "new", "[S]\r\nk=new\r\n"},
        WriteCase {"appendsToEndOfSection", "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n", "a", "c", "3",
            "[A]\r\na=1\r\nc=3\r\n\r\n[B]\r\nb=2\r\n"},
        WriteCase {"appendsAfterUnknownLine", "[A]\r\n;note\r\n[B]\r\n", "A", "c", "3",
            "[A]\r\n;note\r\nc=3\r\n[B]\r\n"},
        WriteCase {"appendsToEmptySection", "[A]\r\n\r\n[B]\r\n", "A", "c", "3",
            "[A]\r\nc=3\r\n\r\n[B]\r\n"},
        WriteCase {
            "newSectionAtEnd", "[A]\r\na=1\r\n", "B", "b", "2", "[A]\r\na=1\r\n[B]\r\nb=2\r\n"},
        WriteCase {"newSectionAfterMissingNewline", "[A]\r\na=1", "B", "b", "2",
            "[A]\r\na=1\r\n[B]\r\nb=2\r\n"},
        WriteCase {
            "newKeyAfterMissingNewline", "[A]\r\na=1", "A", "b", "2", "[A]\r\na=1\r\nb=2\r\n"},
        WriteCase {"lfFileKeepsItsEnds", "[A]\na=1\nb=2\n", "A", "a", "9", "[A]\na=9\nb=2\n"},
        // New lines take the file's own line end, so one save never mixes two.
        WriteCase {"lfFileNewKeyEndsInLf", "[A]\na=1\n", "A", "b", "2", "[A]\na=1\nb=2\n"},
        WriteCase {"lfFileNewSectionEndsInLf", "[A]\na=1", "B", "b", "2", "[A]\na=1\n[B]\nb=2\n"},
        WriteCase {"crOnlyFile", "[A]\ra=1\r[B]\r", "A", "c", "3", "[A]\ra=1\rc=3\r[B]\r"},
        WriteCase {"firstLineEndDecides", "[A]\na=1\r\n", "A", "b", "2", "[A]\na=1\r\nb=2\n"},
        WriteCase {"firstDuplicateReplaced", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", "3",
            "[A]\r\nk=3\r\nk=2\r\n"},
        WriteCase {"headerWithoutBracketIsTheSection", "[A\r\na=1\r\n", "A", "b", "2",
            "[A\r\na=1\r\nb=2\r\n"},
        WriteCase {
            "preambleKeyUntouched", "k=1\r\n[A]\r\n", "A", "k", "2", "k=1\r\n[A]\r\nk=2\r\n"},
        WriteCase {"unknownBytesKept", raw("\xFF\xFE;x\r\n[A]\r\ng\x81\0z\r\na=1\r\n"), "A", "a",
            "2", raw("\xFF\xFE;x\r\n[A]\r\ng\x81\0z\r\na=2\r\n")},
        WriteCase {"secondInsertShiftsNothingElse", "[A]\r\na=1\r\n[B]\r\nb=1\r\n", "A", "c", "3",
            "[A]\r\na=1\r\nc=3\r\n[B]\r\nb=1\r\n"}),
    [](const auto &info) { return std::string(info.param.name); });

// New files and GBK files get GBK bytes, and an emoji is still written, as a four-byte sequence. A
// file already in UTF-8 keeps UTF-8, with or without its mark.
INSTANTIATE_TEST_SUITE_P(Text, DocumentWrite,
    ::testing::Values(WriteCase {"chineseInGbk", "", "lbl_1", "FontName", "宋体",
                          "[lbl_1]\r\nFontName=\xCB\xCE\xCC\xE5\r\n"},
        WriteCase {"chineseInUtf8File", "\xEF\xBB\xBF[A]\r\n", "A", "t", "宋体",
            "\xEF\xBB\xBF[A]\r\nt=\xE5\xAE\x8B\xE4\xBD\x93\r\n"},
        WriteCase {"utf8FileWithoutMarkStaysUtf8", "[A]\r\nt=\xE5\xAE\x8B\r\n", "A", "u", "时",
            "[A]\r\nt=\xE5\xAE\x8B\r\nu=\xE6\x97\xB6\r\n"},
        // Without the mark, "Café" alone would read as GBK next time.
        WriteCase {"utf8FileGetsTheMarkWhenItsLastChineseGoes", "[A]\r\nt=\xE5\xAE\x8B\r\n", "A",
            "t", "Café", "\xEF\xBB\xBF[A]\r\nt=Caf\xC3\xA9\r\n"},
        WriteCase {"euroInGbk", "", "A", "t", "5 €", "[A]\r\nt=5 \x80\r\n"},
        WriteCase {"emojiKept", "", "A", "t", QString::fromUtf8("\xF0\x9F\x98\x80"),
            "[A]\r\nt=\x94\x39\xFC\x36\r\n"},
        WriteCase {"sectionNameWithBracketByte", "", "乚", "k", "1", "[\x81\x5D]\r\nk=1\r\n"},
        WriteCase {"emptyValue", "[A]\r\nt=x\r\n", "A", "t", "", "[A]\r\nt=\r\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DocumentWrite, LineBreakInValueMakesNoOtherEntry)
{
    // The original file has three CRs and three LFs.
    IniDocument doc = IniDocument::parse("[SYSTEM]\r\nCaption1=x\r\nWidth=800\r\n");
    const QString pasted = QStringLiteral("line one\r\nWidth=1\n[SYSTEM]\rHeight=2");
    doc.setValue("SYSTEM", "Caption1", pasted);
    const QByteArray bytes = doc.toBytes();
    // The counts stay at three, so the pasted CR, LF and CRLF never reach the file as line ends.
    // Width=1 and Height=2 inside the value therefore never become entries.
    EXPECT_EQ(bytes.count('\n'), 3);
    EXPECT_EQ(bytes.count('\r'), 3);
    const IniDocument reparsed = IniDocument::parse(bytes);
    // The pasted value, line breaks and all, reads back whole.
    EXPECT_EQ(reparsed.value("SYSTEM", "Caption1"), pasted);
    EXPECT_EQ(reparsed.value("SYSTEM", "Width"), QStringLiteral("800"));
    EXPECT_EQ(reparsed.value("SYSTEM", "Height"), std::nullopt);
}

TEST(DocumentWrite, LineBreakInNamesMakesNoOtherLine)
{
    IniDocument doc = IniDocument::parse("[A]\r\nWidth=800\r\n");
    // A key and a section name containing line breaks must not start lines of their own.
    doc.setValue("A", "k\r\nWidth", "1");
    doc.setValue("B\n[A]", "Height", "2");
    const QByteArray bytes = doc.toBytes();
    EXPECT_EQ(bytes.count('\n'), 5); // two lines before, three written
    const IniDocument reparsed = IniDocument::parse(bytes);
    // Width keeps 800, and no Height entry turns up in section A.
    EXPECT_EQ(reparsed.value("A", "Width"), QStringLiteral("800"));
    EXPECT_EQ(reparsed.value("A", "Height"), std::nullopt);
}

TEST(DocumentWrite, ManyWritesMatchAFreshParse)
{
    // Inserting lines moves every later line; the updated index has to
    // follow, or a later write lands on the wrong line.
    IniDocument doc = IniDocument::parse("[A]\r\na=1\r\n\r\n[B]\r\nb=1\r\n[C]\r\nc=1\r\n");
    const char *sections[] = {"A", "B", "C", "D", "b"};
    // Forty writes cycle seven keys over five section names, so later writes replace earlier ones
    // and D is created along the way. Lower-case b writes into the existing B, since names are
    // case-blind.
    for (int i = 0; i < 40; ++i) {
        const QString section = QString::fromLatin1(sections[i % 5]);
        const QString key = QStringLiteral("k%1").arg(i % 7);
        doc.setValue(section, key, QString::number(i));
    }
    const IniDocument reparsed = IniDocument::parse(doc.toBytes());
    for (const char *section : sections) {
        for (int k = 0; k < 7; ++k) {
            const QString key = QStringLiteral("k%1").arg(k);
            EXPECT_EQ(doc.value(section, key), reparsed.value(section, key))
                << section << key.toStdString();
        }
    }
    // Key k1 of B is written at i = 1 and 36 as B and at i = 29 as b. The last write, 36, wins.
    EXPECT_EQ(reparsed.value("B", "k1"), QStringLiteral("36"));
    EXPECT_EQ(reparsed.value("A", "a"), QStringLiteral("1"));
    EXPECT_EQ(reparsed.value("C", "c"), QStringLiteral("1"));
}

TEST(DocumentWrite, LongValueIsWrittenWholeAndReadCapped)
{
    IniDocument doc;
    const QString longText(5000, u'x');
    doc.setValue("A", "t", longText);
    EXPECT_TRUE(doc.toBytes().contains(longText.toLatin1()));
    // The write keeps all 5000 characters, but a read returns at most 2047.
    EXPECT_EQ(IniDocument::parse(doc.toBytes()).value("A", "t"), QString(2047, u'x'));
}

} // namespace

// Holds the file before, the entry to remove, and the whole file expected after.
struct RemoveCase
{
    const char *name;
    QByteArray before;
    QString section, key;
    QByteArray after;
};

class DocumentRemove : public ::testing::TestWithParam<RemoveCase>
{
};

TEST_P(DocumentRemove, TakesOutOnlyTheEntry)
{
    const RemoveCase &c = GetParam();
    IniDocument doc = IniDocument::parse(c.before);
    doc.removeValue(c.section, c.key);
    EXPECT_EQ(doc.toBytes(), c.after);
    // After removal, the document must read the entry as a fresh parse of the expected bytes does.
    EXPECT_EQ(doc.value(c.section, c.key), IniDocument::parse(c.after).value(c.section, c.key));
}

// Removal takes out the entry's whole line, its end included, and leaves comments, other sections
// and line ends alone. An absent section or key changes nothing. The first matching entry goes,
// whatever its spelling.
INSTANTIATE_TEST_SUITE_P(Lines, DocumentRemove,
    ::testing::Values(
        RemoveCase {"middle", "[A]\r\na=1\r\nb=2\r\nc=3\r\n", "A", "b", "[A]\r\na=1\r\nc=3\r\n"},
        RemoveCase {"caseBlind", "[a]\r\nKEY=1\r\n", "A", "key", "[a]\r\n"},
        RemoveCase {"lastLineWithoutEnd", "[A]\r\na=1\r\nb=2", "A", "b", "[A]\r\na=1\r\n"},
        RemoveCase {"missingKeyChangesNothing", "[A]\r\na=1\r\n", "A", "z", "[A]\r\na=1\r\n"},
        RemoveCase {"missingSectionChangesNothing", "[A]\r\na=1\r\n", "B", "a", "[A]\r\na=1\r\n"},
        RemoveCase {"otherSectionsKeyStays", "[A]\r\nk=1\r\n[B]\r\nk=2\r\n", "B", "k",
            "[A]\r\nk=1\r\n[B]\r\n"},
        RemoveCase {"commentsAndLfKept", ";x\n[A]\n k = 1\n;y\n", "A", "k", ";x\n[A]\n;y\n"},
        // The second entry of the name counts once the first is gone.
        RemoveCase {"duplicateComesForward", "[A]\r\nk=1\r\nK=2\r\n", "A", "k", "[A]\r\nK=2\r\n"},
        RemoveCase {"gbkKey", "[A]\r\n\xCB\xCE=1\r\nb=2\r\n", "A", "宋", "[A]\r\nb=2\r\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DocumentRemove, EntryWrittenAgainGoesBackIntoItsSection)
{
    // After removal a section keeps its header, so a later write of the same key or a new one
    // lands under that header rather than in a new section at the end.
    IniDocument doc = IniDocument::parse("[A]\r\nk=1\r\n[B]\r\nb=1\r\n");
    doc.removeValue("A", "k");
    doc.setValue("A", "k", "2");
    doc.removeValue("B", "b");
    doc.setValue("B", "c", "3");
    EXPECT_EQ(doc.toBytes(), QByteArray("[A]\r\nk=2\r\n[B]\r\nc=3\r\n"));
}

// GBK text, the value rules and integer conversion of the settings file.
#include "platform/textcodec.h"
#include "settings/inivalue.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// One row of the round-trip table. The name becomes the suffix of the generated test through the
// lambda given to INSTANTIATE_TEST_SUITE_P, so each row's name must be unique and usable as part
// of a test name.
struct CodecCase
{
    const char *name;
    QString text;
    QByteArray gbk; // what GBK (GB18030) holds for the text
};

// Empty fixture: TestWithParam only supplies GetParam, which hands each test one CodecCase row.
class CodecRoundTrip : public ::testing::TestWithParam<CodecCase>
{
};

// Each row is checked three ways. Encoding must give exactly the listed bytes, and decoding those
// bytes must give the text back. A UTF-8 encode and decode must also lose nothing, which covers
// the rows outside GBK's two-byte range as well.
TEST_P(CodecRoundTrip, EncodesToKnownBytesAndBack)
{
    const CodecCase &c = GetParam();
    // The arrays are compared as spaced hex rather than raw bytes, so a failure prints the
    // differing bytes as readable pairs.
    EXPECT_EQ(encodeText(c.text, TextEncoding::Gbk).toHex(' '), c.gbk.toHex(' '));
    EXPECT_EQ(decodeText(c.gbk, TextEncoding::Gbk), c.text);
    EXPECT_EQ(decodeText(encodeText(c.text, TextEncoding::Utf8), TextEncoding::Utf8), c.text);
}

// Each instance is named after its row, for example
// Gbk/CodecRoundTrip.EncodesToKnownBytesAndBack/euro. The nul row builds its bytes as
// QByteArray(1, '\0') because a literal "\0" would stop at the terminator and give an empty array.
INSTANTIATE_TEST_SUITE_P(Gbk, CodecRoundTrip,
    ::testing::Values(CodecCase {"ascii", QStringLiteral("Width=800"), QByteArray("Width=800")},
        CodecCase {"chinese", QStringLiteral("你好"), QByteArray("\xC4\xE3\xBA\xC3")},
        CodecCase {"face", QStringLiteral("宋体"), QByteArray("\xCB\xCE\xCC\xE5")},
        CodecCase {
            "dateFormat", QStringLiteral("yyyy年mm月"), QByteArray("yyyy\xC4\xEAmm\xD4\xC2")},
        CodecCase {"euro", QStringLiteral("€"), QByteArray("\x80")},
        CodecCase {"euroAmongChinese", QStringLiteral("你€好"), QByteArray("\xC4\xE3\x80\xBA\xC3")},
        // Outside GBK: kept through four-byte sequences instead of "?".
        CodecCase {"emoji", QString::fromUtf8("\xF0\x9F\x98\x80"), QByteArray("\x94\x39\xFC\x36")},
        CodecCase {"halfwidthKatakana", QStringLiteral("ｶ"), QByteArray("\x84\x31\x97\x38")},
        CodecCase {"lineSeparator", QString(QChar(0x2028)), QByteArray("\x81\x36\xA6\x35")},
        CodecCase {"nul", QString(QChar(0)), QByteArray(1, '\0')}),
    [](const auto &info) { return std::string(info.param.name); });

// Bad bytes never take good ones with them. Each invalid or cut-off sequence becomes one U+FFFD
// and decoding goes on right after it. For example, 81 followed by a space yields the replacement
// character and then the space itself, so the space is not swallowed as a second byte.
TEST(TextCodec, InvalidGbkBecomesReplacementCharactersWithoutLosingTheRest)
{
    // Some literals are split in two because a hex escape takes every hex digit that follows it:
    // "\x81\x20abc" would read \x20abc as one escape, since a, b and c are hex digits.
    const struct
    {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {QByteArray("\x81\x20"
                    "abc"),
            QStringLiteral("\uFFFD abc")},
        {QByteArray("\xFF"), QStringLiteral("\uFFFD")},
        {QByteArray("a\x81"), QStringLiteral("a\uFFFD")}, // cut off at the end
        // A lone 0x80 is the euro sign; as a second byte it is part of a
        // character (81 80 is 亐), and A2 E3 reads as the euro sign too.
        {QByteArray("\x80"
                    "b\x80\x80"),
            QStringLiteral("€b€€")},
        {QByteArray("\x81\x80\xA2\xE3"), QStringLiteral("亐€")},
        {QByteArray("\xFF\x80"), QStringLiteral("\uFFFD€")},
        {QByteArray("\xC4\xE3\xFF\xBA\xC3"), QStringLiteral("你\uFFFD好")},
    };
    // The input is printed as hex beside each failure, so the failing row can be told apart.
    for (const auto &c : cases)
        EXPECT_EQ(decodeText(c.bytes, TextEncoding::Gbk), c.text) << c.bytes.toHex(' ').constData();
}

// Well-formed UTF-8 alone is not enough. Rows whose bytes also read as ordinary GBK text must be
// false: ASCII only, empty, only two-byte sequences, and the plane-two row. So must every
// malformed input: cut off, overlong, surrogate, beyond U+10FFFF, a stray continuation byte or an
// invalid lead byte.
TEST(TextCodec, LooksLikeUtf8)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool utf8;
    } cases[] = {
        {"chinese", "k=\xE5\xAE\x8B\xE4\xBD\x93", true},
        {"emoji", "k=\xF0\x9F\x98\x80", true},
        {"chineseAndLatin", "k=Caf\xC3\xA9 \xE5\xAE\x8B", true},
        {"ascii", "[SYSTEM]\r\nk=1", false},
        {"empty", "", false},
        {"onlyTwoByteCharacters", "k=Caf\xC3\xA9", false}, // GBK 时 is CA B1
        {"planeTwo", "k=\xF0\xA1\xB0\xA1", false}, // two rare GBK characters
        {"gbk", "k=\xCB\xCE\xCC\xE5", false},
        {"cutOffAtTheEnd", "k=\xE5\xAE\x8B\xE4\xBD", false},
        {"overlong", "k=\xE5\xAE\x8B\xE0\x80\xAF", false},
        {"surrogate", "k=\xE5\xAE\x8B\xED\xA0\x80", false},
        {"beyondUnicode", "k=\xE5\xAE\x8B\xF4\x90\x80\x80", false},
        {"loneContinuation", "k=\xE5\xAE\x8B\x80", false},
        {"invalidLead", "k=\xE5\xAE\x8B\xFF", false},
    };
    // The row name is streamed with each failure because several rows share the same prefix bytes.
    for (const auto &c : cases)
        EXPECT_EQ(looksLikeUtf8(c.bytes), c.utf8) << c.name;
}

// The program's own Chinese texts, and pieces of them, as they stand in
// captions, formats, messages and face names.
const char *const kProgramTexts[] = {"2010年", "?subject=关于", "Ctrl+F11：减小字号",
    "Ctrl+F12：增大字号", "Ctrl+←：左移", "Ctrl+↑：上移", "Ctrl+→：右移", "Ctrl+↓：下移",
    "Orvane工作室", "Orvane计时牌", "Orvane计时牌 Ver 0.34", "d天", "d天hh时nn分",
    "d天hh时nn分ss秒", "d天h时n分", "d天h时n分s秒", "hh时nn分", "hh时nn分ss秒", "h时n分",
    "h时n分s秒", "mm月dd日", "m月d日", "yyyy年mm月dd日", "yyyy年m月d日", "×", "←：左移", "↑：上移",
    "→：右移", "↓：下移", "−", "≠", "≤", "上", "上:", "中心", "中心外缘", "允许调整", "全屏", "关",
    "关 闭", "关于", "关闭", "分", "分针", "单击选中后：", "双击清除所有",
    "双击窗体选中时钟进行调整", "取", "取 消", "图片", "图片不存在则显示纯色", "大\u3000小", "天",
    "字体", "宋体", "定", "宽", "宽:", "居中", "工作室", "左", "左:", "帮助", "帮助文件不存在！",
    "年", "年月日", "提示", "文字", "日", "时", "时分秒", "时差", "时针", "星期", "星期一",
    "星期三", "星期二", "星期五", "星期六", "星期四", "星期日",
    "星期日,星期一,星期二,星期三,星期四,星期五,星期六", "显示", "显示模式", "最小化", "月", "标记",
    "标题", "标题1", "标题2", "楷体", "楷体_GB2312", "模拟钟", "消", "目标时间", "确", "确 定",
    "秒", "秒针", "系统", "纯色", "背景", "自定义", "计时牌", "设置", "设置顶端标题的字体",
    "请选择背景文件", "闭", "高", "高:", "：减小字号", "：增大字号"};

// Every program text must be told apart in both directions. Its GBK bytes must not pass as UTF-8
// and must decode back to the text, while its UTF-8 bytes must pass. For example, 宋体 in GBK is the
// byte run from the face row above, which looksLikeUtf8 has to reject.
TEST(TextCodec, ProgramTextsAreToldApartInBothEncodings)
{
    for (const char *utf8 : kProgramTexts) {
        // This treats the narrow literals in kProgramTexts as UTF-8 bytes, so the source has to be
        // compiled with a UTF-8 execution character set.
        const QString text = QString::fromUtf8(utf8);
        const QByteArray gbk = encodeText(text, TextEncoding::Gbk);
        EXPECT_FALSE(looksLikeUtf8(gbk)) << utf8;
        EXPECT_EQ(decodeText(gbk, TextEncoding::Gbk), text) << utf8;
        // In UTF-8 all but "×" (two bytes, read as GBK) hold a character of
        // three bytes.
        EXPECT_EQ(looksLikeUtf8(QByteArray(utf8)), text != u"×") << utf8;
    }
}

// wholeCharPrefix gives the longest length, no more than max, that ends on a character boundary.
// For "a" plus a two-byte GBK character, max 2 would split the character, so the result is 1,
// while max 3 fits it and gives 3. A four-byte sequence with max 4 also falls back to 1. Invalid
// bytes count as one character each, and an empty input gives 0 even when max is 5.
TEST(TextCodec, PrefixNeverCutsACharacter)
{
    const struct
    {
        QByteArray bytes;
        qsizetype max;
        TextEncoding encoding;
        qsizetype expected;
    } cases[] = {
        {"abc", 2, TextEncoding::Gbk, 2},
        {"a\xC4\xE3", 2, TextEncoding::Gbk, 1},
        {"a\xC4\xE3", 3, TextEncoding::Gbk, 3},
        {"a\x94\x39\xFC\x36", 4, TextEncoding::Gbk, 1},
        {"a\x94\x39\xFC\x36", 5, TextEncoding::Gbk, 5},
        {"a\xFF\xFF", 2, TextEncoding::Gbk, 2}, // invalid bytes count one by one
        {"a\xE4\xBD\xA0", 3, TextEncoding::Utf8, 1}, // 你 in UTF-8
        {"a\xE4\xBD\xA0", 4, TextEncoding::Utf8, 4},
        {"", 5, TextEncoding::Gbk, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wholeCharPrefix(c.bytes, c.max, c.encoding), c.expected)
            << c.bytes.toHex(' ').constData() << " max " << c.max;
}

// Under GBK a byte that follows a lead byte belongs to that character, so only standalone ASCII
// letters are lowered. Folding 0x41 after 0x81 would turn two different characters into one, which
// the inequality check catches. In UTF-8 every byte of a multi-byte sequence is at least 0x80, so
// plain ASCII folding is enough there.
TEST(TextCodec, CaseFoldLeavesGbkTrailBytesAlone)
{
    // 0x81 0x41 and 0x81 0x61 are two different characters whose second
    // bytes look like "A" and "a".
    EXPECT_EQ(foldAsciiCase("Width\x81\x41", TextEncoding::Gbk), QByteArray("width\x81\x41"));
    EXPECT_NE(
        foldAsciiCase("\x81\x41", TextEncoding::Gbk), foldAsciiCase("\x81\x61", TextEncoding::Gbk));
    EXPECT_EQ(foldAsciiCase("SYSTEM", TextEncoding::Utf8), QByteArray("system"));
}

// A nullopt value means the text must be rejected rather than read as some number.
struct IntegerCase
{
    const char *text;
    std::optional<int> value;
};

class IntegerText : public ::testing::TestWithParam<IntegerCase>
{
};

TEST_P(IntegerText, Parses)
{
    EXPECT_EQ(parseIniInteger(QString::fromLatin1(GetParam().text)), GetParam().value)
        << "text: " << GetParam().text;
}

// Accepted forms are an optional sign, then decimal digits with any number of leading zeros, or
// hex behind $, 0x, 0X, x or X. Eight hex digits wrap into int bits: $FFFFFFFF is -1, and
// $FF00000F is 4278190095 - 4294967296 = -16777201. The sign applies after the hex value, so -$FF
// is -255.
INSTANTIATE_TEST_SUITE_P(Values, IntegerText,
    ::testing::Values(IntegerCase {"800", 800}, IntegerCase {"-20", -20}, IntegerCase {"+5", 5},
        IntegerCase {"0", 0}, IntegerCase {"-0", 0}, IntegerCase {"007", 7},
        IntegerCase {"00000000000000000000000001", 1}, IntegerCase {"2147483647", 2147483647},
        IntegerCase {"-2147483648", std::numeric_limits<int>::min()}, IntegerCase {"$FF", 255},
        IntegerCase {"$ff", 255}, IntegerCase {"0x00FF00", 65280}, IntegerCase {"0X1f", 31},
        IntegerCase {"x1F", 31}, IntegerCase {"X10", 16}, IntegerCase {"$FF00000F", -16777201},
        IntegerCase {"$FFFFFFFF", -1}, IntegerCase {"-$FF", -255}, IntegerCase {"+0x10", 16},
        IntegerCase {"-16777201", -16777201}, IntegerCase {"$0000000F", 15}));

// Rejected inputs include decimals outside int (2147483648, -2147483649), hex needing more than 32
// bits, a sign or prefix with no digits, doubled signs or prefixes, and any blank including a
// leading one. Trailing junk, a fraction and a sign after the hex prefix are rejected too.
INSTANTIATE_TEST_SUITE_P(NoNumber, IntegerText,
    ::testing::Values(IntegerCase {"", std::nullopt}, IntegerCase {"true", std::nullopt},
        IntegerCase {"false", std::nullopt}, IntegerCase {"2147483648", std::nullopt},
        IntegerCase {"-2147483649", std::nullopt},
        IntegerCase {"99999999999999999999", std::nullopt},
        IntegerCase {"$100000000", std::nullopt}, IntegerCase {"$", std::nullopt},
        IntegerCase {"0x", std::nullopt}, IntegerCase {"x", std::nullopt},
        IntegerCase {"+", std::nullopt}, IntegerCase {"-", std::nullopt},
        IntegerCase {"+-1", std::nullopt}, IntegerCase {"12a", std::nullopt},
        IntegerCase {"1 2", std::nullopt}, IntegerCase {" 5", std::nullopt},
        IntegerCase {"$FG", std::nullopt}, IntegerCase {"1.5", std::nullopt},
        IntegerCase {"0x-1", std::nullopt}, IntegerCase {"$$1", std::nullopt}));

// Blanks and tabs are trimmed from both ends first, then one pair of matching quotes is dropped.
// So " \" a \" " keeps its inner blanks, a mismatched pair or a lone quote stays, and three double
// quotes leave one. The 2047-byte cap comes last: a quoted run of 3000 'a' still gives 2047, which
// it would not if the cap came before the quotes were taken off.
TEST(IniValueText, TrimsQuotesAndCaps)
{
    const QByteArray longAscii(3000, 'a');
    // This is 2046 + 2 = 2048 bytes, one over the cap. The two-byte character would end past 2047,
    // so it is dropped whole and 2046 bytes are left.
    const QByteArray cutChinese = QByteArray(2046, 'a') + "\xC4\xE3";
    const struct
    {
        QByteArray after;
        QByteArray expected;
    } cases[] = {
        {"800", "800"},
        {"  \t800 \t", "800"},
        {"\"hi\"", "hi"},
        {"'hi'", "hi"},
        {" \" a \" ", " a "},
        {"\"hi'", "\"hi'"},
        {"\"", "\""},
        {"\"\"", ""},
        {"\"\"\"", "\""},
        {"", ""},
        {"a = b", "a = b"},
        {longAscii, QByteArray(2047, 'a')},
        {cutChinese, QByteArray(2046, 'a')}, // the character that doesn't fit goes whole
        {"\"" + longAscii + "\"", QByteArray(2047, 'a')},
    };
    for (const auto &c : cases)
        EXPECT_EQ(iniValueText(c.after, TextEncoding::Gbk).toByteArray(), c.expected)
            << c.after.left(40).constData();
}

// After escaping, no CR or LF may remain, and unescaping must restore the value exactly. The
// values cover LF, CRLF, a lone CR, no break at all, and a null QString, which compares equal to
// the empty result.
TEST(IniValueText, LineBreakStandInsRoundTrip)
{
    const QString values[] = {QStringLiteral("a\nb"), QStringLiteral("a\r\nb"),
        QStringLiteral("\r"), QStringLiteral("plain"), QString()};
    for (const QString &v : values) {
        const QString escaped = escapeLineBreaks(v);
        EXPECT_FALSE(escaped.contains(u'\n') || escaped.contains(u'\r'));
        EXPECT_EQ(unescapeLineBreaks(escaped), v);
    }
}

} // namespace

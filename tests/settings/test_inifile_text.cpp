// GBK text, the value rules and integer conversion of the settings file.
#include "platform/textcodec.h"
#include "settings/inivalue.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct CodecCase
{
    const char *name;
    QString text;
    QByteArray gbk; // what GBK (GB18030) holds for the text
};

class CodecRoundTrip : public ::testing::TestWithParam<CodecCase>
{
};

TEST_P(CodecRoundTrip, EncodesToKnownBytesAndBack)
{
    const CodecCase &c = GetParam();
    EXPECT_EQ(encodeText(c.text, TextEncoding::Gbk).toHex(' '), c.gbk.toHex(' '));
    EXPECT_EQ(decodeText(c.gbk, TextEncoding::Gbk), c.text);
    EXPECT_EQ(decodeText(encodeText(c.text, TextEncoding::Utf8), TextEncoding::Utf8), c.text);
}

INSTANTIATE_TEST_SUITE_P(Gbk, CodecRoundTrip,
    ::testing::Values(CodecCase {"ascii", QStringLiteral("Width=800"), QByteArray("Width=800")},
        CodecCase {"chinese", QStringLiteral("你好"), QByteArray("\xC4\xE3\xBA\xC3")},
        CodecCase {"face", QStringLiteral("宋体"), QByteArray("\xCB\xCE\xCC\xE5")},
        CodecCase {
            "dateFormat", QStringLiteral("yyyy年mm月"), QByteArray("yyyy\xC4\xEAmm\xD4\xC2")},
        CodecCase {"euro", QStringLiteral("€"), QByteArray("\xA2\xE3")},
        // Outside GBK: kept through four-byte sequences instead of "?".
        CodecCase {"emoji", QString::fromUtf8("\xF0\x9F\x98\x80"), QByteArray("\x94\x39\xFC\x36")},
        CodecCase {"halfwidthKatakana", QStringLiteral("ｶ"), QByteArray("\x84\x31\x97\x38")},
        CodecCase {"lineSeparator", QString(QChar(0x2028)), QByteArray("\x81\x36\xA6\x35")},
        CodecCase {"nul", QString(QChar(0)), QByteArray(1, '\0')}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TextCodec, InvalidGbkBecomesReplacementCharactersWithoutLosingTheRest)
{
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
        {QByteArray("\x80"
                    "b"),
            QStringLiteral("\uFFFDb")},
        {QByteArray("\xC4\xE3\xFF\xBA\xC3"), QStringLiteral("你\uFFFD好")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(decodeText(c.bytes, TextEncoding::Gbk), c.text) << c.bytes.toHex(' ').constData();
}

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

TEST(TextCodec, CaseFoldLeavesGbkTrailBytesAlone)
{
    // 0x81 0x41 and 0x81 0x61 are two different characters whose second
    // bytes look like "A" and "a".
    EXPECT_EQ(foldAsciiCase("Width\x81\x41", TextEncoding::Gbk), QByteArray("width\x81\x41"));
    EXPECT_NE(
        foldAsciiCase("\x81\x41", TextEncoding::Gbk), foldAsciiCase("\x81\x61", TextEncoding::Gbk));
    EXPECT_EQ(foldAsciiCase("SYSTEM", TextEncoding::Utf8), QByteArray("system"));
}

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

INSTANTIATE_TEST_SUITE_P(Values, IntegerText,
    ::testing::Values(IntegerCase {"800", 800}, IntegerCase {"-20", -20}, IntegerCase {"+5", 5},
        IntegerCase {"0", 0}, IntegerCase {"-0", 0}, IntegerCase {"007", 7},
        IntegerCase {"00000000000000000000000001", 1}, IntegerCase {"2147483647", 2147483647},
        IntegerCase {"-2147483648", std::numeric_limits<int>::min()}, IntegerCase {"$FF", 255},
        IntegerCase {"$ff", 255}, IntegerCase {"0x00FF00", 65280}, IntegerCase {"0X1f", 31},
        IntegerCase {"x1F", 31}, IntegerCase {"X10", 16}, IntegerCase {"$FF00000F", -16777201},
        IntegerCase {"$FFFFFFFF", -1}, IntegerCase {"-$FF", -255}, IntegerCase {"+0x10", 16},
        IntegerCase {"-16777201", -16777201}, IntegerCase {"$0000000F", 15}));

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

TEST(IniValueText, TrimsQuotesAndCaps)
{
    const QByteArray longAscii(3000, 'a');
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

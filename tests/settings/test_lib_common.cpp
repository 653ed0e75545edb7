/*
 * Tests the shared helpers in settings/lib_common: PadText's trimming and padding, font-style sets
 * turned into text and parsed back, and the form of GetAppDir's folder. PadText and
 * TextToFontStyle are driven by parameter tables, and PrintTo lets gtest show a failing PadCase as
 * readable text.
 */
#include "settings/lib_common.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>

#include <string>

namespace {

struct PadCase
{
    QString text, fill;
    int width;
    bool padRight;
    QString expected;
};

// gtest finds this overload through argument-dependent lookup in the same namespace and uses it to
// print a failing row. Without it the row would be shown as a raw byte dump.
void PrintTo(const PadCase &c, std::ostream *os)
{
    *os << '"' << c.text.toStdString() << "\" \"" << c.fill.toStdString() << "\" " << c.width
        << (c.padRight ? " right" : " left");
}

class PadTextTable : public testing::TestWithParam<PadCase>
{
};

TEST_P(PadTextTable, TrimsThenPads)
{
    const PadCase &c = GetParam();
    EXPECT_EQ(PadText(c.text, c.fill, c.width, c.padRight), c.expected);
}

// Bytes below 33 are trimmed from both ends of the text, and the fill is then added whole, width
// minus the text's GBK byte length times. So "7" with "ab" at width 3 gets 2 copies, giving
// "abab7". "年" counts 2, so width 3 adds one "0". A zero or negative count, or an empty fill, adds
// nothing.
INSTANTIATE_TEST_SUITE_P(Table, PadTextTable,
    testing::Values(PadCase {"7", "0", 2, false, "07"}, PadCase {"12", "0", 2, false, "12"},
        PadCase {"123", "0", 2, false, "123"}, PadCase {" 5 ", "0", 3, true, "500"},
        PadCase {"7", "ab", 3, false, "abab7"}, PadCase {"", "0", 2, false, "00"},
        PadCase {"7", "0", 0, false, "7"}, PadCase {"7", "0", -5, false, "7"},
        PadCase {"7", "", 5, false, "7"}, PadCase {"  7  ", "0", 0, false, "7"},
        // Every byte below 33 is trimmed; 33 ("!") and above are kept.
        PadCase {"\t\r\n\x01 7\x1f", "0", 2, false, "07"}, PadCase {"!7!", "0", 2, false, "!7!"},
        PadCase {"  \t  ", "x", 2, true, "xx"},
        // Blanks inside stay; the fill is not trimmed.
        PadCase {" 1 2 ", " ", 5, false, "  1 2"},
        // A CJK character counts two bytes, as in the GBK text.
        PadCase {"年", "0", 3, false, "0年"}, PadCase {"年", "0", 2, false, "年"},
        PadCase {"5", "零", 3, false, "零零5"}));

// Bit 0 is Bold, bit 1 Italic, bit 2 Underline and bit 3 StrikeOut. The names are always listed in
// that order inside brackets, and all 16 sets must parse back to themselves.
TEST(FontStyleText, AllSixteenSetsRoundTrip)
{
    const char *expected[16] = {
        "[]",
        "[fsBold]",
        "[fsItalic]",
        "[fsBold,fsItalic]",
        "[fsUnderline]",
        "[fsBold,fsUnderline]",
        "[fsItalic,fsUnderline]",
        "[fsBold,fsItalic,fsUnderline]",
        "[fsStrikeOut]",
        "[fsBold,fsStrikeOut]",
        "[fsItalic,fsStrikeOut]",
        "[fsBold,fsItalic,fsStrikeOut]",
        "[fsUnderline,fsStrikeOut]",
        "[fsBold,fsUnderline,fsStrikeOut]",
        "[fsItalic,fsUnderline,fsStrikeOut]",
        "[fsBold,fsItalic,fsUnderline,fsStrikeOut]",
    };
    for (int bits = 0; bits < 16; ++bits) {
        const FontStyles styles = FontStyles::fromInt(bits);
        EXPECT_EQ(FontStyleToText(styles), expected[bits]) << bits;
        EXPECT_EQ(TextToFontStyle(FontStyleToText(styles)), styles) << bits;
    }
}

struct StyleCase
{
    const char *text;
    FontStyles expected;
};

class TextToFontStyleTable : public testing::TestWithParam<StyleCase>
{
};

// Each exact, case-sensitive name is looked for anywhere in the text. Brackets, commas, order,
// repeats and surrounding characters make no difference, so "[fsbold]" and "bold" give the empty
// set, while "xxfsStrikeOutyy" gives StrikeOut.
TEST_P(TextToFontStyleTable, LooksOnlyForTheExactNames)
{
    EXPECT_EQ(TextToFontStyle(QString::fromUtf8(GetParam().text)), GetParam().expected)
        << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Table, TextToFontStyleTable,
    testing::Values(StyleCase {"[fsItalic,fsBold]", FontStyle::Bold | FontStyle::Italic},
        StyleCase {"[fsbold]", {}}, StyleCase {"bold", {}}, StyleCase {"", {}},
        StyleCase {"fsUnderline", FontStyle::Underline},
        StyleCase {"[fsBold, fsBold ,fsBold]", FontStyle::Bold},
        StyleCase {"xxfsStrikeOutyy", FontStyle::StrikeOut},
        StyleCase {"[FSBOLD,fsItalic", FontStyle::Italic},
        StyleCase {"fsBoldfsItalicfsUnderlinefsStrikeOut",
            FontStyle::Bold | FontStyle::Italic | FontStyle::Underline | FontStyle::StrikeOut},
        StyleCase {"[粗体 fsUnderline]", FontStyle::Underline}));

// The folder must end in '/', must equal the application folder plus '/', and must hold the
// running executable.
TEST(GetAppDir, IsTheExecutablesFolderWithAClosingSeparator)
{
    const QString dir = GetAppDir();
    ASSERT_TRUE(dir.endsWith(u'/'));
    EXPECT_EQ(dir, QCoreApplication::applicationDirPath() + u'/');
    EXPECT_TRUE(
        QFileInfo(dir + QFileInfo(QCoreApplication::applicationFilePath()).fileName()).isFile());
    // Callers add their own separator; the doubled one names the same file.
    const QString settings = dir + QStringLiteral("/Orvane.ini");
    EXPECT_TRUE(settings.contains(QStringLiteral("//")));
}

} // namespace

/*
 * Tests how readTextEffects and writeTextEffects map TextEffects to and from an INI section named
 * lbl_diff, using a file in a temporary folder. EffectFileTest writes a raw section with CRLF line
 * ends and reads the file back as its key lines. Each parameterised read case writes one entry,
 * lets a start function set a current value, reads, and compares one field through an accessor.
 * Together the cases fix how each key folds its number into its field and when the current value
 * survives. The write tests fix the key order, check a round trip through one IniFile, and check
 * that an absent section changes nothing.
 */
#include "common/testutil.h"
#include "settings/inifile.h"
#include "widgets/texteffects.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

namespace {

// Must match the header that writeSection puts in the file, so reads and writes here all hit the
// same section.
const QString kSection = QStringLiteral("lbl_diff");

class EffectFileTest : public ::testing::Test
{
protected:
    QString iniPath() const { return m_dir.filePath(QStringLiteral("Orvane.ini")); }
    void writeSection(const QByteArray &body)
    {
        // The body follows the header directly and is expected to carry its own CRLF line ends.
        testutil::writeAll(iniPath(), "[lbl_diff]\r\n" + body);
    }
    QStringList sectionLines() const
    {
        const QString text = QString::fromLatin1(testutil::readAll(iniPath()));
        // Splitting on CRLF assumes the writer uses CRLF line ends; SkipEmptyParts drops the blank
        // line a trailing CRLF would leave.
        QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Removing the header leaves only the key lines, in file order, for comparison with an
        // expected list.
        lines.removeAll(QStringLiteral("[lbl_diff]"));
        return lines;
    }

    // Each test gets its own folder, so files never carry over between tests.
    QTemporaryDir m_dir;
};

// ---- reading: each key keeps the bits of its field, anything else is the current value

struct ReadCase
{
    const char *name;
    const char *entry; // "Key=text"; empty for a section without the key
    // Sets a current value before reading, so a "keeps current" case can tell a kept value from a
    // built one.
    std::function<void(TextEffects &)> start;
    std::function<qint64(const TextEffects &)> field;
    // qint64 holds every field's range, signed or not, so one comparison serves all the accessors.
    qint64 expected;
};

class EffectReadTest : public EffectFileTest, public ::testing::WithParamInterface<ReadCase>
{
};

qint64 alphaOf(const TextEffects &e)
{
    return e.alpha;
}
qint64 angleOf(const TextEffects &e)
{
    return e.angle;
}
qint64 offsetXOf(const TextEffects &e)
{
    return e.shadowOffsetX;
}
qint64 offsetYOf(const TextEffects &e)
{
    return e.shadowOffsetY;
}
qint64 styleOf(const TextEffects &e)
{
    return static_cast<qint64>(e.gradualStyle);
}
qint64 modeOf(const TextEffects &e)
{
    return static_cast<qint64>(e.textureMode);
}
qint64 shadowOf(const TextEffects &e)
{
    return e.shadow;
}
qint64 shadowColorOf(const TextEffects &e)
{
    return e.shadowColor;
}
// Leaves the fields at their built values.
void asBuilt(TextEffects &)
{ }

TEST_P(EffectReadTest, KeepsTheFieldsBits)
{
    const ReadCase &c = GetParam();
    // Appending CRLF makes the entry a complete line; an empty entry leaves a section with no
    // keys.
    writeSection(QByteArray(c.entry) + "\r\n");
    TextEffects effects;
    c.start(effects);
    const IniFile ini(iniPath());
    readTextEffects(ini, kSection, effects);
    EXPECT_EQ(c.field(effects), c.expected);
}

// Worked folds: Alpha=356 keeps the low 8 bits, 356 - 256 = 100; Angle=70000 gives 70000 - 65536 =
// 4464, and 65535 reads as the signed 16-bit -1; ShadowOffsetX=255 reads as the signed 8-bit -1;
// GradualStyle=261 is first cut to 261 & 0xFF = 5, while 6, 7 and -1 (cut to 255) fall outside the
// styles and become 0. The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(Widths, EffectReadTest,
    ::testing::Values(ReadCase {"alpha_in_range", "Alpha=55", asBuilt, alphaOf, 55},
        ReadCase {"alpha_low_8_bits", "Alpha=356", asBuilt, alphaOf, 100},
        ReadCase {"alpha_256_is_0", "Alpha=256", asBuilt, alphaOf, 0},
        ReadCase {"alpha_minus_1_is_255", "Alpha=-1", asBuilt, alphaOf, 255},
        ReadCase {"alpha_hex", "Alpha=$40", asBuilt, alphaOf, 64},
        ReadCase {"alpha_word_keeps_current", "Alpha=full", [](TextEffects &e) { e.alpha = 33; },
            alphaOf, 33},
        ReadCase {"alpha_empty_keeps_current", "Alpha=", [](TextEffects &e) { e.alpha = 33; },
            alphaOf, 33},
        ReadCase {"alpha_missing_keeps_current", "Blur=5", [](TextEffects &e) { e.alpha = 12; },
            alphaOf, 12},
        ReadCase {"angle_negative", "Angle=-30", asBuilt, angleOf, -30},
        ReadCase {"angle_65535_is_minus_1", "Angle=65535", asBuilt, angleOf, -1},
        ReadCase {"angle_32768_wraps", "Angle=32768", asBuilt, angleOf, -32768},
        ReadCase {"angle_low_16_bits", "Angle=70000", asBuilt, angleOf, 4464},
        ReadCase {
            "angle_missing_keeps_current", "", [](TextEffects &e) { e.angle = -45; }, angleOf, -45},
        ReadCase {"offset_255_is_minus_1", "ShadowOffsetX=255", asBuilt, offsetXOf, -1},
        ReadCase {"offset_128_is_minus_128", "ShadowOffsetX=128", asBuilt, offsetXOf, -128},
        ReadCase {"offset_300_low_bits", "ShadowOffsetY=300", asBuilt, offsetYOf, 44},
        ReadCase {"offset_negative", "ShadowOffsetY=-7", asBuilt, offsetYOf, -7},
        ReadCase {"offset_current_negative_kept", "", [](TextEffects &e) { e.shadowOffsetY = -5; },
            offsetYOf, -5},
        ReadCase {"gradual_style_5", "GradualStyle=5", asBuilt, styleOf, 5},
        ReadCase {"gradual_style_6_is_0", "GradualStyle=6",
            [](TextEffects &e) { e.gradualStyle = GradualStyle::BottomToTop; }, styleOf, 0},
        ReadCase {"gradual_style_7_is_0", "GradualStyle=7",
            [](TextEffects &e) { e.gradualStyle = GradualStyle::BottomToTop; }, styleOf, 0},
        ReadCase {"gradual_style_cut_first", "GradualStyle=261", asBuilt, styleOf, 5},
        ReadCase {"gradual_style_minus_1_is_0", "GradualStyle=-1", asBuilt, styleOf, 0},
        ReadCase {"texture_mode_3", "TextureMode=3", asBuilt, modeOf, 3},
        ReadCase {"texture_mode_4_is_0", "TextureMode=4",
            [](TextEffects &e) { e.textureMode = TextureMode::Center; }, modeOf, 0},
        ReadCase {"texture_mode_cut_first", "TextureMode=258", asBuilt, modeOf, 2},
        ReadCase {"shadow_zero_is_off", "Shadow=0", asBuilt, shadowOf, 0},
        ReadCase {
            "shadow_two_is_on", "Shadow=2", [](TextEffects &e) { e.shadow = false; }, shadowOf, 1},
        ReadCase {"shadow_word_keeps_current", "Shadow=false", asBuilt, shadowOf, 1},
        ReadCase {"shadow_colour_system_reference", "ShadowColor=-16777201", asBuilt, shadowColorOf,
            static_cast<qint32>(0xFF00000Fu)},
        ReadCase {"shadow_colour_hex", "ShadowColor=0x00FF00", asBuilt, shadowColorOf, 0xFF00}),
    [](const ::testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

// ---- writing

TEST_F(EffectFileTest, WritesTheTwentyKeysInTheirOrder)
{
    // Angle and both offsets sit at the ends of their signed ranges, so the written text shows
    // whether the sign survives.
    TextEffects e;
    e.alpha = 255;
    e.angle = -32768;
    e.shadowOffsetX = -128;
    e.shadowOffsetY = 127;
    e.shadowColor = static_cast<qint32>(0xFF00000Fu);
    e.gradual = true;
    e.gradualStyle = GradualStyle::CenterToTB;
    e.textureMode = TextureMode::Normal;
    {
        IniFile ini(iniPath());
        writeTextEffects(ini, kSection, e);
    }
    // Unset fields appear at their built values; booleans are written as 0 or 1, enums as their
    // numbers and colours as signed decimals, so 0xFF00000F appears as -16777201.
    const QStringList expected = {
        "Alpha=255",
        "Blur=0",
        "Noise=0",
        "Spray=0",
        "Angle=-32768",
        "Outline=0",
        "HorzMirror=0",
        "VertMirror=0",
        "Shadow=1",
        "ShadowAlpha=70",
        "ShadowBlur=80",
        "ShadowColor=-16777201",
        "ShadowOffsetX=-128",
        "ShadowOffsetY=127",
        "Gradual=1",
        "GradualStartColor=16777215",
        "GradualEndColor=0",
        "GradualStyle=5",
        "Texture=0",
        "TextureMode=3",
    };
    EXPECT_EQ(sectionLines(), expected);
}

TEST_F(EffectFileTest, WhatIsWrittenReadsBackIntoOtherValues)
{
    // Every field gets a value other than its built one, so any key that is not written or not
    // read makes the comparison fail.
    TextEffects written;
    written.alpha = 80;
    written.blur = 7;
    written.noise = 9;
    written.spray = 11;
    written.angle = 315;
    written.outline = true;
    written.horzMirror = true;
    written.vertMirror = true;
    written.shadow = false;
    written.shadowAlpha = 200;
    written.shadowBlur = 255;
    written.shadowColor = 0x123456;
    written.shadowOffsetX = -3;
    written.shadowOffsetY = -128;
    written.gradual = true;
    written.gradualStartColor = static_cast<qint32>(0xFF000005u);
    written.gradualEndColor = 255;
    written.gradualStyle = GradualStyle::RightToLeft;
    written.texture = true;
    written.textureMode = TextureMode::Stretched;
    IniFile ini(iniPath());
    // The read below uses the same IniFile object, so the round trip does not reopen the file.
    writeTextEffects(ini, kSection, written);

    TextEffects read; // as built: every field differs from what was written
    readTextEffects(ini, kSection, read);
    EXPECT_EQ(read, written);
}

// The file holds lbl_diff while the read asks for lbl_1.
TEST_F(EffectFileTest, AMissingSectionLeavesEverything)
{
    writeSection("Alpha=1\r\n");
    TextEffects effects;
    effects.blur = 42;
    effects.gradual = true;
    const TextEffects before = effects;
    const IniFile ini(iniPath());
    readTextEffects(ini, QStringLiteral("lbl_1"), effects);
    EXPECT_EQ(effects, before);
}

} // namespace

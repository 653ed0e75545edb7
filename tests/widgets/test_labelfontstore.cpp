/*
 * Checks WriteLabelFont and ReadLabelFont, which store a label's font and text effects under one
 * settings section and keep its texture picture as a JPEG file named after the section, next to
 * the settings file. The fixture gives each test a temporary folder for the settings file, plus a
 * second temporary folder that appDirSeam is made to return as the program's folder, so a texture
 * written to or read from the wrong place is caught. Tests seed the file with writeIni and read it
 * back through keys(). They check key order, defaults, style text, JPEG bytes kept or re-encoded,
 * and which errors stop a write or read and what was already stored or applied by then.
 */
#include "common/testutil.h"
#include "platform/apperror.h"
#include "platform/jpegcodec.h"
#include "platform/picture.h"
#include "settings/inifile.h"
#include "settings/lib_common.h"
#include "widgets/aalabel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Section name used by every test; the texture file is this name plus '.jpg'.
const QString kSection = QStringLiteral("lbl_1");

// Resolves a test data file under the 'label/' subfolder of the shared fixtures.
QString fixture(const char *name)
{
    return testutil::fixture(QStringLiteral("label/") + QLatin1String(name));
}

// The settings file lies in a temporary folder of the test's own; the
// program's folder is another one, so a texture that goes there is seen.
class LabelFontTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Asserting here stops the test before any path built from an unusable folder is used.
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_programDir.isValid());
    }

    // IniFile is constructed on this path later, so the file need not exist yet; several tests
    // check that it still doesn't.
    QString iniPath() const { return m_dir.filePath(QStringLiteral("Orvane.ini")); }
    QString texturePath() const { return m_dir.filePath(kSection + QStringLiteral(".jpg")); }
    QString iniText() const { return QString::fromLocal8Bit(testutil::readAll(iniPath())); }
    // The keys of the section, in file order.
    QStringList keys() const
    {
        // Lines are split on CRLF, as the settings file is written; lines starting with '[' are
        // section headers and are skipped, and everything before the first '=' is taken as the
        // key.
        QStringList out;
        for (const QString &line : iniText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            if (!line.startsWith(u'['))
                out << line.section(u'=', 0, 0);
        }
        return out;
    }
    // Replaces the whole file with one lbl_1 section holding body, whose lines must each end in
    // CRLF.
    void writeIni(const QByteArray &body) { testutil::writeAll(iniPath(), "[lbl_1]\r\n" + body); }
    // Copies the label's current effects and changes only the two texture fields, so other effect
    // settings stay as they were.
    static void setTexture(AALabel &label, const Picture &picture, bool enabled)
    {
        TextEffects e = label.effects();
        e.texturePicture = picture;
        e.texture = enabled;
        label.setEffects(e);
    }

    QTemporaryDir m_dir;
    QTemporaryDir m_programDir;
    // Points the program-folder seam at m_programDir; it is declared after both folders, so they
    // are constructed before it and destroyed after it.
    const SeamGuard<QString()> m_appDir {appDirSeam(), [this] { return m_programDir.path(); }};
};

// The four font keys in written order; a refused texture leaves exactly these in the file.
const QStringList kFontKeys = {"FontSize", "FontName", "FontColor", "FontStyle"};
// The effect keys in written order; the texture's picture itself goes to a separate file, not a
// key.
const QStringList kEffectKeys = {
    "Alpha",
    "Blur",
    "Noise",
    "Spray",
    "Angle",
    "Outline",
    "HorzMirror",
    "VertMirror",
    "Shadow",
    "ShadowAlpha",
    "ShadowBlur",
    "ShadowColor",
    "ShadowOffsetX",
    "ShadowOffsetY",
    "Gradual",
    "GradualStartColor",
    "GradualEndColor",
    "GradualStyle",
    "Texture",
    "TextureMode",
};

// Textures go where the settings file in use is, whatever the program's folder.
TEST_F(LabelFontTest, TexturesFollowTheSettingsFile)
{
    // Where the texture would land if it followed the program's folder; after a write nothing may
    // appear there.
    const QString inProgramFolder = m_programDir.filePath(kSection + QStringLiteral(".jpg"));
    const struct
    {
        const char *name;
        QString iniPath;
    } cases[] = {
        {"plain path", iniPath()},
        {"doubled separator", m_dir.path() + QStringLiteral("//Orvane.ini")},
    };
    // The doubled-separator case shows the texture is still placed beside the settings file when
    // the given path is not cleaned.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the texture first makes each case prove its own write.
        QFile::remove(texturePath());
        AALabel writer;
        setTexture(writer, loadPictureFile(fixture("texture.bmp")), true);
        IniFile ini(c.iniPath);
        WriteLabelFont(ini, writer, kSection);
        EXPECT_TRUE(QFileInfo(texturePath()).isFile());
        EXPECT_FALSE(QFileInfo::exists(inProgramFolder));

        // A texture in the program's folder alone is not the label's.
        ASSERT_TRUE(QFile::rename(texturePath(), inProgramFolder));
        AALabel reader;
        ReadLabelFont(ini, reader, kSection);
        EXPECT_TRUE(reader.effects().texturePicture.isEmpty());
        // Moving it back shows the same reader then loads it, so the empty result above came from
        // where the file was.
        ASSERT_TRUE(QFile::rename(inProgramFolder, texturePath()));
        ReadLabelFont(ini, reader, kSection);
        EXPECT_FALSE(reader.effects().texturePicture.isEmpty());
    }
}

TEST_F(LabelFontTest, WritesFontKeysThenEffectKeysAndKeepsSystemColour)
{
    AALabel label;
    LabelFont font;
    font.name = QStringLiteral("楷体_GB2312");
    font.size = 36;
    // As a signed 32-bit value 0xFF00000F is -16777201, the FontColor text checked below; the top
    // byte is kept, not masked off.
    font.color = static_cast<qint32>(0xFF00000Fu);
    font.style = FontStyle::Italic | FontStyle::Bold;
    label.setLabelFont(font);
    IniFile ini(iniPath());
    WriteLabelFont(ini, label, kSection);

    // All font keys come first, then every effect key, even those left at their defaults.
    EXPECT_EQ(keys(), kFontKeys + kEffectKeys);
    EXPECT_EQ(ini.readInteger(kSection, "FontSize", 0), 36);
    EXPECT_EQ(ini.readString(kSection, "FontName", ""), QStringLiteral("楷体_GB2312"));
    EXPECT_TRUE(iniText().contains(QStringLiteral("FontColor=-16777201")));
    // The flags are written as one bracketed list with Bold before Italic, whatever order they
    // were combined in.
    EXPECT_EQ(ini.readString(kSection, "FontStyle", ""), QStringLiteral("[fsBold,fsItalic]"));
    EXPECT_FALSE(QFileInfo::exists(texturePath())) << "no picture, no texture file";
}

TEST_F(LabelFontTest, FirstStartGivesDefaultFontAndKeepsEffects)
{
    AALabel label;
    LabelFont other;
    other.name = QStringLiteral("DejaVu Sans");
    other.size = 20;
    other.color = 255;
    other.style = FontStyle::Underline;
    label.setLabelFont(other);
    TextEffects effects;
    effects.gradual = true;
    effects.gradualEndColor = 255;
    effects.texturePicture = Picture::fromImage(QImage(fixture("texture.bmp")));
    label.setEffects(effects);

    IniFile ini(iniPath());
    // No settings file exists, so every key is missing.
    ReadLabelFont(ini, label, kSection);

    EXPECT_EQ(label.labelFont(), LabelFont()); // 宋体, 48, black, no style
    EXPECT_EQ(label.labelFont().name, QStringLiteral("宋体"));
    // Missing effect keys leave the effects untouched, texture picture included.
    EXPECT_EQ(label.effects(), effects);
    EXPECT_FALSE(QFileInfo::exists(iniPath())) << "reading creates no file";
}

TEST_F(LabelFontTest, SectionWithOnlyFontSize)
{
    writeIni("FontSize=72\r\n");
    AALabel label;
    label.setLabelFont({QStringLiteral("DejaVu Sans"), 12, 255, FontStyle::Bold});
    IniFile ini(iniPath());
    // Only FontSize is stored; the other font fields fall back to the defaults, not to the label's
    // earlier font.
    ReadLabelFont(ini, label, kSection);
    EXPECT_EQ(label.labelFont(), (LabelFont {QStringLiteral("宋体"), 72, 0, {}}));
}

// stored is the raw FontStyle text, read the flags it should yield, and writtenBack the text after
// writing those flags.
struct StyleCase
{
    const char *stored;
    FontStyles read;
    const char *writtenBack;
};

class LabelFontStyleTest : public LabelFontTest, public ::testing::WithParamInterface<StyleCase>
{
};

TEST_P(LabelFontStyleTest, ReadsAndWritesBack)
{
    const StyleCase &c = GetParam();
    writeIni(QByteArray("FontStyle=") + c.stored + "\r\n");
    AALabel label;
    IniFile ini(iniPath());
    ReadLabelFont(ini, label, kSection);
    EXPECT_EQ(label.labelFont().style, c.read);
    WriteLabelFont(ini, label, kSection);
    EXPECT_EQ(ini.readString(kSection, "FontStyle", "?"), QString::fromLatin1(c.writtenBack));
}

// Names are matched case-sensitively ('fsbold' gives nothing), brackets are optional, duplicates
// collapse, unknown words give no flag, and each read style is written back bracketed in a fixed
// order.
INSTANTIATE_TEST_SUITE_P(Styles, LabelFontStyleTest,
    ::testing::Values(
        StyleCase {"[fsItalic,fsBold]", FontStyle::Bold | FontStyle::Italic, "[fsBold,fsItalic]"},
        StyleCase {"[fsbold]", {}, "[]"}, StyleCase {"bold", {}, "[]"},
        StyleCase {"fsUnderline", FontStyle::Underline, "[fsUnderline]"},
        StyleCase {"[fsStrikeOut,fsStrikeOut]", FontStyle::StrikeOut, "[fsStrikeOut]"},
        StyleCase {"", {}, "[]"}));

TEST_F(LabelFontTest, JpegPictureKeepsItsBytes)
{
    // A progressive file: a re-encode by us would come out baseline.
    const QByteArray original = testutil::readAll(fixture("progressive.jpg"));
    // FF C2 is the JPEG progressive-frame marker, so its presence proves the fixture is
    // progressive.
    ASSERT_TRUE(original.contains("\xFF\xC2"));
    AALabel label;
    setTexture(label, loadPictureFile(fixture("progressive.jpg")), true);
    IniFile ini(iniPath());
    WriteLabelFont(ini, label, kSection);
    // Byte-for-byte equality shows a JPEG picture is written as it was loaded, not decoded and
    // encoded again.
    EXPECT_EQ(testutil::readAll(texturePath()), original);
}

TEST_F(LabelFontTest, BitmapBecomesBaselineJpegAtQuality90)
{
    const Picture bitmap = loadPictureFile(fixture("texture.bmp"));
    ASSERT_EQ(bitmap.kind(), Picture::Kind::Bitmap);
    AALabel label;
    setTexture(label, bitmap, true);
    // An earlier file with other bytes must be replaced entirely.
    testutil::writeAll(texturePath(), "an older texture that is replaced");
    IniFile ini(iniPath());
    WriteLabelFont(ini, label, kSection);

    const QByteArray written = testutil::readAll(texturePath());
    // FF D8 is the JPEG start-of-image marker and FF C0 the baseline-frame marker.
    EXPECT_TRUE(written.startsWith("\xFF\xD8"));
    EXPECT_TRUE(written.contains("\xFF\xC0")) << "baseline frame";
    EXPECT_FALSE(written.contains("\xFF\xC2")) << "no progressive frame";
    // Matching encodeJpeg at 90 but not at 75 pins the quality used.
    EXPECT_EQ(written, encodeJpeg(bitmap.image(), 90));
    EXPECT_NE(written, encodeJpeg(bitmap.image(), 75));
    EXPECT_EQ(decodeJpeg(written).size(), bitmap.image().size());
}

struct RefusedCase
{
    const char *file;
    const char *text;
};

class LabelFontRefusedTest : public LabelFontTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(LabelFontRefusedTest, PictureThatIsNoJpegStopsBeforeEffects)
{
    AALabel label;
    setTexture(label, loadPictureFile(fixture(GetParam().file)), true);
    IniFile ini(iniPath());
    try {
        WriteLabelFont(ini, label, kSection);
        FAIL() << "no error raised";
    } catch (const AppError &e) {
        // The message must equal the fixed text given for that picture kind.
        EXPECT_EQ(e.text(), QString::fromLatin1(GetParam().text));
    }
    // The font keys were already written when the texture was refused; no effect key and no
    // texture file follow.
    EXPECT_EQ(keys(), kFontKeys);
    EXPECT_FALSE(QFileInfo::exists(texturePath()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, LabelFontRefusedTest,
    ::testing::Values(RefusedCase {"texture.ico", "Cannot assign a TIcon to a TJPEGImage"},
        RefusedCase {"texture.png", "Cannot assign a TPngImage to a TJPEGImage"}));

TEST_F(LabelFontTest, TextureFileThatCannotBeCreated)
{
    // The settings file's folder exists (its font keys were written), so a
    // name taken by a folder or a read-only file is what is left to refuse.
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        QByteArray kept; // what a texture file already there must still hold
    };
    const Case cases[] = {
        {"name taken by a folder",
            [&] { QDir(m_dir.path()).mkdir(kSection + QStringLiteral(".jpg")); }, {}},
        // Refused by its mode, also for root, whom the file system lets through.
        {"read-only file",
            [&] {
                // Removes the folder left by the first case so the read-only file can take its
                // name; the cases run in order and share m_dir.
                QDir(m_dir.path()).rmdir(kSection + QStringLiteral(".jpg"));
                testutil::writeAll(texturePath(), "old");
                // Owner and others may read and nobody may write.
                QFile::setPermissions(texturePath(), QFile::ReadOwner | QFile::ReadOther);
            },
            "old"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the settings file gives each case a fresh key list to compare.
        QFile::remove(iniPath());
        c.arrange();
        AALabel label;
        // The texture is disabled, yet its picture is still written, so the failure comes from the
        // file, not the flag.
        setTexture(label, loadPictureFile(fixture("texture.bmp")), false);
        IniFile ini(iniPath());
        const QString expectedPath = texturePath();
        try {
            WriteLabelFont(ini, label, kSection);
            ADD_FAILURE() << "no error raised";
        } catch (const AppError &e) {
            // The error starts with the quoted texture path, taken before the write, and then the
            // system's reason.
            const QString prefix = QStringLiteral("Cannot create file \"%1\". ").arg(expectedPath);
            EXPECT_TRUE(e.text().startsWith(prefix)) << e.text().toStdString();
            EXPECT_GT(e.text().size(), prefix.size()) << "the system's reason follows";
        }
        EXPECT_EQ(keys(), kFontKeys);
        if (!c.kept.isEmpty()) {
            EXPECT_EQ(testutil::readAll(texturePath()), c.kept);
            // The refused write must not make the file writable either.
            EXPECT_FALSE(QFile::permissions(texturePath())
                & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
        }
    }
}

TEST_F(LabelFontTest, DisabledTextureIsWrittenButNotRead)
{
    AALabel writer;
    setTexture(writer, loadPictureFile(fixture("texture.bmp")), false);
    IniFile ini(iniPath());
    WriteLabelFont(ini, writer, kSection);
    // A disabled texture's picture is still saved.
    EXPECT_TRUE(QFileInfo(texturePath()).isFile());

    // A broken file where the texture lies proves it isn't even opened.
    testutil::writeAll(texturePath(), "not a picture");
    AALabel reader;
    const Picture held = Picture::fromImage(QImage(fixture("texture.png")));
    setTexture(reader, held, false);
    ReadLabelFont(ini, reader, kSection);
    EXPECT_FALSE(reader.effects().texture);
    // With the texture stored as off, the reader turns it off but keeps the picture it already
    // held, and the broken file is never decoded.
    EXPECT_EQ(reader.effects().texturePicture, held);
}

TEST_F(LabelFontTest, EnabledTextureLoadsTheFile)
{
    // The JPEG is copied in before the key is read, so the enabled texture has a file to load.
    QFile::copy(fixture("progressive.jpg"), texturePath());
    writeIni("Texture=1\r\n");
    AALabel label;
    IniFile ini(iniPath());
    ReadLabelFont(ini, label, kSection);
    EXPECT_TRUE(label.effects().texture);
    EXPECT_EQ(label.effects().texturePicture.kind(), Picture::Kind::Jpeg);
    // The loaded picture keeps the file's bytes exactly, as a JPEG-kind picture.
    EXPECT_EQ(
        label.effects().texturePicture.jpegData(), testutil::readAll(fixture("progressive.jpg")));
}

TEST_F(LabelFontTest, EnabledTextureWithoutFileKeepsPicture)
{
    struct Case
    {
        const char *name;
        QByteArray ini;
        bool startEnabled;
    };
    const Case cases[] = {
        {"key turns it on", "Texture=1\r\n", false},
        {"key missing, already on", "FontSize=30\r\n", true},
    };
    // In both cases the texture ends up enabled with no file present, and the picture already held
    // survives instead of being emptied.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeIni(c.ini);
        AALabel label;
        const Picture held = Picture::fromImage(QImage(fixture("texture.bmp")));
        setTexture(label, held, c.startEnabled);
        IniFile ini(iniPath());
        ReadLabelFont(ini, label, kSection);
        EXPECT_TRUE(label.effects().texture);
        EXPECT_EQ(label.effects().texturePicture, held);
    }
}

TEST_F(LabelFontTest, TextureFolderIsNoFile)
{
    // A folder under the texture's name counts as no file: no error is raised and no picture is
    // loaded.
    QDir(m_dir.path()).mkdir(kSection + QStringLiteral(".jpg"));
    writeIni("Texture=1\r\n");
    AALabel label;
    IniFile ini(iniPath());
    EXPECT_NO_THROW(ReadLabelFont(ini, label, kSection));
    EXPECT_TRUE(label.effects().texturePicture.isEmpty());
}

TEST_F(LabelFontTest, BrokenTextureRaisesAfterFontAndEffectsAreSet)
{
    QFile::copy(fixture("broken.jpg"), texturePath());
    writeIni("FontSize=30\r\nAngle=90\r\nTexture=1\r\n");
    AALabel label;
    IniFile ini(iniPath());
    try {
        ReadLabelFont(ini, label, kSection);
        FAIL() << "no error raised";
    } catch (const AppError &e) {
        // which of the six files is damaged, and how
        const QString prefix = QStringLiteral("Texture file \"%1\": JPEG error #")
                                   .arg(QDir::cleanPath(texturePath()));
        EXPECT_TRUE(e.text().startsWith(prefix)) << e.text().toStdString();
    }
    // Font and effect keys are applied before the texture is loaded, so they stay set when the
    // load throws, while the picture stays empty.
    EXPECT_EQ(label.labelFont().size, 30);
    EXPECT_EQ(label.effects().angle, 90);
    EXPECT_TRUE(label.effects().texture);
    EXPECT_TRUE(label.effects().texturePicture.isEmpty());
}

TEST_F(LabelFontTest, NoPictureLeavesAnOldTextureFile)
{
    testutil::writeAll(texturePath(), "kept");
    AALabel label;
    IniFile ini(iniPath());
    WriteLabelFont(ini, label, kSection);
    // With no picture in the label, WriteLabelFont leaves an existing texture file as it was.
    EXPECT_EQ(testutil::readAll(texturePath()), QByteArray("kept"));
}

TEST_F(LabelFontTest, RoundTripThroughTheFiles)
{
    AALabel writer;
    // Wide CJK font name, colour and a non-default style check that every font field survives the
    // files.
    writer.setLabelFont({QStringLiteral("黑体"), 60, 0x00FF00, FontStyle::StrikeOut});
    TextEffects e;
    // Negative angle and offset, a non-default gradual style and texture mode, and a progressive
    // JPEG check signed values, enums and picture bytes all survive, since the effects must
    // compare equal.
    e.angle = -15;
    e.shadowOffsetX = -4;
    e.gradual = true;
    e.gradualStyle = GradualStyle::CenterToLR;
    e.texture = true;
    e.textureMode = TextureMode::Center;
    e.texturePicture = loadPictureFile(fixture("progressive.jpg"));
    writer.setEffects(e);
    IniFile ini(iniPath());
    WriteLabelFont(ini, writer, kSection);

    AALabel reader;
    ReadLabelFont(ini, reader, kSection);
    EXPECT_EQ(reader.labelFont(), writer.labelFont());
    EXPECT_EQ(reader.effects(), writer.effects());
}

} // namespace

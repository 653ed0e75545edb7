// The six font buttons: the font dialog works on copies, the label takes them only when
// confirmed, and the label's section is written as soon as the font dialog closes.
#include "configfixture.h"

#include "widgets/aafontdialog.h"
#include "widgets/aalabel.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

// One font button: its object name, the tag that board().label takes, and the ini section that is
// written for that label.
struct FontCase
{
    const char *button;
    int tag;
    const char *section;
};

// gtest prints this parameter as its button name.
void PrintTo(const FontCase &c, std::ostream *os)
{
    *os << c.button;
}

// Looks the button up by object name, so each case needs a QPushButton with exactly that name.
QPushButton *button(TfrmConfig &d, const char *name)
{
    return d.findChild<QPushButton *>(QLatin1String(name));
}

// Four fields are set so that each one can be checked on the label and in the section. Bold |
// StrikeOut is stored as the text [fsBold,fsStrikeOut].
LabelFont chosenFont()
{
    LabelFont font;
    font.name = QStringLiteral("楷体");
    font.size = 20;
    font.color = 255;
    font.style = FontStyle::Bold | FontStyle::StrikeOut;
    return font;
}

class ConfigFontButton : public ::testing::TestWithParam<FontCase>
{
};

// Confirming the font dialog puts the font and effects onto the label. It also writes that label's
// section at once, before the settings dialog is closed.
TEST_P(ConfigFontButton, AConfirmedFontGoesToTheLabelAndItsSection)
{
    const FontCase &c = GetParam();
    ConfigFixture f;
    TfrmConfig &d = f.open();
    d.show();
    AALabel *label = f.board().label(c.tag);
    const LabelFont before = label->labelFont();
    bool hiddenMeanwhile = false;
    LabelFont offered;
    // Runs in place of the font dialog. It records whether the settings dialog was hidden
    // meanwhile and which font was offered, then edits the dialog's copy and confirms it.
    const SeamGuard fontDialog(AAFontDialog::executeSeam(), [&](AAFontDialog &dlg) {
        hiddenMeanwhile = !d.isVisible();
        offered = dlg.labelFont();
        EXPECT_TRUE(dlg.allowChangeFont());
        LabelFont font = chosenFont();
        dlg.setLabelFont(font);
        TextEffects effects = dlg.effects();
        effects.shadow = false;
        effects.alpha = 50;
        dlg.setEffects(effects);
        // The label shows nothing of it until the dialog is confirmed.
        EXPECT_EQ(label->labelFont(), before);
        return true;
    });
    QTest::mouseClick(button(d, c.button), Qt::LeftButton);

    // The settings dialog is hidden while the font dialog runs and is shown again afterwards.
    EXPECT_TRUE(hiddenMeanwhile);
    EXPECT_TRUE(d.isVisible());
    // The font dialog starts from the label's current font.
    EXPECT_EQ(offered, before);
    EXPECT_EQ(label->labelFont(), chosenFont());
    EXPECT_FALSE(label->effects().shadow);
    EXPECT_EQ(label->effects().alpha, 50);

    const IniFile ini = f.reader();
    const QString section = QLatin1String(c.section);
    EXPECT_EQ(ini.readString(section, QStringLiteral("FontName"), {}), QStringLiteral("楷体"));
    EXPECT_EQ(ini.readInteger(section, QStringLiteral("FontSize"), 0), 20);
    EXPECT_EQ(ini.readInteger(section, QStringLiteral("FontColor"), 0), 255);
    EXPECT_EQ(ini.readString(section, QStringLiteral("FontStyle"), {}),
        QStringLiteral("[fsBold,fsStrikeOut]"));
    EXPECT_EQ(ini.readString(section, QStringLiteral("Shadow"), {}), QStringLiteral("0"));
    EXPECT_EQ(ini.readString(section, QStringLiteral("Alpha"), {}), QStringLiteral("50"));
    // Only that section: SYSTEM waits for OK.
    EXPECT_EQ(
        ini.readString(QStringLiteral("SYSTEM"), QStringLiteral("ShowMode"), QStringLiteral("-")),
        QStringLiteral("-"));
    EXPECT_TRUE(f.errors.isEmpty());
}

// Size 33 is set directly on the label. The font dialog changes its copy but returns false, so the
// label keeps its own font and effects. Its section is still written with that unchanged font, so
// FontSize reads 33.
TEST_P(ConfigFontButton, ACancelledFontDialogStillWritesTheUnchangedFont)
{
    const FontCase &c = GetParam();
    ConfigFixture f;
    TfrmConfig &d = f.open();
    d.show();
    AALabel *label = f.board().label(c.tag);
    LabelFont font = label->labelFont();
    font.size = 33;
    label->setLabelFont(font);
    const TextEffects effects = label->effects();
    const SeamGuard fontDialog(AAFontDialog::executeSeam(), [](AAFontDialog &dlg) {
        dlg.setLabelFont(chosenFont());
        return false;
    });
    QTest::mouseClick(button(d, c.button), Qt::LeftButton);
    EXPECT_EQ(label->labelFont(), font);
    EXPECT_EQ(label->effects(), effects);
    EXPECT_TRUE(d.isVisible());
    const IniFile ini = f.reader();
    EXPECT_EQ(ini.readInteger(QLatin1String(c.section), QStringLiteral("FontSize"), 0), 33);
}

// All six label buttons, with test names taken from the button names.
INSTANTIATE_TEST_SUITE_P(Buttons, ConfigFontButton,
    ::testing::Values(FontCase {"btn_font_1", 1, "lbl_1"}, FontCase {"btn_font_2", 2, "lbl_2"},
        FontCase {"btn_font_nyr", 3, "lbl_nyr"}, FontCase {"btn_font_week", 4, "lbl_week"},
        FontCase {"btn_font_sfm", 5, "lbl_sfm"}, FontCase {"btn_font_diff", 6, "lbl_diff"}),
    [](const auto &info) { return std::string(info.param.button); });

// The font section is written when the font dialog closes, so cancelling the settings dialog
// undoes neither the label's font nor the stored FontSize 20. SYSTEM stays unwritten.
TEST(ConfigFontButtons, ANewFontStaysAfterCancellingTheSettingsDialog)
{
    ConfigFixture f;
    TfrmConfig &d = f.open();
    d.show();
    const SeamGuard fontDialog(AAFontDialog::executeSeam(), [](AAFontDialog &dlg) {
        dlg.setLabelFont(chosenFont());
        return true;
    });
    QTest::mouseClick(d.btn_font_diff, Qt::LeftButton);
    QTest::mouseClick(d.btncancel, Qt::LeftButton);
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(f.board().label(6)->labelFont(), chosenFont());
    const IniFile ini = f.reader();
    EXPECT_EQ(ini.readInteger(QStringLiteral("lbl_diff"), QStringLiteral("FontSize"), 0), 20);
    EXPECT_EQ(
        ini.readString(QStringLiteral("SYSTEM"), QStringLiteral("ShowMode"), QStringLiteral("-")),
        QStringLiteral("-"));
}

TEST(ConfigFontButtons, AFailedWriteIsShownAndTheLabelKeepsItsNewFont)
{
    ConfigFixture f;
    // A stored file exists first, so that removing its write permission makes the section write
    // fail.
    f.store({{"Caption1", QStringLiteral("x")}});
    ASSERT_TRUE(QFile::setPermissions(f.iniPath(), QFile::ReadOwner));
    TfrmConfig &d = f.open();
    d.show();
    const SeamGuard fontDialog(AAFontDialog::executeSeam(), [](AAFontDialog &dlg) {
        dlg.setLabelFont(chosenFont());
        return true;
    });
    QTest::mouseClick(d.btn_font_1, Qt::LeftButton);
    // Exactly one error report, naming the file. The label still takes the new font, and the
    // settings dialog stays open.
    EXPECT_EQ(f.errors, QStringList {QStringLiteral("Unable to write to ") + f.iniPath()});
    EXPECT_EQ(f.board().label(1)->labelFont(), chosenFont());
    EXPECT_TRUE(d.isVisible());
}

// Return on a focused font button runs its font dialog exactly once. It does not accept the
// settings dialog: the dialog stays visible and SYSTEM is still not written.
TEST(ConfigFontButtons, EnterOnAFocusedFontButtonPressesItNotOk)
{
    ConfigFixture f;
    TfrmConfig &d = f.open();
    d.show();
    int runs = 0;
    const SeamGuard fontDialog(AAFontDialog::executeSeam(), [&](AAFontDialog &) {
        ++runs;
        return false;
    });
    QTest::keyClick(d.btn_font_week, Qt::Key_Return);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(f.reader().readString(
                  QStringLiteral("SYSTEM"), QStringLiteral("ShowMode"), QStringLiteral("-")),
        QStringLiteral("-"));
}

} // namespace

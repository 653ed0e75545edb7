// Opening the dialog: every control takes its stored value (or the dialog's default), and the
// change handlers put those values onto the board as they are loaded.
#include "configfixture.h"

#include "dialog/datetimepicker.h"
#include "dialog/tfrmconfig_page.h"
#include "platform/colors.h"
#include "widgets/aalabel.h"
#include "widgets/analogclock.h"
#include "widgets/colorpicker.h"
#include "widgets/filenameedit.h"
#include "widgets/integeredit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

#include <array>
#include <functional>
#include <sys/stat.h>
#include <vector>

namespace {

using Entries = std::vector<std::pair<const char *, QString>>;

// Writes each pair into SYSTEM with the key spelled exactly as given, so cases can test keys in
// other letter cases.
void storeAll(ConfigFixture &f, const Entries &entries)
{
    IniFile ini(f.iniPath(), FormatSettings::neutral());
    for (const auto &[key, value] : entries)
        ini.writeString(QStringLiteral("SYSTEM"), QLatin1String(key), value);
}

// Keys the file doesn't hold show what the board is using (its target, the tick's formats,
// the clock's colours); the others take the dialog's defaults.
TEST(ConfigOpen, WithoutSettingsShowsTheBoardsValuesAndTheDefaults)
{
    ConfigFixture f;
    FakeBoard &b = f.board();
    b.target = 46000.5 + 12.0 / 86400; // 2025-12-09 12:00:12
    AnalogClock *clock = b.clock();
    clock->setHourColor(0xFF800080); // as the board applies its default
    // The clock's colours as ARGB before opening, to show that opening leaves them as they are,
    // alpha included.
    const std::array<quint32, 6> onClock
        = {clock->hourColor(), clock->minuteColor(), clock->secondColor(), clock->majorTicksColor(),
            clock->centerTopColor(), clock->centerBottomColor()};
    TfrmConfig &d = f.open();

    // The dialog's defaults with no file: full screen, 800x600 at 0,0, empty titles and both
    // titles centred.
    EXPECT_TRUE(d.RB_Full->isChecked());
    EXPECT_FALSE(d.RB_user->isChecked());
    EXPECT_EQ(d.edt_width->value(), 800);
    EXPECT_EQ(d.edt_height->value(), 600);
    EXPECT_EQ(d.edt_left->value(), 0);
    EXPECT_EQ(d.EDT_top->value(), 0);
    EXPECT_TRUE(d.title1->text().isEmpty());
    EXPECT_TRUE(d.title2->text().isEmpty());
    EXPECT_TRUE(d.cb_Center_Title1->isChecked());
    EXPECT_TRUE(d.cb_Center_Title2->isChecked());
    EXPECT_TRUE(d.file_back->fileName().isEmpty());
    EXPECT_EQ(d.color_back->color(), 0);
    // The clock holds 0xFF800080, and the picker shows it without its alpha byte as 0x800080.
    EXPECT_EQ(d.c_hour->color(), 0x800080);
    EXPECT_EQ(d.C_min->color(), fromQColor(QColor::fromRgba(onClock[1])));
    EXPECT_EQ(d.c_MajorTicks->color(), fromQColor(QColor::fromRgba(onClock[3])));
    EXPECT_EQ(d.c_center1->color(), fromQColor(QColor::fromRgba(onClock[4])));
    EXPECT_EQ(d.c_center->color(), fromQColor(QColor::fromRgba(onClock[5])));
    EXPECT_EQ(d.date->value(), b.target);
    // The Time picker carries the target's seconds, 12.
    EXPECT_EQ(decodeDateTime(d.Time->value()).second, 12);
    for (QCheckBox *box : {d.cb_showNYR, d.cb_showSFm, d.cb_showWeek, d.cb_ShowClock})
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(d.cbb_nyr->currentText(), QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(d.cbb_sfm->currentText(), QStringLiteral("hh:nn:ss"));
    EXPECT_EQ(d.cbb_week->currentIndex(), 0);
    EXPECT_EQ(d.cbb_diff->currentIndex(), 0);

    // On the board: maximised and black; the clock keeps its colours, translucent ones too;
    // titles keep their texts.
    EXPECT_TRUE(b.windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(b.boardColor, 0);
    EXPECT_EQ(
        (std::array<quint32, 6> {clock->hourColor(), clock->minuteColor(), clock->secondColor(),
            clock->majorTicksColor(), clock->centerTopColor(), clock->centerBottomColor()}),
        onClock);
    EXPECT_EQ(b.label(1)->text(), QStringLiteral("标题一"));
    EXPECT_EQ(b.label(2)->text(), QStringLiteral("标题二"));
    // An empty picture name is no change, so the picture is left alone.
    EXPECT_EQ(b.calls, QStringList {QStringLiteral("color:0")});

    EXPECT_TRUE(f.errors.isEmpty());
    EXPECT_FALSE(QFile::exists(f.iniPath())) << "opening must write nothing";
    // Every key in the dialog's table counts as loaded, even keys absent from the file.
    for (const DialogKey &key : d.keys())
        EXPECT_TRUE(d.isLoaded(QLatin1String(key.name))) << key.name;
}

// A key the file holds loads as stored, even where its text can't be read as its type.
TEST(ConfigOpen, HeldKeysLoadAsStoredWhateverTheBoardUses)
{
    ConfigFixture f;
    f.store({{"cbb_nyr", ""}, {"cbb_sfm", "h:n"}, {"color_ClockHour", "255"},
        {"color_ClockCenter", "purple"}});
    f.board().clock()->setHourColor(0xFF800080);
    TfrmConfig &d = f.open();

    EXPECT_TRUE(d.cbb_nyr->currentText().isEmpty());
    EXPECT_EQ(d.cbb_sfm->currentText(), QStringLiteral("h:n"));
    EXPECT_EQ(d.c_hour->color(), 255);
    // "purple" cannot be read as a number, so it becomes 0, and the clock below shows it as opaque
    // black.
    EXPECT_EQ(d.c_center->color(), 0);
    // Stored 255 is red in the lowest byte, so on the clock it becomes 0xFFFF0000: red, fully
    // opaque.
    EXPECT_EQ(f.board().clock()->hourColor(), 0xFFFF0000u);
    EXPECT_EQ(f.board().clock()->centerBottomColor(), 0xFF000000u);
}

// A named case: SYSTEM entries to store, and the checks to run on the dialog once it is open.
struct LoadCase
{
    const char *name;
    Entries entries;
    std::function<void(TfrmConfig &)> check;
};

void PrintTo(const LoadCase &c, std::ostream *os)
{
    *os << c.name;
}

class ConfigLoad : public ::testing::TestWithParam<LoadCase>
{
};

TEST_P(ConfigLoad, PutsTheStoredValueIntoItsControl)
{
    ConfigFixture f;
    storeAll(f, GetParam().entries);
    TfrmConfig &d = f.open();
    GetParam().check(d);
    EXPECT_TRUE(f.errors.isEmpty());
}

const LoadCase kLoadCases[] = {
    {"UserMode", {{"ShowMode", "0"}},
        [](TfrmConfig &d) {
            // ShowMode 0 is user mode. Any other number, such as -1, means full screen. A word
            // like "false" is not a number, so the full-screen default applies.
            EXPECT_TRUE(d.RB_user->isChecked());
            EXPECT_FALSE(d.RB_Full->isChecked());
        }},
    {"AnyOtherNumberIsFullScreen", {{"ShowMode", "-1"}},
        [](TfrmConfig &d) { EXPECT_TRUE(d.RB_Full->isChecked()); }},
    {"AWordIsNoNumberSoTheDefault", {{"ShowMode", "false"}},
        [](TfrmConfig &d) { EXPECT_TRUE(d.RB_Full->isChecked()); }},
    {"NegativeRectangleInBothDisplayForms",
        {{"Width", "-5"}, {"Height", "0"}, {"Left", "-20"}, {"Top", "-30000"}},
        [](TfrmConfig &d) {
            // edt_width and EDT_top show negative values in parentheses with digit grouping, for
            // example -30000 as "(30,000)". edt_left shows its negative with a minus sign.
            EXPECT_EQ(d.edt_width->value(), -5);
            EXPECT_EQ(d.edt_width->text(), QStringLiteral("(5)"));
            EXPECT_EQ(d.edt_height->value(), 0);
            EXPECT_EQ(d.edt_left->text(), QStringLiteral("-20"));
            EXPECT_EQ(d.EDT_top->text(), QStringLiteral("(30,000)"));
            EXPECT_EQ(d.EDT_top->value(), -30000);
        }},
    {"KeysInAnySpelling", {{"WIDTH", "1234567"}, {"height", "300"}, {"LEFT", "7"}, {"top", "8"}},
        [](TfrmConfig &d) {
            // Keys match in any letter case, and 1234567 is shown with grouping as "1,234,567".
            EXPECT_EQ(d.edt_width->text(), QStringLiteral("1,234,567"));
            EXPECT_EQ(d.edt_height->value(), 300);
            EXPECT_EQ(d.edt_left->value(), 7);
            EXPECT_EQ(d.EDT_top->value(), 8);
        }},
    {"UnreadableIntegersGiveTheDefaults",
        {{"Width", "wide"}, {"Height", ""}, {"Left", "9999999999"}},
        [](TfrmConfig &d) {
            // "wide" and "" are not integers, and 9999999999 is too large to read as one. Each of
            // these gives the default: 800, 600 and 0.
            EXPECT_EQ(d.edt_width->value(), 800);
            EXPECT_EQ(d.edt_height->value(), 600);
            EXPECT_EQ(d.edt_left->value(), 0);
        }},
    {"TitlesAndCentring",
        {{"Caption1", "  距离高考还有  "}, {"Caption2", "\"加油\""}, {"Center1", "0"},
            {"Center2", "0"}},
        [](TfrmConfig &d) {
            // Spaces around a caption are trimmed, and the surrounding double quotes are removed.
            EXPECT_EQ(d.title1->text(), QStringLiteral("距离高考还有"));
            EXPECT_EQ(d.title2->text(), QStringLiteral("加油"));
            EXPECT_FALSE(d.cb_Center_Title1->isChecked());
            EXPECT_FALSE(d.cb_Center_Title2->isChecked());
        }},
    {"PictureNameStandsEvenWithoutAFile", {{"backjpg", "/no/such/背景.jpg"}},
        [](TfrmConfig &d) {
            // The picture name is shown even when no file exists at that path.
            EXPECT_EQ(d.file_back->fileName(), QStringLiteral("/no/such/背景.jpg"));
        }},
    {"ColoursListedSystemAndCustom",
        {{"color_back", "$FF"}, {"color_ClockHour", "-16777201"}, {"color_ClockMin", "0x00FF00"},
            {"color_ClockSec", "1193046"}, {"color_ClockMajorTicks", "8388736"},
            {"color_ClockCenter", "-16777216"}, {"color_ClockCenter1", "12345"}},
        [](TfrmConfig &d) {
            // "$FF" is read as hex 255, which is listed entry 10. -16777201 is 0xFF00000F, a
            // system colour, and it selects system entry 15.
            EXPECT_EQ(d.color_back->color(), 0xFF);
            EXPECT_EQ(d.color_back->currentIndex(), 10);
            EXPECT_EQ(d.c_hour->color(), -16777201);
            EXPECT_EQ(d.c_hour->currentIndex(), ColorPicker::kFirstSystemIndex + 15);
            // "0x00FF00" is read as hex 0xFF00. 1193046 is 0x123456, which is not in the list, so
            // the custom entry is selected.
            EXPECT_EQ(d.C_min->color(), 0xFF00);
            EXPECT_EQ(d.C_sec->color(), 0x123456);
            EXPECT_EQ(d.C_sec->currentIndex(), ColorPicker::kCustomIndex);
            EXPECT_EQ(d.c_MajorTicks->color(), 0x800080);
            EXPECT_EQ(d.c_center->color(), -16777216);
            EXPECT_EQ(d.c_center1->color(), 12345);
        }},
    {"TargetGoesToBothPickers", {{"DateTime", "2024-5-1 8:30:15"}},
        [](TfrmConfig &d) {
            // Both pickers get the target: the date picker the whole value, the Time picker its
            // time of day.
            EXPECT_EQ(d.date->value(), encodeDateTime(2024, 5, 1, 8, 30, 15).value());
            const CivilDateTime t = decodeDateTime(d.Time->value());
            EXPECT_EQ(std::tie(t.hour, t.minute, t.second), std::make_tuple(8, 30, 15));
        }},
    {"MidnightTargetIsTheDateAlone", {{"DateTime", "2010-5-1"}},
        [](TfrmConfig &d) {
            // A date with no time means a midnight target, so the time is 0:00:00.
            EXPECT_EQ(d.date->value(), encodeDateTime(2010, 5, 1).value());
            const CivilDateTime t = decodeDateTime(d.Time->value());
            EXPECT_EQ(std::tie(t.hour, t.minute, t.second), std::make_tuple(0, 0, 0));
        }},
    {"VisibilityFlags", {{"ShowNRY", "0"}, {"ShowSFM", "0"}, {"ShowWeek", "0"}, {"ShowClock", "0"}},
        [](TfrmConfig &d) {
            for (QCheckBox *box : {d.cb_showNYR, d.cb_showSFm, d.cb_showWeek, d.cb_ShowClock})
                EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
        }},
    {"FormatsOwnAndListed", {{"cbb_nyr", "yyyy年"}, {"cbb_sfm", "hh:nn"}},
        [](TfrmConfig &d) {
            // Formats that are not in the lists are kept as the combo text.
            EXPECT_EQ(d.cbb_nyr->currentText(), QStringLiteral("yyyy年"));
            EXPECT_EQ(d.cbb_sfm->currentText(), QStringLiteral("hh:nn"));
        }},
    {"ListIndexes", {{"cbb_week", "2"}, {"cbb_diff", "8"}},
        [](TfrmConfig &d) {
            // The stored numbers are list indexes, not texts.
            EXPECT_EQ(d.cbb_week->currentIndex(), 2);
            EXPECT_EQ(d.cbb_diff->currentIndex(), 8);
        }},
    {"IndexesOutsideTheListsSelectNothing", {{"cbb_week", "3"}, {"cbb_diff", "-1"}},
        [](TfrmConfig &d) {
            // 3 lies past the end of cbb_week's list and -1 is below its start, so nothing is
            // selected.
            EXPECT_EQ(d.cbb_week->currentIndex(), -1);
            EXPECT_EQ(d.cbb_diff->currentIndex(), -1);
        }},
    {"EmptyIndexReadsAsDefault", {{"cbb_diff", ""}, {"cbb_week", "9"}},
        [](TfrmConfig &d) {
            // An empty value reads as the default index 0, while 9 is out of range and selects
            // nothing.
            EXPECT_EQ(d.cbb_diff->currentIndex(), 0);
            EXPECT_EQ(d.cbb_week->currentIndex(), -1);
        }},
};

INSTANTIATE_TEST_SUITE_P(Settings, ConfigLoad, ::testing::ValuesIn(kLoadCases),
    [](const auto &info) { return std::string(info.param.name); });

// "next friday" is not a date, so the target becomes the board's now: the fixed UTC instant, shown
// as local 2031-05-06 07:08:09.
TEST(ConfigOpen, AnUnreadableTargetGivesTheCurrentTimeOfTheBoardsClock)
{
    ConfigFixture f;
    f.store({{"DateTime", QStringLiteral("next friday")}});
    const DateTime local = *encodeDateTime(2031, 5, 6, 7, 8, 9);
    const UtcMs instant = utcFromLocal(local);
    f.board().now = [instant] { return instant; };
    TfrmConfig &d = f.open();
    EXPECT_EQ(d.date->value(), local);
}

// What opening puts onto the board, by the trigger rules of each kind of control.
struct TriggerCase
{
    const char *name;
    Entries entries;
    std::function<void(FakeBoard &)> check;
};

void PrintTo(const TriggerCase &c, std::ostream *os)
{
    *os << c.name;
}

class ConfigOpenPreview : public ::testing::TestWithParam<TriggerCase>
{
};

// Opening puts each loaded value onto the board through the control's change handler, with no OK.
TEST_P(ConfigOpenPreview, PutsTheLoadedValuesOntoTheBoard)
{
    ConfigFixture f;
    storeAll(f, GetParam().entries);
    f.open();
    GetParam().check(f.board());
    EXPECT_TRUE(f.errors.isEmpty());
}

const TriggerCase kTriggerCases[] = {
    {"UserSizeSetsOnlyNonZeroValues",
        {{"ShowMode", "0"}, {"Width", "1024"}, {"Height", "0"}, {"Left", "0"}, {"Top", "30"}},
        [](FakeBoard &b) {
            // In user mode only non-zero values are applied. Width 1024 and Top 30 are set, while
            // Height 0 and Left 0 keep the board's 611 and 109.
            EXPECT_FALSE(b.windowState().testFlag(Qt::WindowMaximized));
            EXPECT_EQ(b.geometry(), QRect(109, 30, 1024, 611));
        }},
    {"FullScreenLeavesTheRectangle", {{"ShowMode", "1"}, {"Width", "1024"}, {"Top", "30"}},
        [](FakeBoard &b) {
            // Full screen maximises the window and sets no rectangle, so the board keeps its
            // starting 109, 44, 800, 611.
            EXPECT_TRUE(b.windowState().testFlag(Qt::WindowMaximized));
            EXPECT_EQ(b.geometry(), QRect(109, 44, 800, 611));
        }},
    {"TitlesReplaceTheLabelTexts", {{"Caption1", "第一行"}, {"Caption2", "第二行"}},
        [](FakeBoard &b) {
            EXPECT_EQ(b.label(1)->text(), QStringLiteral("第一行"));
            EXPECT_EQ(b.label(2)->text(), QStringLiteral("第二行"));
        }},
    {"EmptyTitlesLeaveTheLabels", {{"Caption1", ""}, {"Caption2", "第二行"}},
        [](FakeBoard &b) {
            // An empty caption leaves the label's current text.
            EXPECT_EQ(b.label(1)->text(), QStringLiteral("标题一"));
            EXPECT_EQ(b.label(2)->text(), QStringLiteral("第二行"));
        }},
    {"FalseFlagsHideTheirElements", {{"ShowNRY", "0"}, {"ShowWeek", "0"}, {"ShowClock", "0"}},
        [](FakeBoard &b) {
            // Labels 3 and 4 hide with the clock. Label 5 stays shown because ShowSFM is not
            // stored.
            EXPECT_TRUE(b.label(3)->isHidden());
            EXPECT_TRUE(b.label(4)->isHidden());
            EXPECT_FALSE(b.label(5)->isHidden());
            EXPECT_TRUE(b.clock()->isHidden());
        }},
    {"ColoursReachTheBoardConverted",
        {{"color_back", "255"}, {"color_ClockHour", "255"}, {"color_ClockMin", "65280"},
            {"color_ClockSec", "16711680"}, {"color_ClockMajorTicks", "-16777201"},
            {"color_ClockCenter", "1193046"}, {"color_ClockCenter1", "8388736"}},
        [](FakeBoard &b) {
            // The board colour stays in the stored form, while clock colours are converted with
            // their bytes reversed and full alpha. For example, 1193046 (0x123456) becomes
            // 0xFF563412 and 16711680 becomes blue, 0xFF0000FF.
            EXPECT_EQ(b.boardColor, 255);
            AnalogClock *c = b.clock();
            EXPECT_EQ(c->hourColor(), 0xFFFF0000u);
            EXPECT_EQ(c->minuteColor(), 0xFF00FF00u);
            EXPECT_EQ(c->secondColor(), 0xFF0000FFu);
            EXPECT_EQ(c->majorTicksColor(), toClockColor(-16777201));
            EXPECT_EQ(c->majorTicksColor() >> 24, 0xFFu);
            EXPECT_EQ(c->centerBottomColor(), 0xFF563412u);
            EXPECT_EQ(c->centerTopColor(), 0xFF800080u);
        }},
    {"MissingPictureHidesTheImage", {{"backjpg", "/no/such/file.jpg"}},
        [](FakeBoard &b) { EXPECT_EQ(b.calls.first(), QStringLiteral("visible:0")); }},
};

INSTANTIATE_TEST_SUITE_P(Settings, ConfigOpenPreview, ::testing::ValuesIn(kTriggerCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ConfigOpen, AnExistingPictureIsLoadedAndShownBeforeTheColour)
{
    ConfigFixture f;
    const QString png = writePng(f.path(QStringLiteral("back.png")));
    f.store({{"backjpg", png}, {"color_back", QStringLiteral("128")}});
    f.open();
    // The picture is loaded and shown before the background colour is applied.
    EXPECT_EQ(f.board().calls,
        (QStringList {QStringLiteral("load:") + png, QStringLiteral("visible:1"),
            QStringLiteral("color:128")}));
    EXPECT_EQ(f.board().background.image().size(), QSize(8, 6));
    EXPECT_TRUE(f.errors.isEmpty());
}

// A .gif name gives a single error report, and loading continues with the keys after it.
TEST(ConfigOpen, APictureErrorIsShownAndLoadingGoesOn)
{
    ConfigFixture f;
    const QString gif = f.path(QStringLiteral("back.gif"));
    writePng(gif);
    f.store({{"backjpg", gif}, {"color_back", QStringLiteral("128")},
        {"ShowClock", QStringLiteral("0")}, {"color_ClockCenter1", QStringLiteral("255")}});
    TfrmConfig &d = f.open();
    EXPECT_EQ(f.errors, QStringList {QStringLiteral("Unknown picture file extension (.gif)")});
    // The name stands in the edit; the picture stays as it was.
    EXPECT_EQ(d.file_back->fileName(), gif);
    EXPECT_FALSE(f.board().calls.contains(QStringLiteral("visible:1")));
    // Everything after the picture is loaded too.
    EXPECT_EQ(d.color_back->color(), 128);
    EXPECT_EQ(d.c_center1->color(), 255);
    EXPECT_FALSE(d.cb_ShowClock->isChecked());
    // Every key is still marked loaded after the picture error.
    for (const DialogKey &key : d.keys())
        EXPECT_TRUE(d.isLoaded(QLatin1String(key.name))) << key.name;
}

// Only a regular file is a picture: a FIFO must not block the dialog, a device
// must not be read.
TEST(ConfigOpen, AnythingButARegularFileCountsAsNoPicture)
{
    ConfigFixture f;
    const QString fifo = f.path(QStringLiteral("fifo.jpg"));
    // A FIFO and a symlink to a device, both named like pictures.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = f.path(QStringLiteral("zero.jpg"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    // The temp directory, the FIFO and the device each get a fresh fixture. Each must hide the
    // image as its first call and report no error.
    for (const QString &path : {QDir::tempPath(), fifo, device}) {
        ConfigFixture each;
        each.store({{"backjpg", path}});
        each.open();
        EXPECT_EQ(each.board().calls.first(), QStringLiteral("visible:0")) << path.toStdString();
        EXPECT_TRUE(each.errors.isEmpty()) << path.toStdString();
    }
}

} // namespace

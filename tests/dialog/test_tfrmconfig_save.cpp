// OK writes the 26 keys; every other way of closing writes nothing.
#include "configfixture.h"

#include "dialog/datetimepicker.h"
#include "platform/apperror.h"
#include "widgets/analogclock.h"
#include "widgets/colorpicker.h"
#include "widgets/filenameedit.h"
#include "widgets/integeredit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// The order in which OK writes the SYSTEM keys. Tests compare the file to this list, and the
// failed-write test slices it.
const QStringList kSavedKeys
    = {"ShowMode", "Width", "Height", "Left", "Top", "Caption1", "Caption2", "Center1", "Center2",
        "backjpg", "color_back", "DateTime", "ShowNRY", "ShowSFM", "ShowWeek", "cbb_nyr", "cbb_sfm",
        "cbb_diff", "cbb_week", "color_ClockHour", "color_ClockMin", "color_ClockSec",
        "color_ClockMajorTicks", "color_ClockCenter", "color_ClockCenter1", "ShowClock"};

// "key=value" lines of the file's SYSTEM section, in file order.
QStringList systemEntries(const QByteArray &bytes)
{
    QStringList out;
    bool inSystem = false;
    // Splitting on '\n' and then trimming handles both CRLF and LF files.
    for (const QByteArray &raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inSystem = line.compare(QStringLiteral("[SYSTEM]"), Qt::CaseInsensitive) == 0;
        else if (inSystem && !line.isEmpty())
            out << line;
    }
    return out;
}

QStringList keysOf(const QStringList &entries)
{
    QStringList keys;
    for (const QString &e : entries)
        keys << e.section(QLatin1Char('='), 0, 0);
    return keys;
}

QString valueOf(const IniFile &ini, const QString &key)
{
    // An absent key reads back as "<missing>", which none of the expected values equal.
    return ini.readString(QStringLiteral("SYSTEM"), key, QStringLiteral("<missing>"));
}

void clickOk(TfrmConfig &d)
{
    QTest::mouseClick(d.btnok, Qt::LeftButton);
}

TEST(ConfigSave, OkAfterOpeningWithoutSettingsStoresAll26Keys)
{
    ConfigFixture f;
    AnalogClock *clock = f.board().clock();
    // Colours set on the board before opening. The saved values then show that OK stores what the
    // board uses: 0xFF800080 drops its alpha and is stored as 8388736, which is 0x800080.
    clock->setHourColor(0xFF800080);
    clock->setMajorTicksColor(0xFF000000);
    clock->setCenterTopColor(0xFF000000);
    clock->setCenterBottomColor(0xFF000000);
    TfrmConfig &d = f.open();
    d.show();
    clickOk(d);
    // OK both accepts the dialog and hides it.
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());

    const QStringList entries = systemEntries(f.fileBytes());
    EXPECT_EQ(keysOf(entries), kSavedKeys);
    const IniFile ini = f.reader();
    // The formats and clock colours are those the board is using.
    const QStringList expected = {"1", "800", "600", "0", "0", "", "", "1", "1", "", "0", "*", "1",
        "1", "1", "yyyy-mm-dd", "hh:nn:ss", "0", "0", "8388736", "0", "0", "0", "0", "0", "1"};
    for (int i = 0; i < kSavedKeys.size(); ++i) {
        if (expected[i] != QLatin1String("*")) {
            EXPECT_EQ(valueOf(ini, kSavedKeys[i]), expected[i]) << kSavedKeys[i].toStdString();
        }
    }
    EXPECT_TRUE(f.errors.isEmpty());
}

TEST(ConfigSave, StoredValuesComeBackUnchanged)
{
    ConfigFixture f;
    // The stored values include odd ones, such as a negative width, a huge height, negative
    // colours and a picture that does not exist. This shows loading and saving pass them through
    // without change.
    const QList<std::pair<const char *, QString>> stored = {
        {"ShowMode", "0"},
        {"Width", "-5"},
        {"Height", "1234567"},
        {"Left", "-20"},
        {"Top", "0"},
        {"Caption1", "距离高考还有"},
        {"Caption2", "天 (加油)"},
        {"Center1", "0"},
        {"Center2", "1"},
        {"backjpg", "/no/such/背景.jpg"},
        {"color_back", "-16777201"},
        {"DateTime", "2031-12-31 23:59:59"},
        {"ShowNRY", "0"},
        {"ShowSFM", "1"},
        {"ShowWeek", "0"},
        {"cbb_nyr", "yyyy年 dddd"},
        {"cbb_sfm", "hh:nn"},
        {"cbb_diff", "8"},
        {"cbb_week", "1"},
        {"color_ClockHour", "1193046"},
        {"color_ClockMin", "255"},
        {"color_ClockSec", "-16777216"},
        {"color_ClockMajorTicks", "-16777192"},
        {"color_ClockCenter", "16777215"},
        {"color_ClockCenter1", "536870912"},
        {"ShowClock", "0"},
    };
    {
        // Written through IniFile itself, and the block closes ini before the dialog reads the
        // file.
        IniFile ini(f.iniPath(), FormatSettings::neutral());
        for (const auto &[key, value] : stored)
            ini.writeString(QStringLiteral("SYSTEM"), QLatin1String(key), value);
    }
    const QByteArray before = f.fileBytes();
    TfrmConfig &d = f.open();
    d.show();
    clickOk(d);
    EXPECT_TRUE(f.errors.isEmpty());
    const IniFile ini = f.reader();
    for (const auto &[key, value] : stored)
        EXPECT_EQ(valueOf(ini, QLatin1String(key)), value) << key;
    // Byte for byte the same file: the same keys in the same order, with the same text.
    EXPECT_EQ(f.fileBytes(), before);
}

TEST(ConfigSave, ListsWithNothingSelectedStoreMinusOne)
{
    ConfigFixture f;
    // Indexes the lists cannot select leave them with no current item, which OK stores as -1.
    f.store({{"cbb_week", QStringLiteral("7")}, {"cbb_diff", QStringLiteral("-3")}});
    TfrmConfig &d = f.open();
    clickOk(d);
    EXPECT_EQ(valueOf(f.reader(), QStringLiteral("cbb_week")), QStringLiteral("-1"));
    EXPECT_EQ(valueOf(f.reader(), QStringLiteral("cbb_diff")), QStringLiteral("-1"));
}

TEST(ConfigSave, TheTargetJoinsTheDateOfOneAndTheTimeOfTheOther)
{
    ConfigFixture f;
    TfrmConfig &d = f.open();
    // The two pickers carry different dates and different milliseconds. The saved target takes the
    // date from date and the time from Time, down to whole seconds.
    d.date->setValue(encodeDateTime(2024, 5, 1, 23, 1, 2, 300).value());
    d.Time->setValue(encodeDateTime(1999, 9, 9, 8, 30, 15, 999).value());
    clickOk(d);
    const DateTime expected = encodeDateTime(2024, 5, 1, 8, 30, 15).value();
    EXPECT_EQ(valueOf(f.reader(), QStringLiteral("DateTime")), QStringLiteral("2024-5-1 8:30:15"));
    EXPECT_EQ(d.date->value(), expected); // the date picker now carries the whole target
}

TEST(ConfigSave, EditsAreStoredInBothModesAndRoundedIntoThirtyTwoBits)
{
    ConfigFixture f;
    TfrmConfig &d = f.open(); // full screen
    // The group separator is accepted, so "1,024" is stored as 1024.
    d.edt_width->setText(QStringLiteral("1,024"));
    // 5,000,000,000 does not fit in 32 bits, so it is stored as 2147483647, and -5,000,000,000 as
    // -2147483648.
    d.edt_height->setValue(5'000'000'000);
    d.edt_left->setValue(-5'000'000'000);
    const QRect board = f.board().geometry();
    EXPECT_EQ(f.board().geometry(), board);
    clickOk(d);
    const IniFile ini = f.reader();
    // The dialog opened in full screen, which OK stores as ShowMode 1.
    EXPECT_EQ(valueOf(ini, QStringLiteral("ShowMode")), QStringLiteral("1"));
    EXPECT_EQ(valueOf(ini, QStringLiteral("Width")), QStringLiteral("1024"));
    EXPECT_EQ(valueOf(ini, QStringLiteral("Height")), QStringLiteral("2147483647"));
    EXPECT_EQ(valueOf(ini, QStringLiteral("Left")), QStringLiteral("-2147483648"));
}

TEST(ConfigSave, WritesInTableOrderAndStopsAtAFailedWrite)
{
    ConfigFixture f;
    TfrmConfig &d = f.open();
    d.show();
    QStringList order;
    // beforeWrite runs with each key just before it is written. Throwing AppError at backjpg, the
    // tenth key, makes that write fail.
    d.beforeWrite = [&](const QString &key) {
        order << key;
        if (key == QLatin1String("backjpg"))
            throw AppError(QStringLiteral("Unable to write to X"));
    };
    clickOk(d);
    EXPECT_EQ(f.errors, QStringList {QStringLiteral("Unable to write to X")});
    // Ten keys were attempted, ending with the failing one.
    EXPECT_EQ(order, kSavedKeys.mid(0, 10));
    // The keys before the failing one are written, the rest are not, and the dialog stays.
    EXPECT_EQ(keysOf(systemEntries(f.fileBytes())), kSavedKeys.mid(0, 9));
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);

    // With the hook removed, a second OK writes all 26 keys and closes the dialog.
    d.beforeWrite = nullptr;
    clickOk(d);
    EXPECT_EQ(keysOf(systemEntries(f.fileBytes())), kSavedKeys);
    EXPECT_FALSE(d.isVisible());
}

TEST(ConfigSave, AReadOnlySettingsFileIsReportedAndTheDialogStaysOpen)
{
    ConfigFixture f;
    f.store({{"Caption1", QStringLiteral("旧")}});
    // A read-only file; the message must name its path, and the bytes must stay as they were.
    ASSERT_TRUE(QFile::setPermissions(f.iniPath(), QFile::ReadOwner | QFile::ReadGroup));
    const QByteArray before = f.fileBytes();
    TfrmConfig &d = f.open();
    d.show();
    d.title1->setText(QStringLiteral("新"));
    clickOk(d);
    EXPECT_EQ(f.errors, QStringList {QStringLiteral("Unable to write to ") + f.iniPath()});
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(f.fileBytes(), before);
}

// A control that refuses its stored value is not loaded, and OK keeps the stored value.
TEST(ConfigSave, AValueThatWasNeverLoadedIsNotOverwritten)
{
    ConfigFixture f;
    // The picture control refuses a name containing a tab; the error shows the tab as '?'.
    f.store({{"backjpg", QStringLiteral("a\tb.jpg")}, {"Caption1", QStringLiteral("标题")}});
    TfrmConfig &d = f.open();
    ASSERT_EQ(f.errors.size(), 1);
    EXPECT_TRUE(f.errors[0].contains(QStringLiteral("a?b.jpg"))) << f.errors[0].toStdString();
    // isLoaded records, for each key, whether its control took the stored value.
    EXPECT_FALSE(d.isLoaded(QStringLiteral("backjpg")));
    EXPECT_TRUE(d.isLoaded(QStringLiteral("color_back")));
    EXPECT_EQ(d.title1->text(), QStringLiteral("标题"));
    clickOk(d);
    const IniFile ini = f.reader();
    // The refused name goes back to the file exactly as it was stored, while all 26 keys are still
    // written.
    EXPECT_EQ(valueOf(ini, QStringLiteral("backjpg")), QStringLiteral("a\tb.jpg"));
    EXPECT_EQ(keysOf(systemEntries(f.fileBytes())).size(), kSavedKeys.size());
}

TEST(ConfigSave, ANameTheUserGivesAfterARefusalIsStored)
{
    ConfigFixture f;
    f.store({{"backjpg", QStringLiteral("a\tb.jpg")}});
    TfrmConfig &d = f.open();
    // Once the user has typed a name, OK stores it instead of the refused one.
    QTest::keyClicks(d.file_back->lineEdit(), QStringLiteral("/pics/x.jpg"));
    clickOk(d);
    EXPECT_EQ(valueOf(f.reader(), QStringLiteral("backjpg")), QStringLiteral("/pics/x.jpg"));
}

// The ways the dialog can be closed, matched in OnlyOkSaves below.
enum class CloseBy { CancelButton, Escape, CloseBox, EnterInEdit, EnterOnCancel };

struct CloseCase
{
    const char *name;
    CloseBy how;
    bool saves;
};

void PrintTo(const CloseCase &c, std::ostream *os)
{
    *os << c.name;
}

class ConfigClose : public ::testing::TestWithParam<CloseCase>
{
};

TEST_P(ConfigClose, OnlyOkSaves)
{
    ConfigFixture f;
    TfrmConfig &d = f.open();
    d.show();
    d.title1->setText(QStringLiteral("改过"));
    switch (GetParam().how) {
    case CloseBy::CancelButton:
        QTest::mouseClick(d.btncancel, Qt::LeftButton);
        break;
    case CloseBy::Escape:
        // Escape rejects the dialog.
        QTest::keyClick(d.title1, Qt::Key_Escape);
        break;
    case CloseBy::CloseBox:
        // close() acts like the window's close box.
        d.close();
        break;
    case CloseBy::EnterInEdit:
        // Return in a line edit presses the default button, OK.
        QTest::keyClick(d.title1, Qt::Key_Return);
        break;
    case CloseBy::EnterOnCancel:
        // Return while Cancel has focus presses Cancel.
        QTest::keyClick(d.btncancel, Qt::Key_Return);
        break;
    }
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result() == QDialog::Accepted, GetParam().saves);
    // The fixture starts with no file, so the file exists only if this way of closing saved.
    EXPECT_EQ(QFile::exists(f.iniPath()), GetParam().saves);
    if (GetParam().saves) {
        EXPECT_EQ(valueOf(f.reader(), QStringLiteral("Caption1")), QStringLiteral("改过"));
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, ConfigClose,
    ::testing::Values(CloseCase {"CancelButton", CloseBy::CancelButton, false},
        CloseCase {"Escape", CloseBy::Escape, false},
        CloseCase {"CloseBox", CloseBy::CloseBox, false},
        CloseCase {"EnterInEdit", CloseBy::EnterInEdit, true},
        CloseCase {"EnterOnCancel", CloseBy::EnterOnCancel, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ConfigClose, ExecReturnsWhenClosedAndSurvivesTheDialogHiding)
{
    ConfigFixture f;
    TfrmConfig &d = f.open();
    // Hiding (as a font button does) must not end the modal run; OK does.
    QTimer::singleShot(0, &d, [&d] {
        d.hide();
        d.show();
        QTimer::singleShot(0, &d, [&d] { QTest::mouseClick(d.btnok, Qt::LeftButton); });
    });
    // exec must come back with Accepted from the OK click, not end early when the dialog is
    // hidden.
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_TRUE(QFile::exists(f.iniPath()));
}

// A format typed into a free-text list is stored as typed: Enter closes the dialog and
// nothing completes the text into an item that starts the same way or differs in case.
struct TypedFormatCase
{
    const char *name;
    // A pointer to member, so each case can name the combo box it types into.
    QComboBox *TfrmConfig::*box;
    const char *key;
    QString typed;
};

void PrintTo(const TypedFormatCase &c, std::ostream *os)
{
    *os << c.name;
}

class ConfigTypedFormat : public ::testing::TestWithParam<TypedFormatCase>
{
};

TEST_P(ConfigTypedFormat, IsStoredAsTypedWhenEnterPressesOk)
{
    ConfigFixture f;
    TfrmConfig &d = f.open();
    d.show();
    d.activateWindow();
    // The window must be active before typing, or the keystrokes would not reach the combo box.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // Page 1 holds the format lists.
    d.PageControl1->setCurrentIndex(1);
    QComboBox *box = d.*GetParam().box;
    box->setFocus();
    // Everything is selected so that the typed text replaces the current item.
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, GetParam().typed);
    // Return must close with the text exactly as typed, covering prefixes of items, items in other
    // case and text that is no item.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(valueOf(f.reader(), QLatin1String(GetParam().key)), GetParam().typed);
}

INSTANTIATE_TEST_SUITE_P(Formats, ConfigTypedFormat,
    ::testing::Values(TypedFormatCase {"TimePrefixOfAnItem", &TfrmConfig::cbb_sfm, "cbb_sfm",
                          QStringLiteral("hh:nn")},
        TypedFormatCase {"ShortTimePrefix", &TfrmConfig::cbb_sfm, "cbb_sfm", QStringLiteral("h:n")},
        TypedFormatCase {"DatePrefix", &TfrmConfig::cbb_nyr, "cbb_nyr", QStringLiteral("yyyy-m")},
        TypedFormatCase {
            "ItemInOtherCase", &TfrmConfig::cbb_sfm, "cbb_sfm", QStringLiteral("HH:NN:SS")},
        TypedFormatCase {
            "NotAnItem", &TfrmConfig::cbb_nyr, "cbb_nyr", QStringLiteral("dd/mm/yyyy ddd")}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

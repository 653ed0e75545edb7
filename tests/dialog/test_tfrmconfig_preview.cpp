// The change handlers act on the board at once and write nothing.
#include "configfixture.h"

#include "dialog/datetimepicker.h"
#include "platform/colors.h"
#include "widgets/aalabel.h"
#include "widgets/analogclock.h"
#include "widgets/colorpicker.h"
#include "widgets/filenameedit.h"
#include "widgets/integeredit.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <vector>

namespace {

class ConfigPreview : public ::testing::Test
{
protected:
    TfrmConfig &openInUserMode()
    {
        // Storing a user-sized layout first means size edits reach the board; in full-screen mode
        // they are held back (see the test below).
        f.store({{"ShowMode", QStringLiteral("0")}, {"Width", QStringLiteral("640")},
            {"Height", QStringLiteral("480")}, {"Left", QStringLiteral("10")},
            {"Top", QStringLiteral("20")}});
        TfrmConfig &d = f.open();
        // calls logs what the board was asked to do, such as "load:" and "visible:"; clearing it
        // keeps the loading requests out of later checks.
        f.board().calls.clear();
        return d;
    }
    ConfigFixture f;
};

TEST_F(ConfigPreview, UserSizeFollowsEachKeystroke)
{
    TfrmConfig &d = openInUserMode();
    // The stored Left, Top, Width and Height already place the board as soon as the dialog opens.
    EXPECT_EQ(f.board().geometry(), QRect(10, 20, 640, 480));
    const QByteArray file = f.fileBytes();

    struct Edit
    {
        IntegerEdit *edit;
        // Reads from the board the one coordinate that this edit drives.
        std::function<int(const QWidget &)> boardValue;
    };
    const std::vector<Edit> edits = {
        {d.edt_width, [](const QWidget &w) { return w.width(); }},
        {d.edt_height, [](const QWidget &w) { return w.height(); }},
        {d.edt_left, [](const QWidget &w) { return w.x(); }},
        {d.EDT_top, [](const QWidget &w) { return w.y(); }},
    };
    for (const Edit &e : edits) {
        // Emptying the edit first means the typed text builds up from nothing: "-", "-1", "-12",
        // "-123".
        e.edit->clear();
        std::vector<int> seen;
        for (QChar c : QStringLiteral("-123"))
            QTest::keyClick(e.edit, c.toLatin1()), seen.push_back(e.boardValue(f.board()));
        const bool isSize = e.edit == d.edt_width || e.edit == d.edt_height;
        // A negative size is Qt's to clamp; a position follows as typed.
        if (!isSize) {
            // A lone minus sign reads as 0, then each digit moves the board at once: 0, -1, -12,
            // -123.
            EXPECT_EQ(seen, (std::vector<int> {0, -1, -12, -123}))
                << e.edit->objectName().toStdString();
        }
        // setText sends no keystrokes, yet the board still follows, so the handler reacts to any
        // change of text.
        e.edit->setText(QStringLiteral("345"));
        EXPECT_EQ(e.boardValue(f.board()), 345) << e.edit->objectName().toStdString();
    }
    // None of these edits touches the settings file.
    EXPECT_EQ(f.fileBytes(), file);
}

TEST_F(ConfigPreview, AZeroWidthGoesToTheBoardAtOnce)
{
    TfrmConfig &d = openInUserMode();
    // The bound is at most 1 rather than exactly 0, so the window may keep a single pixel.
    d.edt_width->setValue(0);
    EXPECT_LE(f.board().width(), 1);
}

TEST_F(ConfigPreview, FullScreenLeavesTheBoardAloneUntilUserSizeIsChecked)
{
    TfrmConfig &d = openInUserMode();
    QTest::mouseClick(d.RB_Full, Qt::LeftButton);
    // Choosing full screen maximizes the board at once.
    EXPECT_TRUE(f.board().windowState().testFlag(Qt::WindowMaximized));
    const QRect before = f.board().geometry();
    d.edt_width->setValue(1000);
    d.edt_height->setValue(700);
    d.edt_left->setValue(-5);
    d.EDT_top->setValue(6);
    // While the board is maximized, size and position edits are not applied to it.
    EXPECT_EQ(f.board().geometry(), before);

    // Switching back to user size applies the latest four values together, including the negative
    // left of -5.
    QTest::mouseClick(d.RB_user, Qt::LeftButton);
    EXPECT_EQ(f.board().windowState(), Qt::WindowNoState);
    EXPECT_EQ(f.board().geometry(), QRect(-5, 6, 1000, 700));
}

TEST_F(ConfigPreview, TitlesFollowTheirEdits)
{
    TfrmConfig &d = f.open();
    // keyClicks types one key at a time, and the label tracks the edit's text.
    QTest::keyClicks(d.title1, QStringLiteral("Go"));
    EXPECT_EQ(f.board().label(1)->text(), QStringLiteral("Go"));
    d.title2->setText(QStringLiteral("还有"));
    EXPECT_EQ(f.board().label(2)->text(), QStringLiteral("还有"));
    // Clearing the edit must leave an empty label, not the last text.
    d.title1->clear();
    EXPECT_TRUE(f.board().label(1)->text().isEmpty());
}

TEST_F(ConfigPreview, ShowBoxesShowAndHideTheirElements)
{
    TfrmConfig &d = f.open();
    // Each checkbox is paired with the board element it controls: labels 3, 4 and 5 and the clock.
    const std::vector<std::pair<QCheckBox *, QWidget *>> pairs = {
        {d.cb_showNYR, f.board().label(3)},
        {d.cb_showWeek, f.board().label(4)},
        {d.cb_showSFm, f.board().label(5)},
        {d.cb_ShowClock, f.board().clock()},
    };
    for (const auto &[box, element] : pairs) {
        // The boxes start checked on a fresh fixture, so the first click unticks them and hides
        // the element.
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_TRUE(element->isHidden()) << box->objectName().toStdString();
        // setChecked without a click shows the element again, so the handler acts on the change of
        // state.
        box->setChecked(true);
        EXPECT_FALSE(element->isHidden()) << box->objectName().toStdString();
    }
}

TEST_F(ConfigPreview, CentringAndTheFormatsChangeNothingOnTheBoard)
{
    TfrmConfig &d = f.open();
    // Cleared so that any board request from the four changes below would show up.
    f.board().calls.clear();
    const QPoint title1 = f.board().label(1)->pos();
    QTest::mouseClick(d.cb_Center_Title1, Qt::LeftButton);
    QTest::mouseClick(d.cb_Center_Title2, Qt::LeftButton);
    d.cbb_diff->setCurrentIndex(3);
    d.cbb_nyr->setEditText(QStringLiteral("yyyy"));
    // Centring a title is not previewed: label 1 keeps its position.
    EXPECT_EQ(f.board().label(1)->pos(), title1);
    EXPECT_TRUE(f.board().calls.isEmpty());
    // No settings file exists, so the dialog wrote nothing either.
    EXPECT_FALSE(QFile::exists(f.iniPath()));
}

// One row of the picture table: the file to create, the text typed into the name edit, and the
// board requests and error it must cause.
struct PictureCase
{
    const char *name;
    const char *file; // created in the folder: ".png" a picture, ".gif" an unreadable kind
    const char *typed; // the name typed; "<file>" for the file's full path
    QStringList calls; // what the board was asked, "<file>" for the full path
    const char *error; // the error shown, or nothing
};

void PrintTo(const PictureCase &c, std::ostream *os)
{
    *os << c.name;
}

class ConfigPicture : public ::testing::TestWithParam<PictureCase>
{
};

TEST_P(ConfigPicture, LoadsShowsOrHidesThePicture)
{
    const PictureCase &c = GetParam();
    ConfigFixture f;
    TfrmConfig &d = f.open();
    f.board().calls.clear();
    QString file;
    // A case with an empty file name creates nothing, and file stays empty for the substitutions
    // below.
    if (*c.file)
        file = writePng(f.path(QLatin1String(c.file)));
    QString typed = QString::fromUtf8(c.typed);
    typed.replace(QStringLiteral("<file>"), file);
    typed.replace(QStringLiteral("<dir>"), QDir::tempPath());
    d.file_back->lineEdit()->setText(typed);
    QStringList expected = c.calls;
    expected.replaceInStrings(QStringLiteral("<file>"), file);
    // Compared in order. A readable picture is loaded and then made visible; a missing file or a
    // folder only hides; an unknown extension is loaded and reported but never made visible.
    EXPECT_EQ(f.board().calls, expected);
    // f.errors holds the messages reported during the case. It must hold exactly the case's error,
    // or nothing at all when that error is empty.
    EXPECT_EQ(f.errors, *c.error ? QStringList {QString::fromUtf8(c.error)} : QStringList {});
}

INSTANTIATE_TEST_SUITE_P(Names, ConfigPicture,
    ::testing::Values(PictureCase {"Picture", "b.png", "<file>", {"load:<file>", "visible:1"}, ""},
        PictureCase {"MissingFile", "", "/no/such/b.png", {"visible:0"}, ""},
        PictureCase {"Folder", "", "<dir>", {"visible:0"}, ""},
        PictureCase {"UnreadableKind", "b.gif", "<file>", {"load:<file>"},
            "Unknown picture file extension (.gif)"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ConfigPreview, ClearingThePictureNameHidesThePicture)
{
    const QString png = writePng(f.path(QStringLiteral("b.png")));
    f.store({{"backjpg", png}});
    TfrmConfig &d = f.open();
    f.board().calls.clear();
    d.file_back->lineEdit()->clear();
    // Clearing the name only hides the picture; no load request is made.
    EXPECT_EQ(f.board().calls, QStringList {QStringLiteral("visible:0")});
}

TEST_F(ConfigPreview, BrowsingForAPictureLoadsIt)
{
    TfrmConfig &d = f.open();
    const QString png = writePng(f.path(QStringLiteral("b.png")));
    QString title, filter;
    const SeamGuard fileDialog(
        FileNameEdit::openFileSeam(), [&](const QString &t, const QString &, const QString &fl) {
            title = t;
            filter = fl;
            return QString(png);
        });
    f.board().calls.clear();
    QTest::mouseClick(d.file_back->browseButton(), Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("请选择背景文件"));
    // Only the start of the filter is checked, so whatever follows the opening parenthesis may
    // vary.
    EXPECT_TRUE(filter.startsWith(
        QStringLiteral("Image Files(*.bmp;*.jpg;*.jpeg;*.gif;*.emf;*.ico;*.pcx;*.ani;*.wmf) (")))
        << filter.toStdString();
    EXPECT_EQ(f.board().calls,
        (QStringList {QStringLiteral("load:") + png, QStringLiteral("visible:1")}));
}

TEST_F(ConfigPreview, PickedColoursReachTheBoard)
{
    TfrmConfig &d = f.open();
    const qint32 buttonFace = -16777201;
    d.color_back->setColor(buttonFace);
    EXPECT_EQ(f.board().boardColor, buttonFace); // the board takes the unconverted colour

    struct Pick
    {
        ColorPicker *picker;
        // A pointer to member function, so one loop can check all six clock colours through their
        // getters.
        quint32 (AnalogClock::*get)() const;
    };
    const std::vector<Pick> picks = {
        {d.c_hour, &AnalogClock::hourColor},
        {d.C_min, &AnalogClock::minuteColor},
        {d.C_sec, &AnalogClock::secondColor},
        {d.c_MajorTicks, &AnalogClock::majorTicksColor},
        {d.c_center, &AnalogClock::centerBottomColor},
        {d.c_center1, &AnalogClock::centerTopColor},
    };
    AnalogClock *clock = f.board().clock();
    for (const Pick &p : picks) {
        p.picker->setColor(0x0080FF); // orange as 0x00BBGGRR
        // Read as 0x00BBGGRR, 0x0080FF has red FF, green 80 and blue 00, so the clock receives the
        // opaque ARGB value 0xFFFF8000.
        EXPECT_EQ((clock->*p.get)(), 0xFFFF8000u) << p.picker->objectName().toStdString();
        p.picker->setColor(buttonFace);
        // For the clock, buttonFace goes through toClockColor, unlike the board colour above,
        // which is passed on unchanged.
        EXPECT_EQ((clock->*p.get)(), toClockColor(buttonFace))
            << p.picker->objectName().toStdString();
    }
}

TEST_F(ConfigPreview, ACustomColourFromTheColourDialogReachesTheBoard)
{
    TfrmConfig &d = f.open();
    const SeamGuard colorDialog(ColorPicker::colorDialogSeam(),
        [](const QColor &, QWidget *) { return std::optional<QColor>(QColor(0x12, 0x34, 0x56)); });
    d.color_back->setCurrentIndex(ColorPicker::kCustomIndex);
    emit d.color_back->activated(ColorPicker::kCustomIndex);
    // The chosen colour is stored as 0x00BBGGRR, so 0x12, 0x34, 0x56 becomes 0x563412.
    EXPECT_EQ(f.board().boardColor, 0x563412);
}

TEST_F(ConfigPreview, DoubleClickingTheCaptionsDoesNothing)
{
    // Values that differ from the defaults, so any clearing would be visible afterwards.
    f.store({{"backjpg", QStringLiteral("/x.jpg")}, {"color_back", QStringLiteral("255")},
        {"DateTime", QStringLiteral("2024-5-1 8:30:15")}});
    TfrmConfig &d = f.open();
    // Shown so the double-clicks land on real, visible labels.
    d.show();
    const QByteArray file = f.fileBytes();
    const DateTime target = d.date->value();
    f.board().calls.clear();
    for (QLabel *caption : {d.Label5, d.Label6, d.Label7}) {
        // The tooltip is checked for each caption; after the double-click, the picture name,
        // colour, date, board and file must all be as they were.
        EXPECT_EQ(caption->toolTip(), QStringLiteral("双击清除所有"));
        QTest::mouseDClick(caption, Qt::LeftButton);
    }
    EXPECT_EQ(d.file_back->fileName(), QStringLiteral("/x.jpg"));
    EXPECT_EQ(d.color_back->color(), 255);
    EXPECT_EQ(d.date->value(), target);
    EXPECT_TRUE(f.board().calls.isEmpty());
    EXPECT_EQ(f.fileBytes(), file);
}

} // namespace

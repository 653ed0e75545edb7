/*
 * Tests drive AAFontDialog through its child widgets, found by object name, and compare
 * labelFont() and effects(), for both the dialog and its preview, with the values expected. The
 * file dialog, error reports and the dialog's own modal run are replaced through seams. As a
 * result, no window waits for a user, and reported texts collect in a list. A parameterised suite
 * changes one control at a time from default values. Other tests check spin-box ranges, the
 * font-lock switch, texture loading and errors, fitting a small screen, the Enter key and the
 * mouse wheel over the scrolling page.
 */
#include "widgets/aafontdialog.h"

#include "platform/errorreport.h"
#include "widgets/colorpicker.h"
#include "widgets/filenameedit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Members are built in declaration order, so the reporter seam is in place before the dialog
// exists. The dialog is destroyed first, while the seam still stands.
class FontDialogTest : public ::testing::Test
{
protected:
    // EXPECT_NE records a failure for a missing child but lets the test go on, returning the
    // pointer as found.
    template<typename T> T *control(const char *name)
    {
        T *w = dialog.findChild<T *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // A 4 by 4 green image is always saved as PNG data. Only the extension in name differs, and
    // that is what loadTextureFile judges the file by.
    QString writePicture(const char *name)
    {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::green);
        QString path = dir.filePath(QLatin1String(name));
        image.save(path, "PNG");
        return path;
    }

    QTemporaryDir dir;
    // Every text the dialog reports through the error seam, in order.
    QStringList errors;
    const SeamGuard<void(const QString &)> m_reporter {
        errorReportSeam(), [this](const QString &text) { errors << text; }};
    AAFontDialog dialog;
};

// Values at the ends of their keys' widths, several outside what the spin boxes offer.
TextEffects unusualEffects()
{
    TextEffects e;
    e.alpha = 200;
    e.blur = 255;
    e.noise = 17;
    e.spray = 255;
    // The angle box offers only -360 to 360, far from -32768. In the same way, blur 255 and
    // shadowBlur 180 exceed their 0 to 100 boxes. These values test that an untouched control does
    // not clamp what it was given.
    e.angle = -32768;
    e.outline = true;
    e.vertMirror = true;
    e.shadow = false;
    e.shadowAlpha = 0;
    e.shadowBlur = 180;
    e.shadowColor = -16777201;
    e.shadowOffsetX = -128;
    e.shadowOffsetY = 127;
    e.gradual = true;
    e.gradualStartColor = 0x123456;
    e.gradualEndColor = 0xFF;
    e.gradualStyle = GradualStyle::CenterToTB;
    e.texture = true;
    e.textureMode = TextureMode::Normal;
    return e;
}

// setLabelFont and setEffects must keep what they get, even values no control can show, such as
// size 2000 and an uninstalled face, so reading back without touching a control returns equal
// structs.
TEST_F(FontDialogTest, ValuesTheUserLeavesAloneComeBackExactly)
{
    LabelFont font;
    font.name = QStringLiteral("No Such Face");
    font.size = 2000;
    font.color = 0x1FFFFFFF;
    font.style = FontStyle::Italic | FontStyle::Underline;
    dialog.setLabelFont(font);
    dialog.setEffects(unusualEffects());
    EXPECT_EQ(dialog.labelFont(), font);
    EXPECT_EQ(dialog.effects(), unusualEffects());
    // The preview shows them too.
    EXPECT_EQ(dialog.preview()->labelFont(), font);
    EXPECT_EQ(dialog.preview()->effects(), unusualEffects());
    // A face that is not installed still shows as the combo box's edit text.
    EXPECT_EQ(control<QComboBox>("fontName")->currentText(), QStringLiteral("No Such Face"));
}

// One control, found by object name, what to do to it, and how the expected values differ from the
// values the dialog was given.
struct ControlCase
{
    const char *name = nullptr;
    std::function<void(QWidget *)> act;
    std::function<void(LabelFont &, TextEffects &)> expect; // applied to the values before
};

// gtest prints a parameter with this overload, so a failing case names its control.
void PrintTo(const ControlCase &c, std::ostream *os)
{
    *os << c.name;
}

class FontDialogControls : public FontDialogTest, public ::testing::WithParamInterface<ControlCase>
{
};

// The dialog and the local copies start from the same default-constructed values. expect therefore
// changes only the field the control owns, and a control that also moves another field fails the
// comparison.
TEST_P(FontDialogControls, EachControlChangesItsOwnValueOnly)
{
    const ControlCase &c = GetParam();
    LabelFont font;
    TextEffects effects;
    dialog.setLabelFont(font);
    dialog.setEffects(effects);
    QWidget *w = dialog.findChild<QWidget *>(QLatin1String(c.name));
    ASSERT_NE(w, nullptr) << c.name;
    // The action runs on the found widget, cast to the type its helper expects.
    c.act(w);
    c.expect(font, effects);
    EXPECT_EQ(dialog.labelFont(), font);
    EXPECT_EQ(dialog.effects(), effects);
    EXPECT_EQ(dialog.preview()->labelFont(), font);
    EXPECT_EQ(dialog.preview()->effects(), effects);
}

// Each helper returns an action that keeps its value by copy, so the list of cases can be plain
// data.
auto spinTo(int v)
{
    return [v](QWidget *w) { qobject_cast<QSpinBox *>(w)->setValue(v); };
}
auto toggle()
{
    return [](QWidget *w) { qobject_cast<QCheckBox *>(w)->toggle(); };
}
auto pick(qint32 c)
{
    return [c](QWidget *w) { qobject_cast<ColorPicker *>(w)->setColor(c); };
}
auto choose(int i)
{
    return [i](QWidget *w) { qobject_cast<QComboBox *>(w)->setCurrentIndex(i); };
}

// A toggle flips the default. The expected values therefore show the defaults: shadow on, the
// other boxes off, and no font style, since bold sets style to Bold alone. The cases also tie
// combo rows to values: index 5 is expected to give CenterToTB, and index 2 to give Center. Each
// case is named after its control.
INSTANTIATE_TEST_SUITE_P(Controls, FontDialogControls,
    ::testing::Values(
        ControlCase {"fontName",
            [](QWidget *w) { qobject_cast<QComboBox *>(w)->setEditText(QStringLiteral("黑体")); },
            [](LabelFont &f, TextEffects &) { f.name = QStringLiteral("黑体"); }},
        ControlCase {"fontSize", spinTo(72), [](LabelFont &f, TextEffects &) { f.size = 72; }},
        ControlCase {
            "bold", toggle(), [](LabelFont &f, TextEffects &) { f.style = FontStyle::Bold; }},
        ControlCase {
            "italic", toggle(), [](LabelFont &f, TextEffects &) { f.style = FontStyle::Italic; }},
        ControlCase {"underline", toggle(),
            [](LabelFont &f, TextEffects &) { f.style = FontStyle::Underline; }},
        ControlCase {"strikeOut", toggle(),
            [](LabelFont &f, TextEffects &) { f.style = FontStyle::StrikeOut; }},
        ControlCase {
            "fontColor", pick(-16777208), [](LabelFont &f, TextEffects &) { f.color = -16777208; }},
        ControlCase {"shadow", toggle(), [](LabelFont &, TextEffects &e) { e.shadow = false; }},
        ControlCase {
            "shadowColor", pick(0xFF), [](LabelFont &, TextEffects &e) { e.shadowColor = 0xFF; }},
        ControlCase {
            "shadowAlpha", spinTo(33), [](LabelFont &, TextEffects &e) { e.shadowAlpha = 33; }},
        ControlCase {
            "shadowBlur", spinTo(5), [](LabelFont &, TextEffects &e) { e.shadowBlur = 5; }},
        ControlCase {"shadowOffsetX", spinTo(-128),
            [](LabelFont &, TextEffects &e) { e.shadowOffsetX = -128; }},
        ControlCase {"shadowOffsetY", spinTo(127),
            [](LabelFont &, TextEffects &e) { e.shadowOffsetY = 127; }},
        ControlCase {"gradual", toggle(), [](LabelFont &, TextEffects &e) { e.gradual = true; }},
        ControlCase {"gradualStartColor", pick(0x00FF00),
            [](LabelFont &, TextEffects &e) { e.gradualStartColor = 0x00FF00; }},
        ControlCase {"gradualEndColor", pick(0x654321),
            [](LabelFont &, TextEffects &e) { e.gradualEndColor = 0x654321; }},
        ControlCase {"gradualStyle", choose(5),
            [](LabelFont &, TextEffects &e) { e.gradualStyle = GradualStyle::CenterToTB; }},
        ControlCase {"texture", toggle(), [](LabelFont &, TextEffects &e) { e.texture = true; }},
        ControlCase {"textureMode", choose(2),
            [](LabelFont &, TextEffects &e) { e.textureMode = TextureMode::Center; }},
        ControlCase {"alpha", spinTo(0), [](LabelFont &, TextEffects &e) { e.alpha = 0; }},
        ControlCase {"blur", spinTo(100), [](LabelFont &, TextEffects &e) { e.blur = 100; }},
        ControlCase {"noise", spinTo(255), [](LabelFont &, TextEffects &e) { e.noise = 255; }},
        ControlCase {"spray", spinTo(9), [](LabelFont &, TextEffects &e) { e.spray = 9; }},
        ControlCase {"angle", spinTo(-90), [](LabelFont &, TextEffects &e) { e.angle = -90; }},
        ControlCase {"outline", toggle(), [](LabelFont &, TextEffects &e) { e.outline = true; }},
        ControlCase {
            "horzMirror", toggle(), [](LabelFont &, TextEffects &e) { e.horzMirror = true; }},
        ControlCase {
            "vertMirror", toggle(), [](LabelFont &, TextEffects &e) { e.vertMirror = true; }}),
    [](const auto &info) { return std::string(info.param.name); });

// Each box's range must match what its key can hold. ValuesTheUserLeavesAloneComeBackExactly shows
// that a value outside the box is still kept while the box is untouched.
TEST_F(FontDialogTest, SpinBoxesStayWithinTheirKeysWidths)
{
    struct Range
    {
        const char *name;
        int min, max;
    };
    const Range ranges[] = {{"alpha", 0, 100}, {"shadowAlpha", 0, 100}, {"blur", 0, 100},
        {"shadowBlur", 0, 100}, {"noise", 0, 255}, {"spray", 0, 255}, {"shadowOffsetX", -128, 127},
        {"shadowOffsetY", -128, 127}, {"angle", -360, 360}};
    for (const Range &r : ranges) {
        auto *box = control<QSpinBox>(r.name);
        EXPECT_EQ(box->minimum(), r.min) << r.name;
        EXPECT_EQ(box->maximum(), r.max) << r.name;
    }
}

TEST_F(FontDialogTest, WithoutFontChoiceOnlyTheEffectsAreEditable)
{
    // With font choice off, the font size box is disabled while effect boxes such as alpha stay
    // enabled. Turning it back on enables them again.
    dialog.setAllowChangeFont(false);
    EXPECT_FALSE(control<QSpinBox>("fontSize")->isEnabled());
    EXPECT_TRUE(control<QSpinBox>("alpha")->isEnabled());
    dialog.setAllowChangeFont(true);
    EXPECT_TRUE(control<QSpinBox>("fontSize")->isEnabled());
}

TEST_F(FontDialogTest, TexturePictureLoadsFromAFileAndClears)
{
    const QString png = writePicture("tex.png");
    // The open-file seam returns the picture at once instead of showing a file dialog; its three
    // arguments are ignored.
    const SeamGuard fileDialog(FileNameEdit::openFileSeam(),
        [&](const QString &, const QString &, const QString &) { return QString(png); });
    QTest::mouseClick(control<QPushButton>("textureLoad"), Qt::LeftButton);
    EXPECT_EQ(dialog.effects().texturePicture.kind(), Picture::Kind::Png);
    EXPECT_EQ(dialog.effects().texturePicture.image().size(), QSize(4, 4));
    // The preview is given the same picture as the dialog.
    EXPECT_EQ(dialog.preview()->effects().texturePicture, dialog.effects().texturePicture);
    EXPECT_TRUE(errors.isEmpty());

    // The clear button empties the picture again.
    QTest::mouseClick(control<QPushButton>("textureClear"), Qt::LeftButton);
    EXPECT_TRUE(dialog.effects().texturePicture.isEmpty());
}

TEST_F(FontDialogTest, AnUnreadableTextureIsReportedAndChangesNothing)
{
    // A good picture is loaded first, so an error would have something to overwrite. The second
    // file holds PNG data, but its .gif extension is refused.
    dialog.loadTextureFile(writePicture("tex.png"));
    const Picture before = dialog.effects().texturePicture;
    dialog.loadTextureFile(writePicture("tex.gif"));
    // The error goes out once through the reporter seam, naming the extension, and the earlier
    // picture stays.
    EXPECT_EQ(errors, QStringList {QStringLiteral("Unknown picture file extension (.gif)")});
    EXPECT_EQ(dialog.effects().texturePicture, before);
}

TEST_F(FontDialogTest, ExecuteAsksTheHookInsteadOfTheUser)
{
    int runs = 0;
    // The hook stands in for the modal run: execute() returns what the hook returns, here true
    // only if it was handed this very dialog.
    const SeamGuard fontDialog(AAFontDialog::executeSeam(), [&](AAFontDialog &d) {
        ++runs;
        return &d == &dialog;
    });
    EXPECT_TRUE(dialog.execute());
    EXPECT_EQ(runs, 1);
}

// A small or high-DPI screen (1280 x 800 at twice the scale leaves 400 logical pixels) still
// shows the whole dialog with its buttons; what does not fit scrolls.
TEST_F(FontDialogTest, FitsASmallScreenWithItsButtonsShowing)
{
    // A local dialog of its own, built and shown apart from the fixture's one.
    AAFontDialog dialog;
    // 340 lies below the 400 logical pixels of the small screen, leaving room for the window
    // frame.
    EXPECT_LE(dialog.minimumSizeHint().height(), 340);
    EXPECT_LE(dialog.minimumSize().height(), 340);

    dialog.show();
    // The available area excludes desktop panels. The whole frame, title bar included, must lie
    // inside it.
    const QRect screen = dialog.screen()->availableGeometry();
    EXPECT_LE(dialog.frameGeometry().height(), screen.height());
    EXPECT_TRUE(screen.contains(dialog.frameGeometry())) << dialog.frameGeometry().height();
    for (QAbstractButton *button : dialog.findChild<QDialogButtonBox *>()->buttons()) {
        // Each button's rect, mapped into dialog coordinates, must lie inside the dialog, so no
        // button is cut off or scrolled away.
        const QRect onDialog(button->mapTo(&dialog, QPoint()), button->size());
        EXPECT_TRUE(dialog.rect().contains(onDialog)) << button->text().toStdString();
    }
}

TEST_F(FontDialogTest, TheFaceTypedIsStoredAndEnterPressesOk)
{
    // Key clicks reach only an active window, so the dialog is shown and activated before typing.
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto *name = control<QComboBox>("fontName");
    name->setFocus();
    // Selecting all lets the typed name replace the face the box showed.
    name->lineEdit()->selectAll();
    // An installed face's name is the start of a longer one.
    QTest::keyClicks(name->lineEdit(), QStringLiteral("AR PL UMing"));
    // The name stays as typed and is not completed to the longer installed face.
    EXPECT_EQ(name->currentText(), QStringLiteral("AR PL UMing"));
    // Return in the combo box's line edit must reach the default button, accepting and hiding the
    // dialog with the typed face stored.
    QTest::keyClick(name->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.labelFont().name, QStringLiteral("AR PL UMing"));
}

// On a page that scrolls, the wheel over a box the user has not picked scrolls the
// page; a picked box takes the wheel.
TEST_F(FontDialogTest, AWheelOverAnUnfocusedBoxScrollsThePage)
{
    dialog.show();
    // A height of 300 is expected to make the content scroll; the assertion below stops the test
    // otherwise.
    dialog.resize(dialog.width(), 300);
    auto *area = dialog.findChild<QScrollArea *>(QStringLiteral("contentArea"));
    ASSERT_NE(area, nullptr);
    QScrollBar *bar = area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the page must scroll for this test";
    auto *size = control<QSpinBox>("fontSize");
    auto *color = control<ColorPicker>("fontColor");
    const int sizeBefore = size->value();
    const int colorBefore = color->currentIndex();

    // One notch towards the user (-120 in the y of the angle delta), at the widget's centre, sent
    // straight to the widget.
    auto wheel = [](QWidget *w) {
        const QPointF at = QRectF(w->rect()).center();
        QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w, &event);
    };
    for (QWidget *box : {static_cast<QWidget *>(size), static_cast<QWidget *>(color)}) {
        // The bar value is read again for each box, because the first wheel has already scrolled
        // the page.
        const int scrolled = bar->value();
        wheel(box);
        EXPECT_GT(bar->value(), scrolled) << box->objectName().toStdString();
        EXPECT_FALSE(box->hasFocus());
    }
    // Neither wheel may change a box's value.
    EXPECT_EQ(size->value(), sizeBefore);
    EXPECT_EQ(color->currentIndex(), colorBefore);

    // Focus holds only in an active window. Once the spin box has focus, the same wheel changes
    // its value and leaves the page where it was.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    size->setFocus();
    const int scrolled = bar->value();
    wheel(size);
    EXPECT_NE(size->value(), sizeBefore);
    EXPECT_EQ(bar->value(), scrolled);
}

} // namespace

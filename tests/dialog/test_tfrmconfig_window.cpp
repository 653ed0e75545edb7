// The dialog as built: window, pages, controls, texts, hints and lists.
#include "configfixture.h"

#include "widgets/colorpicker.h"
#include "widgets/filenameedit.h"
#include "widgets/integeredit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>

namespace {

// Every test gets its own fixture, so each one sees a dialog freshly opened by ConfigFixture and
// none inherits state changed by another.
class ConfigWindow : public ::testing::Test
{
protected:
    ConfigFixture f;
    // This initialiser relies on f being declared first: members are built in declaration order,
    // so moving d above f would call open() on an unbuilt fixture.
    TfrmConfig &d = f.open();
};

TEST_F(ConfigWindow, IsAFixedStayOnTopDialogWithOnlyACloseBox)
{
    EXPECT_EQ(d.windowTitle(), QStringLiteral("设置"));
    EXPECT_EQ(d.size(), QSize(377, 365));
    // Equal minimum and maximum sizes are what make the window fixed, since the user can then
    // neither shrink nor grow it.
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    const Qt::WindowFlags flags = d.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(d.font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(d.font().pixelSize(), 12);
    const QRect screen = d.screen()->geometry();
    // Both centres are halved with integer division, so the check passes when they fall in the
    // same pair of pixels: 400 and 401 both give 200, while 401 and 402 give 200 and 201 and fail.
    EXPECT_EQ(d.geometry().center().x() / 2, screen.center().x() / 2);
    EXPECT_EQ(d.geometry().center().y() / 2, screen.center().y() / 2);
}

TEST_F(ConfigWindow, PagesAndButtons)
{
    EXPECT_EQ(d.PageControl1->geometry(), QRect(16, 16, 348, 297));
    // ASSERT rather than EXPECT, so a wrong page count stops the test before tabText reads an
    // index that does not exist.
    ASSERT_EQ(d.PageControl1->count(), 5);
    EXPECT_EQ(d.PageControl1->tabText(0), QStringLiteral("系统"));
    EXPECT_EQ(d.PageControl1->tabText(1), QStringLiteral("文字"));
    EXPECT_EQ(d.PageControl1->tabText(2), QStringLiteral("模拟钟"));
    EXPECT_EQ(d.PageControl1->tabText(3), QStringLiteral("更多"));
    EXPECT_EQ(d.PageControl1->tabText(4), QStringLiteral("日程"));
    EXPECT_EQ(d.PageControl1->currentIndex(), 0);
    EXPECT_EQ(d.btnok->text(), QStringLiteral("确 定"));
    EXPECT_EQ(d.btncancel->text(), QStringLiteral("取 消"));
    EXPECT_EQ(d.btnok->y(), 328);
    EXPECT_EQ(d.btncancel->y(), 328);
    EXPECT_GT(d.btncancel->x(), d.btnok->x());
    EXPECT_TRUE(d.btnok->isDefault());
    EXPECT_FALSE(d.btncancel->isDefault());
}

// One row of the table: the objectName to look up, the expected UTF-8 caption, and the expected
// tooltip, where an empty string means the widget has no caption or no hint.
struct TextCase
{
    const char *object;
    const char *text;
    const char *hint;
};

// Deriving from ConfigWindow gives each parameter its own freshly opened dialog.
class ConfigTexts : public ConfigWindow, public ::testing::WithParamInterface<TextCase>
{
};

TEST_P(ConfigTexts, ControlCarriesItsTextAndHint)
{
    const TextCase &c = GetParam();
    // findChild searches the whole widget tree by objectName, so the control is found whichever
    // page holds it.
    QWidget *w = d.findChild<QWidget *>(QLatin1String(c.object));
    ASSERT_NE(w, nullptr) << c.object;
    QString text;
    // Only buttons, labels and group boxes have a caption to read; any other widget, such as
    // file_back or color_back, leaves text empty, which is why their cases expect "".
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        text = b->text();
    else if (auto *l = qobject_cast<QLabel *>(w))
        text = l->text();
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        text = g->title();
    EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.object;
    EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.hint)) << c.object;
}

// The generator names each case after its object, so every object name in this list must be unique
// and made only of letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Controls, ConfigTexts,
    ::testing::Values(TextCase {"Label5", "目标时间", "双击清除所有"},
        TextCase {"Label6", "图片", "双击清除所有"}, TextCase {"Label7", "纯色", "双击清除所有"},
        TextCase {"GB_mode", "显示模式", ""}, TextCase {"GB_back", "背景", ""},
        TextCase {"RB_Full", "全屏", ""}, TextCase {"RB_user", "自定义\n大\u3000小", ""},
        TextCase {"file_back", "", "图片不存在则显示纯色"},
        TextCase {"color_back", "", "图片不存在则显示纯色"},
        TextCase {"cb_Center_Title1", "居中", ""}, TextCase {"cb_Center_Title2", "居中", ""},
        TextCase {"cb_showNYR", "显示", ""}, TextCase {"cb_showSFm", "显示", ""},
        TextCase {"cb_showWeek", "显示", ""}, TextCase {"cb_ShowClock", "显示", ""},
        TextCase {"btn_font_1", "字体", "设置顶端标题的字体"},
        TextCase {"btn_font_2", "字体", "设置顶端标题的字体"},
        TextCase {"btn_font_nyr", "字体", ""}, TextCase {"btn_font_sfm", "字体", ""},
        TextCase {"btn_font_week", "字体", ""}, TextCase {"btn_font_diff", "字体", ""}),
    [](const auto &info) { return std::string(info.param.object); });

TEST_F(ConfigWindow, CaptionsInFrontOfTheirControls)
{
    QStringList captions;
    // Collects the text of every label anywhere in the dialog, so the loop below checks only that
    // each caption exists, not where it sits or which page holds it.
    for (QLabel *l : d.findChildren<QLabel *>())
        captions << l->text();
    for (const char *text : {"宽", "高", "左", "上", "标题1", "标题2", "年月日", "时分秒", "星期",
             "时差", "时针", "分针", "秒针", "标记", "中心", "中心外缘"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(text))) << text;
}

// Returns the item texts in list order, and an empty list for an empty box.
QStringList items(QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

TEST_F(ConfigWindow, TheFourListsAndWhetherTheyTakeFreeText)
{
    // QStringList equality compares item by item, so the order of entries is checked as well as
    // their text.
    EXPECT_EQ(items(d.cbb_nyr),
        (QStringList {"yyyy年mm月dd日", "yyyy年m月d日", "yyyy-mm-dd", "yyyy-m-d", "yyyy.mm.dd",
            "yyyy.m.d", "yyyy/mm/dd", "yyyy/m/d", "mm月dd日", "m月d日"}));
    EXPECT_EQ(items(d.cbb_sfm),
        (QStringList {"hh时nn分ss秒", "hh时nn分", "h时n分s秒", "h时n分", "hh:nn:ss", "hh:nn",
            "h:n:s", "h:n"}));
    EXPECT_EQ(items(d.cbb_week),
        (QStringList {"星期日,星期一,星期二,星期三,星期四,星期五,星期六",
            "Sunday,Monday, Tuesday,Wednesday,Thursday,Friday,Saturday",
            "Sun,Mon, Tue,Wed,Thu,Fri,Sat"}));
    EXPECT_EQ(items(d.cbb_diff),
        (QStringList {"d天hh时nn分ss秒", "d天hh时nn分", "d天h时n分s秒", "d天h时n分", "d:hh:nn:ss",
            "d:hh:nn", "d:h:n:s", "d:h:n", "d天"}));
    // Only the date and time lists accept typed formats; the week and difference lists limit the
    // user to the given entries.
    EXPECT_TRUE(d.cbb_nyr->isEditable());
    EXPECT_TRUE(d.cbb_sfm->isEditable());
    EXPECT_FALSE(d.cbb_week->isEditable());
    EXPECT_FALSE(d.cbb_diff->isEditable());
}

TEST_F(ConfigWindow, IntegerEditsShowNegativesInTheirOwnForm)
{
    EXPECT_EQ(d.edt_width->negativeStyle(), NegativeStyle::Parentheses);
    EXPECT_EQ(d.edt_height->negativeStyle(), NegativeStyle::Parentheses);
    EXPECT_EQ(d.EDT_top->negativeStyle(), NegativeStyle::Parentheses);
    EXPECT_EQ(d.edt_left->negativeStyle(), NegativeStyle::MinusSign);
}

TEST_F(ConfigWindow, ThePictureBrowserHasItsTitleAndFilter)
{
    EXPECT_EQ(d.file_back->dialogTitle(), QStringLiteral("请选择背景文件"));
    EXPECT_EQ(d.file_back->filter(),
        QStringLiteral("Image Files(*.bmp;*.jpg;*.jpeg;*.gif;*.emf;*.ico;*.pcx;*.ani;*.wmf)|"
                       "*.bmp;*.jpg;*.jpeg;*.gif;*.emf;*.ico;*.pcx;*.ani;*.wmf"));
}

TEST_F(ConfigWindow, ClockPageHasSixColourPickersInTwoColumns)
{
    const QList<ColorPicker *> left = {d.c_hour, d.C_min, d.C_sec};
    const QList<ColorPicker *> right = {d.c_MajorTicks, d.c_center1, d.c_center};
    // The rows are matched by index: each left picker must share its y with the right picker in
    // the same row and sit left of it, and from row 1 on the left column must move down, which
    // also orders the right column through those shared y values.
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(left[row]->y(), right[row]->y());
        EXPECT_LT(left[row]->x(), right[row]->x());
        if (row > 0) {
            EXPECT_GT(left[row]->y(), left[row - 1]->y());
        }
    }
}

} // namespace

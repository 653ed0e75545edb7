/*
 * Builds the settings dialog's widgets at fixed pixel positions: a tab widget with four pages
 * (system, text, analog clock, more) above an OK and a Cancel button. Each page builder makes a
 * parentless QWidget, creates its children on it or on a group box, and stores each control in a
 * TfrmConfig member. `place` sets the object name and geometry in one call and hands back the
 * widget with its own type, so the result can be assigned to a typed member. Nothing here reads or
 * writes settings, and no handlers are connected; the only connection links the opacity spin box
 * and slider. createControls must run before any member control is used, since it is where each
 * one is first created.
 */
#include "tfrmconfig.h"

#include "datetimepicker.h"
#include "desktopsettings.h"
#include "platform/windowplatform.h"
#include "widgets/colorpicker.h"
#include "widgets/filenameedit.h"
#include "widgets/integeredit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// Tooltip texts shared by several controls; kClearHint goes on every caption whose control can be
// cleared, kBackHint on both background controls.
const QString kClearHint = QStringLiteral("双击清除所有");
const QString kBackHint = QStringLiteral("图片不存在则显示纯色");
const QString kTitleFontHint = QStringLiteral("设置顶端标题的字体");
// Description and pattern list joined by '|', passed unchanged to FileNameEdit::setFilter.
const QString kBackFilter = QStringLiteral(
    "Image Files(*.bmp;*.jpg;*.jpeg;*.gif;*.emf;*.ico;*.pcx;*.ani;*.wmf)|*.bmp;*.jpg;*.jpeg;*.gif;"
    "*.emf;*.ico;*.pcx;*.ani;*.wmf");

// The label belongs to its parent through Qt's ownership, so callers may drop the returned
// pointer; only the height is fixed, at 16 pixels.
QLabel *caption(const QString &text, QWidget *parent, int x, int y, int w = 48)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(x, y, w, 16);
    return label;
}

// Returns the widget as its own type T, so one expression can create, name, place and assign a
// control to a typed member.
template<typename T> T *place(T *widget, const char *name, int x, int y, int w, int h)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

} // namespace

// The tab widget spans y 16 to 313 (16 + 297), and the buttons sit below it at y 328. Tabs appear
// in addTab order; the fourth page is built after the first three are added, and index 0 is shown
// first.
void TfrmConfig::createControls()
{
    PageControl1 = place(new QTabWidget(this), "PageControl1", 16, 16, 348, 297);
    TabSheet1 = createSystemPage();
    TabSheet2 = createTextPage();
    TabSheet3 = createClockPage();
    PageControl1->addTab(TabSheet1, QStringLiteral("系统"));
    PageControl1->addTab(TabSheet2, QStringLiteral("文字"));
    PageControl1->addTab(TabSheet3, QStringLiteral("模拟钟"));
    TabSheet4 = createMorePage();
    PageControl1->addTab(TabSheet4, QStringLiteral("更多"));
    PageControl1->setCurrentIndex(0);

    // As default button, OK is the one Enter triggers inside the dialog.
    btnok = place(new QPushButton(QStringLiteral("确 定"), this), "btnok", 196, 328, 75, 25);
    btncancel
        = place(new QPushButton(QStringLiteral("取 消"), this), "btncancel", 284, 328, 75, 25);
    btnok->setDefault(true);
}

QWidget *TfrmConfig::createSystemPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));

    // caption sets no object name, so each label that carries the clear hint gets its name here.
    Label5 = caption(QStringLiteral("目标时间"), page, 12, 19, 56);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setToolTip(kClearHint);
    date = place(new DateTimePicker(DateTimePicker::Kind::Date, page), "date", 72, 15, 118, 22);
    Time = place(new DateTimePicker(DateTimePicker::Kind::Time, page), "Time", 198, 15, 90, 22);

    GB_mode = place(new QGroupBox(QStringLiteral("显示模式"), page), "GB_mode", 8, 48, 326, 92);
    // RB_user's two-line text needs a 36-pixel height, so it starts 8 pixels above RB_Full to stay
    // centred on the same line; it is the choice checked by default.
    RB_Full = place(new QRadioButton(QStringLiteral("全屏"), GB_mode), "RB_Full", 12, 36, 56, 20);
    RB_user = place(
        new QRadioButton(QStringLiteral("自定义\n大\u3000小"), GB_mode), "RB_user", 70, 28, 72, 36);
    RB_user->setChecked(true);
    caption(QStringLiteral("宽"), GB_mode, 156, 27, 14);
    edt_width = place(new IntegerEdit(GB_mode), "edt_width", 172, 23, 60, 22);
    caption(QStringLiteral("高"), GB_mode, 244, 27, 14);
    edt_height = place(new IntegerEdit(GB_mode), "edt_height", 260, 23, 60, 22);
    caption(QStringLiteral("左"), GB_mode, 156, 59, 14);
    edt_left = place(new IntegerEdit(GB_mode), "edt_left", 172, 55, 60, 22);
    // Only the left offset shows a minus sign for negative values.
    edt_left->setNegativeStyle(NegativeStyle::MinusSign);
    caption(QStringLiteral("上"), GB_mode, 244, 59, 14);
    EDT_top = place(new IntegerEdit(GB_mode), "EDT_top", 260, 55, 60, 22);

    GB_back = place(new QGroupBox(QStringLiteral("背景"), page), "GB_back", 8, 150, 326, 88);
    Label6 = caption(QStringLiteral("图片"), GB_back, 12, 29, 30);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setToolTip(kClearHint);
    // file_back and color_back both carry kBackHint because the picture and the plain colour are
    // alternatives for the same background.
    file_back = place(new FileNameEdit(GB_back), "file_back", 48, 25, 266, 22);
    file_back->setToolTip(kBackHint);
    file_back->setDialogTitle(QStringLiteral("请选择背景文件"));
    file_back->setFilter(kBackFilter);
    Label7 = caption(QStringLiteral("纯色"), GB_back, 12, 59, 30);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setToolTip(kClearHint);
    color_back = place(new ColorPicker(GB_back), "color_back", 48, 55, 160, 22);
    color_back->setToolTip(kBackHint);
    return page;
}

QWidget *TfrmConfig::createTextPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));

    // Rows are 40 pixels apart from y 14: row(2) is 94 and row(5) is 214; captions sit 4 pixels
    // lower so their 16-pixel text lines up with the 22-pixel edits.
    auto row = [page](int index) { return 14 + index * 40; };
    // One pixel higher and two taller than the edit, so the 24-pixel button straddles its row
    // evenly.
    auto fontButton = [page](const char *name, int y) {
        return place(new QPushButton(QStringLiteral("字体"), page), name, 272, y - 1, 58, 24);
    };
    // The row's checkbox starts checked, one pixel below the row to centre its 20-pixel height on
    // the 22-pixel edit.
    auto showBox = [page](const char *name, const QString &text, int y) {
        auto *box = place(new QCheckBox(text, page), name, 216, y + 1, 52, 20);
        box->setChecked(true);
        return box;
    };
    // Editable combos take a typed pattern; NoInsert keeps typed text out of the item list, so the
    // list stays the fixed presets.
    auto combo = [page](const char *name, int y, bool editable, const QStringList &items) {
        auto *box = place(new QComboBox(page), name, 58, y, 150, 22);
        box->setEditable(editable);
        if (editable) {
            box->setInsertPolicy(QComboBox::NoInsert);
            // A format is stored as typed: completion would turn "hh:nn" into an item
            // that merely starts the same way, and swallow the Enter meant for OK.
            box->setCompleter(nullptr);
        }
        box->addItems(items);
        return box;
    };

    caption(QStringLiteral("标题1"), page, 12, row(0) + 4);
    title1 = place(new QLineEdit(page), "title1", 58, row(0), 150, 22);
    cb_Center_Title1 = showBox("cb_Center_Title1", QStringLiteral("居中"), row(0));
    btn_font_1 = fontButton("btn_font_1", row(0));
    btn_font_1->setToolTip(kTitleFontHint);

    caption(QStringLiteral("标题2"), page, 12, row(1) + 4);
    title2 = place(new QLineEdit(page), "title2", 58, row(1), 150, 22);
    cb_Center_Title2 = showBox("cb_Center_Title2", QStringLiteral("居中"), row(1));
    btn_font_2 = fontButton("btn_font_2", row(1));
    btn_font_2->setToolTip(kTitleFontHint);

    caption(QStringLiteral("年月日"), page, 12, row(2) + 4);
    // Date presets; being editable, the combo also accepts any other pattern typed into it.
    cbb_nyr = combo("cbb_nyr", row(2), true,
        {QStringLiteral("yyyy年mm月dd日"), QStringLiteral("yyyy年m月d日"),
            QStringLiteral("yyyy-mm-dd"), QStringLiteral("yyyy-m-d"), QStringLiteral("yyyy.mm.dd"),
            QStringLiteral("yyyy.m.d"), QStringLiteral("yyyy/mm/dd"), QStringLiteral("yyyy/m/d"),
            QStringLiteral("mm月dd日"), QStringLiteral("m月d日")});
    cb_showNYR = showBox("cb_showNYR", QStringLiteral("显示"), row(2));
    btn_font_nyr = fontButton("btn_font_nyr", row(2));

    caption(QStringLiteral("时分秒"), page, 12, row(3) + 4);
    cbb_sfm = combo("cbb_sfm", row(3), true,
        {QStringLiteral("hh时nn分ss秒"), QStringLiteral("hh时nn分"), QStringLiteral("h时n分s秒"),
            QStringLiteral("h时n分"), QStringLiteral("hh:nn:ss"), QStringLiteral("hh:nn"),
            QStringLiteral("h:n:s"), QStringLiteral("h:n")});
    cb_showSFm = showBox("cb_showSFm", QStringLiteral("显示"), row(3));
    btn_font_sfm = fontButton("btn_font_sfm", row(3));

    caption(QStringLiteral("星期"), page, 12, row(4) + 4);
    // Not editable: each item is one comma-separated list of day names, starting with Sunday.
    cbb_week = combo("cbb_week", row(4), false,
        {QStringLiteral("星期日,星期一,星期二,星期三,星期四,星期五,星期六"),
            QStringLiteral("Sunday,Monday, Tuesday,Wednesday,Thursday,Friday,Saturday"),
            QStringLiteral("Sun,Mon, Tue,Wed,Thu,Fri,Sat")});
    cb_showWeek = showBox("cb_showWeek", QStringLiteral("显示"), row(4));
    btn_font_week = fontButton("btn_font_week", row(4));

    caption(QStringLiteral("时差"), page, 12, row(5) + 4);
    // The difference row has no show checkbox, only a pattern and a font.
    cbb_diff = combo("cbb_diff", row(5), false,
        {QStringLiteral("d天hh时nn分ss秒"), QStringLiteral("d天hh时nn分"),
            QStringLiteral("d天h时n分s秒"), QStringLiteral("d天h时n分"),
            QStringLiteral("d:hh:nn:ss"), QStringLiteral("d:hh:nn"), QStringLiteral("d:h:n:s"),
            QStringLiteral("d:h:n"), QStringLiteral("d天")});
    btn_font_diff = fontButton("btn_font_diff", row(5));
    return page;
}

QWidget *TfrmConfig::createClockPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet3"));
    cb_ShowClock
        = place(new QCheckBox(QStringLiteral("显示"), page), "cb_ShowClock", 16, 14, 80, 20);
    cb_ShowClock->setChecked(true);

    auto picker = [page](const char *name, int x, int y) {
        return place(new ColorPicker(page), name, x, y, 110, 22);
    };
    // Three rows 40 pixels apart; each caption sits 3 pixels lower to line up with its 22-pixel
    // picker, and the two columns start at x 16 and x 172.
    constexpr int rows[3] = {54, 94, 134};
    caption(QStringLiteral("时针"), page, 16, rows[0] + 3, 30);
    c_hour = picker("c_hour", 50, rows[0]);
    caption(QStringLiteral("分针"), page, 16, rows[1] + 3, 30);
    C_min = picker("C_min", 50, rows[1]);
    caption(QStringLiteral("秒针"), page, 16, rows[2] + 3, 30);
    C_sec = picker("C_sec", 50, rows[2]);
    caption(QStringLiteral("标记"), page, 172, rows[0] + 3, 50);
    c_MajorTicks = picker("c_MajorTicks", 224, rows[0]);
    caption(QStringLiteral("中心"), page, 172, rows[1] + 3, 50);
    c_center1 = picker("c_center1", 224, rows[1]);
    caption(QStringLiteral("中心外缘"), page, 172, rows[2] + 3, 50);
    c_center = picker("c_center", 224, rows[2]);
    return page;
}

QWidget *TfrmConfig::createMorePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet4"));
    // Every checkbox on this page is 300 pixels wide at x 12 unless resized afterwards.
    auto box = [](const char *name, const QString &text, QWidget *parent, int y) {
        return place(new QCheckBox(text, parent), name, 12, y, 300, 20);
    };

    auto *atTarget
        = place(new QGroupBox(QStringLiteral("到点时"), page), "GB_notice", 8, 8, 326, 76);
    cb_notice = box("cb_notice", QStringLiteral("到点提醒（桌面通知）"), atTarget, 22);
    cb_notice->setToolTip(QStringLiteral("倒计时到达目标时间时，由桌面显示一条通知并响提示音"));
    cb_noticeFlash = box("cb_noticeFlash", QStringLiteral("倒计时闪烁十秒"), atTarget, 48);

    auto *window = place(new QGroupBox(QStringLiteral("窗口"), page), "GB_window", 8, 92, 326, 104);
    cb_allWorkspaces = box("cb_allWorkspaces", QStringLiteral("在所有工作区显示"), window, 22);
    // Narrowed to 124 pixels so it ends before lbl_workspaces, which starts at x 140 on the same
    // line.
    cb_allWorkspaces->resize(124, cb_allWorkspaces->height());
    // The choices stay stored for a session that can; the notes say which this is not.
    const WindowAbilities can = currentWindowAbilities();
    lbl_workspaces = place(
        new QLabel(QStringLiteral("此桌面会话不支持"), window), "lbl_workspaces", 140, 24, 170, 16);
    // The note is shown only when the session cannot place the window on all workspaces; the
    // checkbox itself stays enabled.
    lbl_workspaces->setVisible(!can.allWorkspaces);
    caption(QStringLiteral("不透明度"), window, 12, 52, 56);
    sp_opacity = place(new QSpinBox(window), "sp_opacity", 72, 48, 64, 22);
    // Spin box and slider share the same range and start value, so they agree before any setting
    // is loaded.
    sp_opacity->setRange(kMinOpacity, kMaxOpacity);
    sp_opacity->setSuffix(QStringLiteral(" %"));
    sp_opacity->setValue(kOpacityKey.def);
    tb_opacity = place(new QSlider(Qt::Horizontal, window), "tb_opacity", 146, 48, 168, 22);
    tb_opacity->setRange(kMinOpacity, kMaxOpacity);
    tb_opacity->setValue(kOpacityKey.def);
    // Linked both ways; the loop stops because Qt emits valueChanged only when a value actually
    // changes.
    connect(tb_opacity, &QSlider::valueChanged, sp_opacity, &QSpinBox::setValue);
    connect(sp_opacity, &QSpinBox::valueChanged, tb_opacity, &QSlider::setValue);
    // NoCompositor gets its own message and every other non-working case the general one; the
    // label is hidden when opacity works.
    lbl_compositor = place(new QLabel(can.opacity == OpacitySupport::NoCompositor
                                   ? QStringLiteral("没有运行窗口合成器，不透明度暂不生效")
                                   : QStringLiteral("此桌面会话不支持窗口不透明度"),
                               window),
        "lbl_compositor", 12, 78, 300, 16);
    lbl_compositor->setVisible(can.opacity != OpacitySupport::Works);

    auto *session
        = place(new QGroupBox(QStringLiteral("启动"), page), "GB_session", 8, 204, 326, 50);
    cb_autostart = box("cb_autostart", QStringLiteral("随系统启动"), session, 22);
    cb_autostart->setToolTip(QStringLiteral("登录桌面时自动打开计时牌，使用现在的设置文件"));
    return page;
}

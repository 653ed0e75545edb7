#include "tfrmconfig.h"

#include "boardview.h"
#include "datetimepicker.h"
#include "platform/apperror.h"
#include "platform/colors.h"
#include "platform/errorreport.h"
#include "platform/windowstates.h"
#include "settings/inifile.h"
#include "settings/lib_common.h"
#include "widgets/aafontdialog.h"
#include "widgets/aalabel.h"
#include "widgets/analogclock.h"
#include "widgets/colorpicker.h"
#include "widgets/filenameedit.h"
#include "widgets/integeredit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>
#include <array>
#include <limits>

namespace {

const QString kSystem = QStringLiteral("SYSTEM");
const QString kClearHint = QStringLiteral("双击清除所有");
const QString kBackHint = QStringLiteral("图片不存在则显示纯色");
const QString kTitleFontHint = QStringLiteral("设置顶端标题的字体");
const QString kBackFilter = QStringLiteral(
    "Image Files(*.bmp;*.jpg;*.jpeg;*.gif;*.emf;*.ico;*.pcx;*.ani;*.wmf)|*.bmp;*.jpg;*.jpeg;*.gif;"
    "*.emf;*.ico;*.pcx;*.ani;*.wmf");

constexpr std::array<const char *, TfrmConfig::kKeyCount> kKeyNames = {
    "ShowMode",
    "Width",
    "Height",
    "Left",
    "Top",
    "Caption1",
    "Caption2",
    "Center1",
    "Center2",
    "backjpg",
    "color_back",
    "DateTime",
    "ShowNRY",
    "ShowSFM",
    "ShowWeek",
    "cbb_nyr",
    "cbb_sfm",
    "cbb_diff",
    "cbb_week",
    "color_ClockHour",
    "color_ClockMin",
    "color_ClockSec",
    "color_ClockMajorTicks",
    "color_ClockCenter",
    "color_ClockCenter1",
    "ShowClock",
};

// Board label tags.
constexpr int kTitle1 = 1, kTitle2 = 2, kNyr = 3, kWeek = 4, kSfm = 5, kDiff = 6;

// A stored number as a window coordinate: Qt's geometry arithmetic must not overflow.
int boardCoordinate(qint64 value)
{
    return int(std::clamp<qint64>(value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

// The settings file holds 32-bit integers.
int storedInteger(qint64 value)
{
    return int(std::clamp<qint64>(
        value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QLabel *caption(const QString &text, QWidget *parent, int x, int y, int w = 48)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(x, y, w, 16);
    return label;
}

template<typename T> T *place(T *widget, const char *name, int x, int y, int w, int h)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

} // namespace

TfrmConfig::TfrmConfig(BoardView &board, QWidget *parent) : QDialog(parent), m_board(board)
{
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(QStringLiteral("设置"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint
        | Qt::MSWindowsFixedSizeDialogHint);
    QFont dialogFont(QStringLiteral("宋体"));
    dialogFont.setPixelSize(12);
    setFont(dialogFont);
    setFixedSize(377, 365);
    createControls();
    if (const QScreen *s = screen()) {
        const QRect area = s->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    connectHandlers();
    FormCreate();
}

TfrmConfig::~TfrmConfig() = default;

QString TfrmConfig::keyName(Key key)
{
    return QLatin1String(kKeyNames[std::size_t(key)]);
}

// ---- building ---------------------------------------------------------------------------

void TfrmConfig::createControls()
{
    PageControl1 = place(new QTabWidget(this), "PageControl1", 16, 16, 348, 297);
    TabSheet1 = createSystemPage();
    TabSheet2 = createTextPage();
    TabSheet3 = createClockPage();
    PageControl1->addTab(TabSheet1, QStringLiteral("系统"));
    PageControl1->addTab(TabSheet2, QStringLiteral("文字"));
    PageControl1->addTab(TabSheet3, QStringLiteral("模拟钟"));
    PageControl1->setCurrentIndex(0);

    btnok = place(new QPushButton(QStringLiteral("确 定"), this), "btnok", 196, 328, 75, 25);
    btncancel
        = place(new QPushButton(QStringLiteral("取 消"), this), "btncancel", 284, 328, 75, 25);
    btnok->setDefault(true);
}

QWidget *TfrmConfig::createSystemPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));

    Label5 = caption(QStringLiteral("目标时间"), page, 12, 19, 56);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setToolTip(kClearHint);
    date = place(new DateTimePicker(DateTimePicker::Kind::Date, page), "date", 72, 15, 118, 22);
    Time = place(new DateTimePicker(DateTimePicker::Kind::Time, page), "Time", 198, 15, 90, 22);

    GB_mode = place(new QGroupBox(QStringLiteral("显示模式"), page), "GB_mode", 8, 48, 326, 92);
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
    edt_left->setNegativeStyle(NegativeStyle::MinusSign);
    caption(QStringLiteral("上"), GB_mode, 244, 59, 14);
    EDT_top = place(new IntegerEdit(GB_mode), "EDT_top", 260, 55, 60, 22);

    GB_back = place(new QGroupBox(QStringLiteral("背景"), page), "GB_back", 8, 150, 326, 88);
    Label6 = caption(QStringLiteral("图片"), GB_back, 12, 29, 30);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setToolTip(kClearHint);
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

    auto row = [page](int index) { return 14 + index * 40; };
    auto fontButton = [page](const char *name, int y) {
        return place(new QPushButton(QStringLiteral("字体"), page), name, 272, y - 1, 58, 24);
    };
    auto showBox = [page](const char *name, const QString &text, int y) {
        auto *box = place(new QCheckBox(text, page), name, 216, y + 1, 52, 20);
        box->setChecked(true);
        return box;
    };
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
    cbb_week = combo("cbb_week", row(4), false,
        {QStringLiteral("星期日,星期一,星期二,星期三,星期四,星期五,星期六"),
            QStringLiteral("Sunday,Monday, Tuesday,Wednesday,Thursday,Friday,Saturday"),
            QStringLiteral("Sun,Mon, Tue,Wed,Thu,Fri,Sat")});
    cb_showWeek = showBox("cb_showWeek", QStringLiteral("显示"), row(4));
    btn_font_week = fontButton("btn_font_week", row(4));

    caption(QStringLiteral("时差"), page, 12, row(5) + 4);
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

void TfrmConfig::connectHandlers()
{
    auto handler = [this](void (TfrmConfig::*slot)()) {
        return [this, slot] { run([this, slot] { (this->*slot)(); }); };
    };

    connect(title1, &QLineEdit::textChanged, this, handler(&TfrmConfig::title1Change));
    connect(title2, &QLineEdit::textChanged, this, handler(&TfrmConfig::title2Change));
    connect(cb_showNYR, &QCheckBox::toggled, this, handler(&TfrmConfig::cb_showNYRClick));
    connect(cb_showSFm, &QCheckBox::toggled, this, handler(&TfrmConfig::cb_showSFmClick));
    connect(cb_showWeek, &QCheckBox::toggled, this, handler(&TfrmConfig::cb_showWeekClick));
    connect(cb_ShowClock, &QCheckBox::toggled, this, handler(&TfrmConfig::cb_ShowClockClick));
    connect(RB_Full, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            run([this] { RB_FullClick(); });
    });
    connect(RB_user, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            run([this] { RB_userClick(); });
    });
    connect(edt_width, &IntegerEdit::valueChanged, this, handler(&TfrmConfig::edt_widthChange));
    connect(edt_height, &IntegerEdit::valueChanged, this, handler(&TfrmConfig::edt_heightChange));
    connect(edt_left, &IntegerEdit::valueChanged, this, handler(&TfrmConfig::edt_leftChange));
    connect(EDT_top, &IntegerEdit::valueChanged, this, handler(&TfrmConfig::EDT_topChange));
    connect(file_back, &FileNameEdit::fileNameChanged, this, [this] {
        // A name the user gives counts as loaded even where loading could not set one.
        if (!m_loading)
            m_loaded.set(std::size_t(Key::backjpg));
        run([this] { file_backChange(); });
    });
    connect(color_back, &ColorPicker::colorChanged, this, handler(&TfrmConfig::color_backChange));
    connect(c_hour, &ColorPicker::colorChanged, this, handler(&TfrmConfig::C_hourChange));
    connect(C_min, &ColorPicker::colorChanged, this, handler(&TfrmConfig::C_minChange));
    connect(C_sec, &ColorPicker::colorChanged, this, handler(&TfrmConfig::C_secChange));
    connect(
        c_MajorTicks, &ColorPicker::colorChanged, this, handler(&TfrmConfig::c_MajorTicksChange));
    connect(c_center, &ColorPicker::colorChanged, this, handler(&TfrmConfig::c_centerChange));
    connect(c_center1, &ColorPicker::colorChanged, this, handler(&TfrmConfig::c_center1Change));

    connect(btnok, &QPushButton::clicked, this, handler(&TfrmConfig::btnokClick));
    connect(btncancel, &QPushButton::clicked, this, handler(&TfrmConfig::btncancelClick));
    connect(btn_font_1, &QPushButton::clicked, this, handler(&TfrmConfig::btn_font_1Click));
    connect(btn_font_2, &QPushButton::clicked, this, handler(&TfrmConfig::btn_font_2Click));
    connect(btn_font_nyr, &QPushButton::clicked, this, handler(&TfrmConfig::btn_font_nyrClick));
    connect(btn_font_sfm, &QPushButton::clicked, this, handler(&TfrmConfig::btn_font_sfmClick));
    connect(btn_font_week, &QPushButton::clicked, this, handler(&TfrmConfig::btn_font_weekClick));
    connect(btn_font_diff, &QPushButton::clicked, this, handler(&TfrmConfig::btn_font_diffClick));
}

void TfrmConfig::run(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        showErrorReport(e);
    }
}

// ---- modal run ----------------------------------------------------------------------------

int TfrmConfig::exec()
{
    // QDialog::exec ends its loop whenever the dialog hides, and a font button hides it.
    setResult(QDialog::Rejected);
    setWindowModality(Qt::ApplicationModal);
    m_closed = false;
    show();
    if (!m_closed) {
        QEventLoop loop;
        m_loop = &loop;
        loop.exec(QEventLoop::DialogExec);
        m_loop = nullptr;
    }
    return result();
}

void TfrmConfig::done(int result)
{
    QDialog::done(result);
    m_closed = true;
    if (m_loop)
        m_loop->exit();
}

// ---- loading and saving -------------------------------------------------------------------

void TfrmConfig::FormCreate()
{
    run([this] { LoadConfig(); });
}

void TfrmConfig::loadStep(Key key, const std::function<void()> &step)
{
    // A control that refuses its value stays unloaded and the next one is loaded: the
    // error is shown and the dialog still opens.
    try {
        step();
        m_loaded.set(std::size_t(key));
    } catch (const AppError &e) {
        showErrorReport(e);
    }
}

void TfrmConfig::LoadConfig()
{
    IniFile &ini = m_board.settings();
    m_loading = true;
    const auto readBool
        = [&](const char *key, bool def) { return ini.readBool(kSystem, QLatin1String(key), def); };
    const auto readInt = [&](const char *key, int def) {
        return ini.readInteger(kSystem, QLatin1String(key), def);
    };
    const auto readString
        = [&](const char *key) { return ini.readString(kSystem, QLatin1String(key), QString()); };
    const auto selectIndex = [](QComboBox *box, int index) {
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
    };
    // Where the file holds no value, the controls show what the board is using, so OK
    // without changes leaves the board as it is. A held key loads as stored.
    const auto holds = [&](const char *key) {
        const QString name = QLatin1String(key);
        return ini.readString(kSystem, name, QStringLiteral("0"))
            == ini.readString(kSystem, name, QStringLiteral("1"));
    };
    const auto loadClockColor = [&](ColorPicker *picker, const char *key, quint32 inUse) {
        if (holds(key)) {
            picker->setColor(readInt(key, 0));
            return;
        }
        // Already on the clock; a preview would only lose the colour's translucency.
        const QSignalBlocker quiet(picker);
        picker->setColor(fromQColor(QColor::fromRgba(inUse)));
    };
    const AnalogClock &clock = *m_board.clock();

    loadStep(Key::ShowMode, [&] {
        if (readBool("ShowMode", true))
            RB_Full->setChecked(true);
        else
            RB_user->setChecked(true);
    });
    loadStep(Key::Width, [&] { edt_width->setValue(readInt("Width", 800)); });
    loadStep(Key::Height, [&] { edt_height->setValue(readInt("height", 600)); });
    loadStep(Key::Left, [&] { edt_left->setValue(readInt("left", 0)); });
    loadStep(Key::Top, [&] { EDT_top->setValue(readInt("top", 0)); });
    loadStep(Key::Caption1, [&] { title1->setText(readString("Caption1")); });
    loadStep(Key::Caption2, [&] { title2->setText(readString("Caption2")); });
    loadStep(Key::Center1, [&] { cb_Center_Title1->setChecked(readBool("Center1", true)); });
    loadStep(Key::Center2, [&] { cb_Center_Title2->setChecked(readBool("Center2", true)); });
    loadStep(Key::backjpg, [&] { file_back->setFileName(readString("backjpg")); });
    loadStep(Key::color_back, [&] { color_back->setColor(readInt("color_back", 0)); });
    loadStep(Key::DateTime, [&] {
        const DateTime target = holds("DateTime")
            ? ini.readDateTime(
                kSystem, QStringLiteral("DateTime"), localFromUtc(m_board.currentInstant()))
            : m_board.targetDateTime();
        date->setValue(target);
        Time->setTimeOfDay(target);
    });
    loadStep(Key::ShowNRY, [&] { cb_showNYR->setChecked(readBool("ShowNRY", true)); });
    loadStep(Key::ShowSFM, [&] { cb_showSFm->setChecked(readBool("ShowSFM", true)); });
    loadStep(Key::ShowWeek, [&] { cb_showWeek->setChecked(readBool("ShowWeek", true)); });
    loadStep(Key::cbb_nyr, [&] {
        cbb_nyr->setEditText(
            ini.readString(kSystem, QStringLiteral("cbb_nyr"), tickDefaultDateFormat()));
    });
    loadStep(Key::cbb_sfm, [&] {
        cbb_sfm->setEditText(
            ini.readString(kSystem, QStringLiteral("cbb_sfm"), tickDefaultTimeFormat()));
    });
    loadStep(Key::cbb_week, [&] { selectIndex(cbb_week, readInt("cbb_week", 0)); });
    loadStep(Key::cbb_diff, [&] { selectIndex(cbb_diff, readInt("cbb_diff", 0)); });
    loadStep(Key::color_ClockHour,
        [&] { loadClockColor(c_hour, "color_ClockHour", clock.hourColor()); });
    loadStep(
        Key::color_ClockMin, [&] { loadClockColor(C_min, "color_ClockMin", clock.minuteColor()); });
    loadStep(
        Key::color_ClockSec, [&] { loadClockColor(C_sec, "color_ClockSec", clock.secondColor()); });
    loadStep(Key::color_ClockMajorTicks,
        [&] { loadClockColor(c_MajorTicks, "color_ClockMajorTicks", clock.majorTicksColor()); });
    loadStep(Key::color_ClockCenter,
        [&] { loadClockColor(c_center, "color_ClockCenter", clock.centerBottomColor()); });
    loadStep(Key::color_ClockCenter1,
        [&] { loadClockColor(c_center1, "color_ClockCenter1", clock.centerTopColor()); });
    loadStep(Key::ShowClock, [&] { cb_ShowClock->setChecked(readBool("ShowClock", true)); });
    m_loading = false;
}

void TfrmConfig::SaveConfig()
{
    IniFile &ini = m_board.settings();
    const auto write = [&](Key key, const std::function<void(const QString &)> &doWrite) {
        if (!isLoaded(key))
            return;
        const QString name = keyName(key);
        if (beforeWrite)
            beforeWrite(name);
        doWrite(name);
    };
    const auto writeBool = [&](Key key, bool value) {
        write(key, [&](const QString &name) { ini.writeBool(kSystem, name, value); });
    };
    const auto writeInt = [&](Key key, int value) {
        write(key, [&](const QString &name) { ini.writeInteger(kSystem, name, value); });
    };
    const auto writeString = [&](Key key, const QString &value) {
        write(key, [&](const QString &name) { ini.writeString(kSystem, name, value); });
    };

    writeBool(Key::ShowMode, RB_Full->isChecked());
    writeInt(Key::Width, storedInteger(edt_width->value()));
    writeInt(Key::Height, storedInteger(edt_height->value()));
    writeInt(Key::Left, storedInteger(edt_left->value()));
    writeInt(Key::Top, storedInteger(EDT_top->value()));
    writeString(Key::Caption1, title1->text());
    writeString(Key::Caption2, title2->text());
    writeBool(Key::Center1, cb_Center_Title1->isChecked());
    writeBool(Key::Center2, cb_Center_Title2->isChecked());
    writeString(Key::backjpg, file_back->fileName());
    writeInt(Key::color_back, color_back->color());
    write(Key::DateTime, [&](const QString &name) {
        date->setValue(joinDateAndTime(date->value(), Time->value()));
        ini.writeDateTime(kSystem, name, date->value());
    });
    writeBool(Key::ShowNRY, cb_showNYR->isChecked());
    writeBool(Key::ShowSFM, cb_showSFm->isChecked());
    writeBool(Key::ShowWeek, cb_showWeek->isChecked());
    writeString(Key::cbb_nyr, cbb_nyr->currentText());
    writeString(Key::cbb_sfm, cbb_sfm->currentText());
    writeInt(Key::cbb_diff, cbb_diff->currentIndex());
    writeInt(Key::cbb_week, cbb_week->currentIndex());
    writeInt(Key::color_ClockHour, c_hour->color());
    writeInt(Key::color_ClockMin, C_min->color());
    writeInt(Key::color_ClockSec, C_sec->color());
    writeInt(Key::color_ClockMajorTicks, c_MajorTicks->color());
    writeInt(Key::color_ClockCenter, c_center->color());
    writeInt(Key::color_ClockCenter1, c_center1->color());
    writeBool(Key::ShowClock, cb_ShowClock->isChecked());
}

void TfrmConfig::btnokClick()
{
    SaveConfig(); // a failed write ends here and the dialog stays open
    accept();
}

void TfrmConfig::btncancelClick()
{
    reject();
}

// ---- font buttons -------------------------------------------------------------------------

void TfrmConfig::fontButton(int tag, const QString &section)
{
    AALabel *label = m_board.label(tag);
    if (!label)
        return;
    // The dialog stays on top and would cover the font dialog.
    const bool onTop = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    const bool wasVisible = isVisible();
    if (onTop)
        hide();
    {
        // Shown again however the font dialog ends, before the label's section is written.
        const auto showAgain = qScopeGuard([this, onTop, wasVisible] {
            if (onTop && wasVisible)
                show();
        });
        AAFontDialog fontDialog(this);
        fontDialog.setWindowFlag(Qt::WindowStaysOnTopHint);
        fontDialog.setAllowChangeFont(true);
        fontDialog.setEffects(label->effects());
        fontDialog.setLabelFont(label->labelFont());
        if (!label->text().isEmpty())
            fontDialog.setPreviewText(label->text());
        if (fontDialog.execute()) {
            label->setEffects(fontDialog.effects());
            label->setLabelFont(fontDialog.labelFont());
        }
    }
    // Written whether or not the font dialog was confirmed; Cancel of this dialog keeps it.
    WriteLabelFont(m_board.settings(), *label, section);
}

void TfrmConfig::btn_font_1Click()
{
    fontButton(kTitle1, QStringLiteral("lbl_1"));
}

void TfrmConfig::btn_font_2Click()
{
    fontButton(kTitle2, QStringLiteral("lbl_2"));
}

void TfrmConfig::btn_font_nyrClick()
{
    fontButton(kNyr, QStringLiteral("lbl_nyr"));
}

void TfrmConfig::btn_font_sfmClick()
{
    fontButton(kSfm, QStringLiteral("lbl_sfm"));
}

void TfrmConfig::btn_font_weekClick()
{
    fontButton(kWeek, QStringLiteral("lbl_week"));
}

void TfrmConfig::btn_font_diffClick()
{
    fontButton(kDiff, QStringLiteral("lbl_diff"));
}

// ---- preview ------------------------------------------------------------------------------

void TfrmConfig::title1Change()
{
    m_board.label(kTitle1)->setText(title1->text());
}

void TfrmConfig::title2Change()
{
    m_board.label(kTitle2)->setText(title2->text());
}

void TfrmConfig::cb_showNYRClick()
{
    m_board.label(kNyr)->setVisible(cb_showNYR->isChecked());
}

void TfrmConfig::cb_showSFmClick()
{
    m_board.label(kSfm)->setVisible(cb_showSFm->isChecked());
}

void TfrmConfig::cb_showWeekClick()
{
    m_board.label(kWeek)->setVisible(cb_showWeek->isChecked());
}

void TfrmConfig::cb_ShowClockClick()
{
    m_board.clock()->setVisible(cb_ShowClock->isChecked());
}

void TfrmConfig::RB_FullClick()
{
    // The same state the board takes for full screen when it applies the settings.
    QWidget *w = m_board.boardWindow();
    w->setWindowState(fullScreenState(w->windowState()));
    raise();
    activateWindow();
}

void TfrmConfig::RB_userClick()
{
    QWidget *w = m_board.boardWindow();
    w->setWindowState(Qt::WindowNoState);
    w->resize(boardCoordinate(edt_width->value()), w->height());
    w->resize(w->width(), boardCoordinate(edt_height->value()));
    w->move(boardCoordinate(edt_left->value()), w->y());
    w->move(w->x(), boardCoordinate(EDT_top->value()));
}

void TfrmConfig::edt_widthChange()
{
    if (!RB_user->isChecked())
        return;
    QWidget *w = m_board.boardWindow();
    w->resize(boardCoordinate(edt_width->value()), w->height());
}

void TfrmConfig::edt_heightChange()
{
    if (!RB_user->isChecked())
        return;
    QWidget *w = m_board.boardWindow();
    w->resize(w->width(), boardCoordinate(edt_height->value()));
}

void TfrmConfig::edt_leftChange()
{
    if (!RB_user->isChecked())
        return;
    QWidget *w = m_board.boardWindow();
    w->move(boardCoordinate(edt_left->value()), w->y());
}

void TfrmConfig::EDT_topChange()
{
    if (!RB_user->isChecked())
        return;
    QWidget *w = m_board.boardWindow();
    w->move(w->x(), boardCoordinate(EDT_top->value()));
}

void TfrmConfig::file_backChange()
{
    const QString name = file_back->fileName();
    const QFileInfo info(name);
    if (name.isEmpty() || !info.exists() || info.isDir()) {
        m_board.setBackgroundVisible(false);
        return;
    }
    // A picture that can't be read raises here: the board keeps its picture and
    // visibility and the clock is not refreshed.
    m_board.loadBackground(name);
    m_board.setBackgroundVisible(true);
    m_board.clock()->refreshTransparency();
}

void TfrmConfig::color_backChange()
{
    m_board.setBoardColor(color_back->color());
    m_board.clock()->refreshTransparency();
}

void TfrmConfig::C_hourChange()
{
    m_board.clock()->setHourColor(toClockColor(c_hour->color()));
}

void TfrmConfig::C_minChange()
{
    m_board.clock()->setMinuteColor(toClockColor(C_min->color()));
}

void TfrmConfig::C_secChange()
{
    m_board.clock()->setSecondColor(toClockColor(C_sec->color()));
}

void TfrmConfig::c_MajorTicksChange()
{
    m_board.clock()->setMajorTicksColor(toClockColor(c_MajorTicks->color()));
}

void TfrmConfig::c_centerChange()
{
    m_board.clock()->setCenterBottomColor(toClockColor(c_center->color()));
}

void TfrmConfig::c_center1Change()
{
    m_board.clock()->setCenterTopColor(toClockColor(c_center1->color()));
}

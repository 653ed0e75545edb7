/*
 * Builds the system page of the configuration dialog: the target date and time, the display mode
 * with a custom size and position, and a background picture or plain colour. Each widget is placed
 * at fixed coordinates. Its change signal runs a TfrmConfig handler through run or handler.
 * addKeys binds it to a key of kSystemSection, and loading and saving go through that key. The
 * date and time pickers share one key, and saving writes it from the date picker after merging in
 * the time picker's value. An edit of the picture name made outside loading marks the backjpg key
 * as loaded.
 */
#include "tfrmconfig.h"

#include "boardview.h"
#include "datetimepicker.h"
#include "tfrmconfig_page.h"
#include "widgets/colorpicker.h"
#include "widgets/filenameedit.h"
#include "widgets/integeredit.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// Tooltip shared by the three captions that get object names: Label5, Label6 and Label7.
const QString kClearHint = QStringLiteral("双击清除所有");
const QString kBackHint = QStringLiteral("图片不存在则显示纯色");
const QString kBackFilter = QStringLiteral(
    "Image Files(*.bmp;*.jpg;*.jpeg;*.gif;*.emf;*.ico;*.pcx;*.ani;*.wmf)|*.bmp;*.jpg;*.jpeg;*.gif;"
    "*.emf;*.ico;*.pcx;*.ani;*.wmf");

// Loading true checks full and false checks user. The two buttons share GB_mode as parent, so Qt's
// auto-exclusive radio buttons uncheck the other one. Saving writes whether full is checked.
DialogKey showModeKey(QRadioButton *full, QRadioButton *user)
{
    return controlKey(
        systemkey::showMode, [full, user](bool on) { (on ? full : user)->setChecked(true); },
        [full] { return full->isChecked(); });
}

// Where the file holds no target, the pickers show the one the board counts to.
DialogKey targetKey(BoardView &board, DateTimePicker *date, DateTimePicker *time)
{
    const DateTimeKey &key = systemkey::dateTime;
    return {key.name,
        [key, &board, date, time](const ConstSettingsGroup &g) {
            // A held key is read with the board's current instant, in local time, passed to read
            // as its default. Only a key that is not held falls back to the board's target.
            const DateTime value = g.held(key.name)
                ? g.read(KeyName {key.name}, localFromUtc(board.currentInstant()))
                : board.targetDateTime();
            // The date picker gets the whole value and the time picker only its time of day; the
            // save step below joins the two again.
            date->setValue(value);
            time->setTimeOfDay(value);
        },
        [key, date, time](SettingsGroup &g) {
            // The date picker's value is replaced by its join with the time picker's value, and
            // that joined value is what gets written, so the date picker keeps it afterwards.
            date->setValue(joinDateAndTime(date->value(), time->value()));
            g.write(key, date->value());
        }};
}

} // namespace

DialogPage TfrmConfig::systemPage()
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
    // Custom size is the default mode. This runs before the toggled signals are connected below,
    // so no handler fires for it.
    RB_user->setChecked(true);
    caption(QStringLiteral("宽"), GB_mode, 156, 27, 14);
    edt_width = place(new IntegerEdit(GB_mode), "edt_width", 172, 23, 60, 22);
    caption(QStringLiteral("高"), GB_mode, 244, 27, 14);
    edt_height = place(new IntegerEdit(GB_mode), "edt_height", 260, 23, 60, 22);
    caption(QStringLiteral("左"), GB_mode, 156, 59, 14);
    edt_left = place(new IntegerEdit(GB_mode), "edt_left", 172, 55, 60, 22);
    // Only the left edit gets a minus-sign style for negative values; the other three keep the
    // default.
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

    // Switching buttons emits toggled for both, once with false. Reacting only to true runs
    // exactly one handler per switch.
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
            m_loaded.insert(QLatin1String(systemkey::backjpg.name));
        // The handler runs whether or not loading is in progress; only the loaded mark depends on
        // m_loading.
        run([this] { file_backChange(); });
    });
    connect(color_back, &ColorPicker::colorChanged, this, handler(&TfrmConfig::color_backChange));

    DialogPage result {page, QStringLiteral("系统"), {}};
    // Every input widget of the page is bound here; the two pickers share the single targetKey,
    // listed last.
    result.addKeys(kSystemSection,
        {showModeKey(RB_Full, RB_user), integerEditKey(systemkey::width, edt_width),
            integerEditKey(systemkey::height, edt_height),
            integerEditKey(systemkey::left, edt_left), integerEditKey(systemkey::top, EDT_top),
            fileNameKey(systemkey::backjpg, file_back),
            colorPickerKey(systemkey::colorBack, color_back), targetKey(m_board, date, Time)});
    return result;
}

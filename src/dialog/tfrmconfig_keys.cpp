/*
 * Describes each settings key the dialog handles as a pair of functions: one loads a control from
 * the file and one saves it back. dialogKeys lists all of these pairs. Controls are named by
 * pointers to TfrmConfig's members, so the single static table serves whichever dialog the
 * functions are given. Every read and write goes through DialogKeyIo, which carries the file, the
 * board, the section and the key name. Desktop keys, marked by an entry's third field, go to
 * section Desktop and are written only once they leave their default or are already held.
 */
#include "tfrmconfig_keys.h"

#include "boardelements.h"
#include "boardview.h"
#include "datetimepicker.h"
#include "desktopsettings.h"
#include "platform/autostart.h"
#include "platform/colors.h"
#include "platform/desktopid.h"
#include "platform/programtitle.h"
#include "settings/inifile.h"
#include "settings/settingslocation.h"
#include "tfrmconfig.h"
#include "widgets/analogclock.h"
#include "widgets/colorpicker.h"
#include "widgets/filenameedit.h"
#include "widgets/integeredit.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <limits>

namespace {

// A pointer to a TfrmConfig member that holds a W*; d.*box then yields that dialog's control.
template<typename W> using Control = W *TfrmConfig::*;

// The settings file holds 32-bit integers.
int storedInteger(qint64 value)
{
    // Example: 5000000000 is stored as 2147483647, and -5000000000 as -2147483648.
    return int(std::clamp<qint64>(
        value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

DialogKeyControl checkBox(Control<QCheckBox> box)
{
    // An absent key leaves the box checked.
    return {
        [box](TfrmConfig &d, const DialogKeyIo &io) { (d.*box)->setChecked(io.readBool(true)); },
        [box](TfrmConfig &d, DialogKeyIo &io) { io.writeBool((d.*box)->isChecked()); }};
}

DialogKeyControl integerEdit(Control<IntegerEdit> edit, int def)
{
    // def is the value shown where the file holds none, such as 800 for Width.
    return {[edit, def](
                TfrmConfig &d, const DialogKeyIo &io) { (d.*edit)->setValue(io.readInteger(def)); },
        [edit](TfrmConfig &d, DialogKeyIo &io) {
            io.writeInteger(storedInteger((d.*edit)->value()));
        }};
}

DialogKeyControl lineEdit(Control<QLineEdit> edit)
{
    return {[edit](TfrmConfig &d, const DialogKeyIo &io) { (d.*edit)->setText(io.readString()); },
        [edit](TfrmConfig &d, DialogKeyIo &io) { io.writeString((d.*edit)->text()); }};
}

DialogKeyControl fileName(Control<FileNameEdit> edit)
{
    return {
        [edit](TfrmConfig &d, const DialogKeyIo &io) { (d.*edit)->setFileName(io.readString()); },
        [edit](TfrmConfig &d, DialogKeyIo &io) { io.writeString((d.*edit)->fileName()); }};
}

DialogKeyControl colorPicker(Control<ColorPicker> picker)
{
    // The colour round-trips as the integer the picker holds, with 0 where the file has none.
    return {[picker](
                TfrmConfig &d, const DialogKeyIo &io) { (d.*picker)->setColor(io.readInteger(0)); },
        [picker](TfrmConfig &d, DialogKeyIo &io) { io.writeInteger((d.*picker)->color()); }};
}

// A format is stored as typed; the tick's own pattern stands where the file holds none.
DialogKeyControl formatCombo(Control<QComboBox> box, QString (*def)())
{
    // def() is called on every load, whether the key is held or not, because its result is passed
    // as the default argument.
    return {[box, def](TfrmConfig &d, const DialogKeyIo &io) {
                (d.*box)->setEditText(io.readString(def()));
            },
        [box](TfrmConfig &d, DialogKeyIo &io) { io.writeString((d.*box)->currentText()); }};
}

DialogKeyControl indexCombo(Control<QComboBox> box)
{
    return {[box](TfrmConfig &d, const DialogKeyIo &io) {
                const int index = io.readInteger(0);
                QComboBox *c = d.*box;
                // An index outside the combo's items selects nothing: a stored 7 in a four-item
                // combo gives -1, which OK then writes back.
                c->setCurrentIndex(index >= 0 && index < c->count() ? index : -1);
            },
        [box](TfrmConfig &d, DialogKeyIo &io) { io.writeInteger((d.*box)->currentIndex()); }};
}

// Where the file holds no colour, the picker shows the one on the clock, so OK without
// changes leaves the clock as it is.
DialogKeyControl clockColor(Control<ColorPicker> picker, quint32 (AnalogClock::*inUse)() const)
{
    DialogKeyControl control = colorPicker(picker);
    // asStored is a copy of colorPicker's load, used unchanged when the key is held.
    control.load = [picker, inUse, asStored = control.load](TfrmConfig &d, const DialogKeyIo &io) {
        if (io.held()) {
            asStored(d, io);
            return;
        }
        // Already on the clock; a preview would only lose the colour's translucency.
        const QSignalBlocker quiet(d.*picker);
        // The blocker lasts to the end of the lambda and keeps this setColor from reaching the
        // picker's change handler.
        const AnalogClock &clock = *io.board().clock();
        (d.*picker)->setColor(fromQColor(QColor::fromRgba((clock.*inUse)())));
    };
    return control;
}

DialogKeyControl showMode()
{
    return {[](TfrmConfig &d, const DialogKeyIo &io) {
                // An absent ShowMode reads as true and selects full screen.
                if (io.readBool(true))
                    d.RB_Full->setChecked(true);
                else
                    d.RB_user->setChecked(true);
            },
        [](TfrmConfig &d, DialogKeyIo &io) { io.writeBool(d.RB_Full->isChecked()); }};
}

// Where the file holds no target, the pickers show the one the board counts to.
DialogKeyControl target()
{
    return {[](TfrmConfig &d, const DialogKeyIo &io) {
                BoardView &board = io.board();
                // A held key is read with the local time of the board's current instant as the
                // default, while an absent one takes the board's own target.
                const DateTime value = io.held()
                    ? io.readDateTime(localFromUtc(board.currentInstant()))
                    : board.targetDateTime();
                d.date->setValue(value);
                // The same value goes to both pickers, and the time picker takes only its time of
                // day.
                d.Time->setTimeOfDay(value);
            },
        [](TfrmConfig &d, DialogKeyIo &io) {
            // The joined date and time are first put back into the date picker, so what is
            // written, and what the picker then holds, is the full target.
            d.date->setValue(joinDateAndTime(d.date->value(), d.Time->value()));
            io.writeDateTime(d.date->value());
        }};
}

// The desktop's keys go into the file only once they leave their default, so a file that
// never used them stays as the other platform's board wrote it.
void writeDesktopKey(DialogKeyIo &io, const DesktopKey &key, int value)
{
    // Example for a flag whose default is 0: left unchecked in a file without it, nothing is
    // written. Once it is checked, 1 is written and the key is held from then on, so unchecking it
    // later writes 0.
    if (io.held() || value != key.def)
        io.writeInteger(value);
}

DialogKeyControl desktopFlag(Control<QCheckBox> box, const DesktopKey &key)
{
    // Any nonzero stored value checks the box.
    return {[box, key](TfrmConfig &d, const DialogKeyIo &io) {
                (d.*box)->setChecked(io.readInteger(key.def) != 0);
            },
        [box, key](TfrmConfig &d, DialogKeyIo &io) {
            writeDesktopKey(io, key, (d.*box)->isChecked() ? 1 : 0);
        }};
}

DialogKeyControl opacity()
{
    return {[](TfrmConfig &d, const DialogKeyIo &io) {
                // The stored value passes through boundedOpacity before the spin box sees it.
                d.sp_opacity->setValue(boundedOpacity(io.readInteger(kOpacityKey.def)));
            },
        [](TfrmConfig &d, DialogKeyIo &io) {
            writeDesktopKey(io, kOpacityKey, d.sp_opacity->value());
        }};
}

// The program as the session should start it: this program with the settings file in use.
AutostartEntry autostartEntry(const IniFile &ini)
{
    // An AppImage runs from a mount that changes at each start; the image itself stays.
    const QString image = qEnvironmentVariable("APPIMAGE");
    // Where APPIMAGE is set, the session starts the image's path instead of the running
    // executable.
    const QString program = image.isEmpty() ? QCoreApplication::applicationFilePath() : image;
    AutostartEntry entry;
    entry.desktopId = QString::fromLatin1(kDesktopId);
    entry.name = programTitle();
    entry.icon = entry.desktopId;
    // The entry starts the program with --config and the settings file's path on disk, so it opens
    // the file in use now.
    entry.command = {program, QStringLiteral("--config"), settingsFileOnDisk(ini.path())};
    return entry;
}

// The entry in the session's autostart folder is what counts; the key only records it.
DialogKeyControl autostart()
{
    // Load ignores the file and shows whether the session's entry exists.
    return {[](TfrmConfig &d, const DialogKeyIo &) {
                d.cb_autostart->setChecked(autostartEnabled(QString::fromLatin1(kDesktopId)));
            },
        [](TfrmConfig &d, DialogKeyIo &io) {
            // When the box is unchecked, setAutostart runs only if an entry exists, to take it
            // off; when autostart is off and no entry exists, the session is left alone.
            const bool on = d.cb_autostart->isChecked();
            // Written again when on, so it follows a settings file or program that moved.
            if (on || autostartEnabled(QString::fromLatin1(kDesktopId)))
                setAutostart(on, autostartEntry(io.board().settings()));
            // The key is recorded after the session's entry, by the same rule as the other desktop
            // keys.
            writeDesktopKey(io, kAutostartKey, on ? 1 : 0);
        }};
}

} // namespace

// Binds the file, board, section and name that every read and write below uses.
DialogKeyIo::DialogKeyIo(
    IniFile &ini, BoardView &board, const QString &section, const QString &name)
    : m_ini(ini), m_board(board), m_section(section), m_name(name)
{ }

QString DialogKey::section() const
{
    // The entry's desktop flag picks the section: kDesktopSection for desktop keys, kSystem for
    // all others.
    return desktop ? kDesktopSection : kSystem;
}

// Example: an absent key reads back as its two defaults, "0" and "1", which differ; a stored "abc"
// comes back both times and counts as held.
bool DialogKeyIo::held() const
{
    // Two defaults tell "absent" from any stored text, even one that reads as neither.
    return m_ini.readString(m_section, m_name, QStringLiteral("0"))
        == m_ini.readString(m_section, m_name, QStringLiteral("1"));
}

bool DialogKeyIo::readBool(bool def) const
{
    // Each read and write below passes the bound section and name to the matching IniFile call.
    return m_ini.readBool(m_section, m_name, def);
}

int DialogKeyIo::readInteger(int def) const
{
    return m_ini.readInteger(m_section, m_name, def);
}

QString DialogKeyIo::readString(const QString &def) const
{
    return m_ini.readString(m_section, m_name, def);
}

DateTime DialogKeyIo::readDateTime(DateTime def) const
{
    return m_ini.readDateTime(m_section, m_name, def);
}

void DialogKeyIo::writeBool(bool value)
{
    m_ini.writeBool(m_section, m_name, value);
}

void DialogKeyIo::writeInteger(int value)
{
    m_ini.writeInteger(m_section, m_name, value);
}

void DialogKeyIo::writeString(const QString &value)
{
    m_ini.writeString(m_section, m_name, value);
}

void DialogKeyIo::writeDateTime(DateTime value)
{
    m_ini.writeDateTime(m_section, m_name, value);
}

const std::vector<DialogKey> &dialogKeys()
{
    using D = TfrmConfig;
    // Built once, on the first call, and shared by every dialog; its order is the order of loading
    // and of OK's writes.
    static const std::vector<DialogKey> keys = {
        {"ShowMode", showMode()},
        {"Width", integerEdit(&D::edt_width, 800)},
        {"Height", integerEdit(&D::edt_height, 600)},
        {"Left", integerEdit(&D::edt_left, 0)},
        {"Top", integerEdit(&D::EDT_top, 0)},
        {"Caption1", lineEdit(&D::title1)},
        {"Caption2", lineEdit(&D::title2)},
        {"Center1", checkBox(&D::cb_Center_Title1)},
        {"Center2", checkBox(&D::cb_Center_Title2)},
        {"backjpg", fileName(&D::file_back)},
        {"color_back", colorPicker(&D::color_back)},
        {"DateTime", target()},
        {"ShowNRY", checkBox(&D::cb_showNYR)},
        {"ShowSFM", checkBox(&D::cb_showSFm)},
        {"ShowWeek", checkBox(&D::cb_showWeek)},
        {"cbb_nyr", formatCombo(&D::cbb_nyr, tickDefaultDateFormat)},
        {"cbb_sfm", formatCombo(&D::cbb_sfm, tickDefaultTimeFormat)},
        {"cbb_diff", indexCombo(&D::cbb_diff)},
        {"cbb_week", indexCombo(&D::cbb_week)},
        {"color_ClockHour", clockColor(&D::c_hour, &AnalogClock::hourColor)},
        {"color_ClockMin", clockColor(&D::C_min, &AnalogClock::minuteColor)},
        {"color_ClockSec", clockColor(&D::C_sec, &AnalogClock::secondColor)},
        {"color_ClockMajorTicks", clockColor(&D::c_MajorTicks, &AnalogClock::majorTicksColor)},
        {"color_ClockCenter", clockColor(&D::c_center, &AnalogClock::centerBottomColor)},
        {"color_ClockCenter1", clockColor(&D::c_center1, &AnalogClock::centerTopColor)},
        {"ShowClock", checkBox(&D::cb_ShowClock)},
        {kNoticeKey.name, desktopFlag(&D::cb_notice, kNoticeKey), true},
        {kNoticeFlashKey.name, desktopFlag(&D::cb_noticeFlash, kNoticeFlashKey), true},
        {kAllWorkspacesKey.name, desktopFlag(&D::cb_allWorkspaces, kAllWorkspacesKey), true},
        {kOpacityKey.name, opacity(), true},
        {kAutostartKey.name, autostart(), true},
    };
    return keys;
}

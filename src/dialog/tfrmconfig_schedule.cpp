/*
 * Builds the schedule page: an event table with add, delete, import and export buttons, display
 * options, a followed calendar file and a day-lines subdialog, all keyed in the Schedule section.
 * Simple options use generic control keys. The event list and the day lines are read from and
 * written to board.settings() directly rather than through the passed group, and each is written
 * only when it differs from a shared snapshot taken at load. The button handlers edit the table or
 * move events through .ics files, reporting problems with showErrorReport.
 */
#include "tfrmconfig.h"

#include "boardview.h"
#include "calendartransfer.h"
#include "daylinesdialog.h"
#include "platform/datetime.h"
#include "platform/errorreport.h"
#include "scheduletable.h"
#include "settings/inifile.h"
#include "settings/schedulesettings.h"
#include "tfrmconfig_page.h"
#include "widgets/filenameedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <memory>

namespace {

// Description and pattern joined by '|', used both by file_calendar and, converted with
// qtFileFilter, by the import prompt.
const QString kCalendarFilter = QStringLiteral("日历文件(*.ics)|*.ics");

// QSpinBox bounds what it is given: a stored rotation of 5000 shows as 3600.
DialogKey spinBoxKey(const IntKey &key, QSpinBox *box)
{
    return controlKey(
        key, [box](int stored) { box->setValue(stored); }, [box] { return box->value(); });
}

// A stored 2 selects the second item and anything else the first; saving adds 1, so only 1 or 2 is
// written.
DialogKey titleLineKey(QComboBox *box)
{
    return controlKey(
        schedulekey::titleLine, [box](int line) { box->setCurrentIndex(line == 2 ? 1 : 0); },
        [box] { return box->currentIndex() + 1; });
}

// A list is written in one go, and only once it differs from what was loaded: so a file
// that never had it stays without it, and entries the list could not read stay too.
DialogKey eventListKey(BoardView &board, ScheduleTable *table)
{
    // Held in a shared_ptr so the load and save lambdas, copied separately into std::function, see
    // the same snapshot.
    const auto loaded = std::make_shared<QList<ScheduleEvent>>();
    return {schedulekey::count.name,
        [&board, table, loaded](const ConstSettingsGroup &g) {
            *loaded = readScheduleEvents(board.settings());
            table->setEvents(*loaded);
            // The count key minus events actually read: a count of 5 with 3 readable events
            // reports 2.
            const int unread = g.read(schedulekey::count) - int(loaded->size());
            if (unread > 0) {
                showErrorReport(
                    QStringLiteral("设置文件的日程中有 %1 项的时间无法读取，没有列出。\n"
                                   "它们留在文件里；改动日程列表后按确定，它们将被删除。")
                        .arg(unread));
            }
        },
        [&board, table, loaded](SettingsGroup &) {
            // Unchanged since load, so nothing is written and entries the table could not read
            // stay in the file.
            if (table->events() == *loaded)
                return;
            // The snapshot is refreshed so a later save without edits writes nothing again.
            writeScheduleEvents(board.settings(), table->events());
            *loaded = table->events();
        }};
}

DialogKey dayLinesKey(BoardView &board, DayLinesDialog *dialog)
{
    // Same pattern as the event list: a shared snapshot, and a write only when the lines differ
    // from it.
    const auto loaded = std::make_shared<QStringList>();
    return {schedulekey::lineCount.name,
        [&board, dialog, loaded](const ConstSettingsGroup &) {
            *loaded = readDayLines(board.settings());
            dialog->setLines(*loaded);
        },
        [&board, dialog, loaded](SettingsGroup &) {
            if (dialog->lines() == *loaded)
                return;
            writeDayLines(board.settings(), dialog->lines());
            *loaded = dialog->lines();
        }};
}

// Absolute folder of the settings file, used as the start folder for import and export.
QString settingsFolder(BoardView &board)
{
    return QFileInfo(board.settings().path()).absolutePath();
}

} // namespace

DialogPage TfrmConfig::schedulePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet5"));

    tbl_schedule = place(new ScheduleTable(page), "tbl_schedule", 6, 6, 328, 124);
    auto button = [page](const char *name, const QString &text, int x, int y, int w) {
        return place(new QPushButton(text, page), name, x, y, w, 23);
    };
    btn_addEvent = button("btn_addEvent", QStringLiteral("添加"), 6, 134, 78);
    btn_deleteEvent = button("btn_deleteEvent", QStringLiteral("删除"), 89, 134, 78);
    btn_import = button("btn_import", QStringLiteral("导入..."), 172, 134, 78);
    btn_import->setToolTip(QStringLiteral("把日历文件（.ics）中的日程添加到列表"));
    btn_export = button("btn_export", QStringLiteral("导出..."), 256, 134, 78);
    btn_export->setToolTip(QStringLiteral("把列表存为日历程序能读的 .ics 文件"));

    caption(QStringLiteral("名称显示在"), page, 8, 168, 64);
    cbb_eventTitle = place(new QComboBox(page), "cbb_eventTitle", 74, 164, 70, 22);
    cbb_eventTitle->addItems({QStringLiteral("标题1"), QStringLiteral("标题2")});
    cb_holdToDayEnd = place(new QCheckBox(QStringLiteral("时间过后当天仍显示"), page),
        "cb_holdToDayEnd", 160, 165, 174, 20);
    cb_holdToDayEnd->setChecked(true);
    cb_holdToDayEnd->setToolTip(
        QStringLiteral("日程时间过后，到当天结束前仍计这一项；不选则立即换到下一项"));

    caption(QStringLiteral("轮播"), page, 8, 196, 64);
    sp_rotate = place(new QSpinBox(page), "sp_rotate", 74, 192, 70, 22);
    // 0 displays the special text instead of a number; the range tops out at 3600 seconds.
    sp_rotate->setRange(0, 3600);
    sp_rotate->setSpecialValueText(QStringLiteral("不轮播"));
    sp_rotate->setSuffix(QStringLiteral(" 秒"));
    sp_rotate->setToolTip(QStringLiteral("每隔这些秒依次显示下一项将到的日程"));
    cb_countToday = place(
        new QCheckBox(QStringLiteral("天数含当天"), page), "cb_countToday", 160, 193, 174, 20);
    cb_countToday->setToolTip(QStringLiteral("只显示天数时，把今天也算进去"));

    caption(QStringLiteral("日历文件"), page, 8, 224, 64);
    file_calendar = place(new FileNameEdit(page), "file_calendar", 74, 220, 260, 22);
    file_calendar->setDialogTitle(QStringLiteral("请选择日历文件"));
    file_calendar->setFilter(kCalendarFilter);
    file_calendar->setToolTip(
        QStringLiteral("跟随一个日历：.ics 文件（相对路径从设置文件所在文件夹算起），"
                       "或 https://、webcal:// 地址"));

    btn_dayLines = button("btn_dayLines", QStringLiteral("每日一句..."), 6, 248, 90);
    lbl_dayLines = place(new QLabel(page), "lbl_dayLines", 104, 252, 230, 16);
    // Parented to the dialog; its title combo and minutes box are loaded and saved as keys of this
    // page.
    dlg_dayLines = new DayLinesDialog(this);
    // Run once now and on each change to the subdialog's text, title or minutes, so the label
    // always sums it up.
    const auto sumUp = [this] { lbl_dayLines->setText(dlg_dayLines->summary()); };
    sumUp();
    connect(dlg_dayLines->mem_lines, &QPlainTextEdit::textChanged, this, sumUp);
    connect(dlg_dayLines->cbb_linesTitle, &QComboBox::currentIndexChanged, this, sumUp);
    connect(dlg_dayLines->sp_linesMinutes, &QSpinBox::valueChanged, this, sumUp);

    connect(btn_addEvent, &QPushButton::clicked, this, handler(&TfrmConfig::btn_addEventClick));
    connect(
        btn_deleteEvent, &QPushButton::clicked, this, handler(&TfrmConfig::btn_deleteEventClick));
    connect(btn_import, &QPushButton::clicked, this, handler(&TfrmConfig::btn_importClick));
    connect(btn_export, &QPushButton::clicked, this, handler(&TfrmConfig::btn_exportClick));
    connect(btn_dayLines, &QPushButton::clicked, this, handler(&TfrmConfig::btn_dayLinesClick));

    DialogPage result {page, QStringLiteral("日程"), {}};
    using namespace schedulekey;
    // The event list is registered under the count key's name and the day lines under the
    // line-count key's name.
    result.addKeys(kScheduleSection,
        {eventListKey(m_board, tbl_schedule), flagKey(holdToDayEnd, cb_holdToDayEnd),
            titleLineKey(cbb_eventTitle), spinBoxKey(rotateSeconds, sp_rotate),
            fileNameKey(calendar, file_calendar), flagKey(countToday, cb_countToday),
            dayLinesKey(m_board, dlg_dayLines),
            indexComboKey(linesTitle, dlg_dayLines->cbb_linesTitle),
            spinBoxKey(linesMinutes, dlg_dayLines->sp_linesMinutes)});
    return result;
}

void TfrmConfig::btn_addEventClick()
{
    // Tomorrow at 08:00 local time; addDays carries past month ends, so the last day of a month
    // yields the 1st of the next.
    const CivilDateTime today = decodeDateTime(localFromUtc(m_board.currentInstant()));
    ScheduleEvent event;
    event.name = QStringLiteral("新日程");
    event.start = QDateTime(
        QDate(today.year, today.month, today.day).addDays(1), QTime(8, 0), Qt::LocalTime);
    tbl_schedule->addEvents({event});
    // Focus goes to the name with its text selected, so typing replaces the placeholder name at
    // once.
    tbl_schedule->edt_eventName->setFocus();
    tbl_schedule->edt_eventName->selectAll();
}

void TfrmConfig::btn_deleteEventClick()
{
    tbl_schedule->removeCurrent();
}

void TfrmConfig::btn_importClick()
{
    const QString path = FileNameEdit::askOpenFileName(
        this, QStringLiteral("导入日历"), settingsFolder(m_board), qtFileFilter(kCalendarFilter));
    // An empty path means the prompt was cancelled.
    if (path.isEmpty())
        return;
    const QString name = QFileInfo(path).fileName();
    // Imported events are added whatever the notes say; a report with the count appears only when
    // there are notes.
    const CalendarImport imported = importCalendar(readCalendarFile(path), name);
    tbl_schedule->addEvents(imported.events);
    if (!imported.notes.isEmpty()) {
        showErrorReport(QStringLiteral("从 %1 导入了 %2 项日程。\n")
                            .arg(name, QString::number(imported.events.size()))
            + imported.notes.join(u'\n'));
    }
}

void TfrmConfig::btn_exportClick()
{
    // An empty list is refused with a report instead of opening a save prompt.
    if (tbl_schedule->events().isEmpty()) {
        showErrorReport(QStringLiteral("列表中没有日程，没有可导出的内容。"));
        return;
    }
    // Proposes a fixed file name in the settings folder; an empty answer means cancelled.
    const QString path = askCalendarToSave(
        this, QDir(settingsFolder(m_board)).filePath(QStringLiteral("日程.ics")));
    if (!path.isEmpty())
        exportCalendar(path, tbl_schedule->events(), m_board.currentInstant());
}

void TfrmConfig::btn_dayLinesClick()
{
    // Modal; the label follows its edits through the sumUp connections.
    dlg_dayLines->exec();
}

// The 日程 page: the events and lines of the day in section Schedule, which leave the rest
// of the file as the other platform's board wrote it.
#include "configfixture.h"

#include "common/testutil.h"
#include "dialog/calendartransfer.h"
#include "dialog/datetimepicker.h"
#include "dialog/daylinesdialog.h"
#include "dialog/scheduletable.h"
#include "settings/schedulesettings.h"
#include "widgets/filenameedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

void click(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Text as an input method hands it over: Chinese has no keys of its own.
void type(QWidget *widget, const QString &text)
{
    // A commit string inserts the text in one go, the same way a user's input method would.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(widget, &commit);
}

QDateTime wall(const char *text)
{
    QDateTime t = QDateTime::fromString(QLatin1String(text), Qt::ISODate);
    // The timestamp is re-marked as local, so the clock time in the text is kept as a wall time of
    // this machine.
    t.setTimeSpec(Qt::LocalTime);
    return t;
}

ScheduleEvent event(const char *name, const char *start, RepeatFrequency repeat)
{
    // Only the name, start and repeat frequency are set; every other field stays at its default.
    ScheduleEvent e;
    e.name = QString::fromUtf8(name);
    e.start = wall(start);
    e.repeat.frequency = repeat;
    return e;
}

QStringList tableRow(const ScheduleTable &t, int row)
{
    QStringList cells;
    // The three columns are time, name and repeat, in that order.
    for (int column = 0; column < 3; ++column)
        cells << t.table->item(row, column)->text();
    return cells;
}

// A file as the other platform writes it, with a Schedule section of ours in GBK.
const QByteArray kWindowsPart = QByteArray("[SYSTEM]\r\nShowMode=0\r\nWidth=640\r\nCaption1=")
    + "\xbe\xe0\xc0\xeb\xb8\xdf\xbf\xbc" // 距离高考 in GBK
    + "\r\n\r\n[lbl_1]\r\nFontName=\xcb\xce\xcc\xe5\r\nFontSize=36\r\n";

// Two events: the first with Repeat 0, shown as 不重复, and the second with Repeat 2, shown as 每周.
// The page's other choices all differ from their defaults.
const QByteArray kSchedule = QByteArray("[Schedule]\r\nCount=2\r\n"
                                        "Event1Time=2027-06-07T09:00:00\r\nEvent1Name=")
    + "\xb8\xdf\xbf\xbc" // 高考
    + "\r\nEvent1Repeat=0\r\n"
      "Event2Time=2027-01-05T07:30:00\r\nEvent2Name=Assembly\r\nEvent2Repeat=2\r\n"
      "HoldToDayEnd=0\r\nTitleLine=2\r\nRotate=15\r\nCalendar=school.ics\r\nCountToday=1\r\n"
      "LineCount=2\r\nLine1=Keep going\r\nLine2=Rest well\r\nLinesTitle=1\r\nLinesMinutes=30\r\n";

class ConfigSchedule : public ::testing::Test
{
protected:
    ConfigFixture f;
};

TEST_F(ConfigSchedule, TheFifthPageStartsEmptyAndOkAddsNoSection)
{
    // Only SYSTEM and font sections, no Schedule section.
    f.writeRaw(kWindowsPart);
    {
        TfrmConfig &d = f.open();
        // ASSERT so that tabText(4) reads the last page.
        ASSERT_EQ(d.PageControl1->count(), 5);
        EXPECT_EQ(d.PageControl1->tabText(4), QStringLiteral("日程"));
        // With no rows there is no current event, so the name editor starts disabled.
        EXPECT_EQ(d.tbl_schedule->table->rowCount(), 0);
        EXPECT_FALSE(d.tbl_schedule->edt_eventName->isEnabled());
        EXPECT_TRUE(d.cb_holdToDayEnd->isChecked());
        EXPECT_EQ(d.cbb_eventTitle->currentText(), QStringLiteral("标题1"));
        EXPECT_EQ(d.sp_rotate->value(), 0);
        EXPECT_FALSE(d.cb_countToday->isChecked());
        EXPECT_TRUE(d.file_calendar->fileName().isEmpty());
        EXPECT_EQ(d.lbl_dayLines->text(), QStringLiteral("未设置"));
        // Only direct children of the page and of the table widget are checked, not the parts
        // inside composite controls.
        QList<QWidget *> controls
            = d.TabSheet5->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        controls += d.tbl_schedule->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget *w : controls) {
            const QRect inPage(w->mapTo(d.TabSheet5, QPoint()), w->size());
            EXPECT_TRUE(QRect(QPoint(), d.PageControl1->size()).contains(inPage))
                << w->objectName().toStdString();
        }
        click(d.btnok); // the first OK stores what the other pages show
    }
    const QByteArray before = f.fileBytes();
    // The page at its defaults adds no Schedule section.
    EXPECT_FALSE(before.contains("[Schedule]"));
    click(f.open().btnok);
    // A second OK with nothing changed gives the same bytes.
    EXPECT_EQ(f.fileBytes().toStdString(), before.toStdString());
}

TEST_F(ConfigSchedule, StoredScheduleLoadsAndOkWritesTheEditsBack)
{
    // A blank line separates the sections, as the other platform leaves them.
    f.writeRaw(kWindowsPart + "\r\n" + kSchedule);
    TfrmConfig &d = f.open();
    ScheduleTable &t = *d.tbl_schedule;
    ASSERT_EQ(t.table->rowCount(), 2);
    EXPECT_EQ(tableRow(t, 0),
        (QStringList {
            QStringLiteral("2027-06-07 09:00"), QStringLiteral("高考"), QStringLiteral("不重复")}));
    EXPECT_EQ(tableRow(t, 1),
        (QStringList {QStringLiteral("2027-01-05 07:30"), QStringLiteral("Assembly"),
            QStringLiteral("每周")}));
    EXPECT_FALSE(d.cb_holdToDayEnd->isChecked());
    EXPECT_EQ(d.cbb_eventTitle->currentText(), QStringLiteral("标题2"));
    EXPECT_EQ(d.sp_rotate->value(), 15);
    EXPECT_TRUE(d.cb_countToday->isChecked());
    EXPECT_EQ(d.file_calendar->fileName(), QStringLiteral("school.ics"));
    EXPECT_EQ(d.dlg_dayLines->lines(), (QStringList {"Keep going", "Rest well"}));
    // The summary shows the number of lines, the title and the minutes between lines.
    EXPECT_EQ(d.lbl_dayLines->text(), QStringLiteral("2 句，标题1，30 分钟一句"));

    // The second event through its editors: a name, a date and a repeat.
    t.table->setCurrentCell(1, 0);
    EXPECT_EQ(t.edt_eventName->text(), QStringLiteral("Assembly"));
    t.edt_eventName->selectAll();
    QTest::keyClicks(t.edt_eventName, QStringLiteral("Flag raising"));
    // A new date keeps the event's 07:30 time; the repeat list's index equals the enum's value.
    t.dt_eventDate->setValue(testutil::at(2027, 1, 11));
    t.cbb_eventRepeat->setCurrentIndex(int(RepeatFrequency::Monthly));
    EXPECT_EQ(tableRow(t, 1),
        (QStringList {QStringLiteral("2027-01-11 07:30"), QStringLiteral("Flag raising"),
            QStringLiteral("每月")}));
    // The first one goes; a new one comes.
    t.table->setCurrentCell(0, 0);
    // Row 0 is deleted, leaving one row, and add appends a new row and selects it, so the current
    // row is 1.
    click(d.btn_deleteEvent);
    click(d.btn_addEvent);
    EXPECT_EQ(t.currentRow(), 1);
    // Typed through the input method, as Chinese text would be.
    type(t.edt_eventName, QStringLiteral("期末"));
    t.dt_eventDate->setValue(testutil::at(2027, 7, 1));
    t.dt_eventTime->setValue(testutil::at(2027, 7, 1, 8, 0));

    d.cb_holdToDayEnd->setChecked(true);
    d.cbb_eventTitle->setCurrentIndex(0);
    d.sp_rotate->setValue(0);
    d.cb_countToday->setChecked(false);
    d.file_calendar->setFileName(QStringLiteral("webcal://school.example/calendar.ics"));
    // Empty and blank-only lines are dropped, so three lines remain.
    d.dlg_dayLines->mem_lines->setPlainText(QStringLiteral("一\n\n  \n二\n三"));
    d.dlg_dayLines->cbb_linesTitle->setCurrentIndex(2);
    // 0 minutes is shown as 每天一句.
    d.dlg_dayLines->sp_linesMinutes->setValue(0);
    EXPECT_EQ(d.lbl_dayLines->text(), QStringLiteral("3 句，标题2，每天一句"));
    click(d.btnok);
    EXPECT_TRUE(f.errors.isEmpty()) << f.errors.join(u'\n').toStdString();

    ScheduleSettings expected;
    // The edited event comes first and the new one second; fields not set here must equal
    // ScheduleSettings' defaults.
    expected.events = {event("Flag raising", "2027-01-11T07:30:00", RepeatFrequency::Monthly),
        event("期末", "2027-07-01T08:00:00", RepeatFrequency::None)};
    expected.calendar = QStringLiteral("webcal://school.example/calendar.ics");
    expected.lines = QStringList {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")};
    expected.linesTitle = 2;
    const IniFile ini = f.reader();
    EXPECT_EQ(readScheduleSettings(ini), expected);
    EXPECT_FALSE(f.fileBytes().contains("Line4")) << "no line of the old list stays behind";
}

TEST_F(ConfigSchedule, CancelWritesNothing)
{
    f.writeRaw(kWindowsPart + "\r\n" + kSchedule);
    const QByteArray before = f.fileBytes();
    TfrmConfig &d = f.open();
    // An event is added and another deleted, and several options change; Cancel must undo it all
    // in the file.
    click(d.btn_addEvent);
    d.tbl_schedule->table->setCurrentCell(0, 0);
    click(d.btn_deleteEvent);
    d.sp_rotate->setValue(40);
    d.file_calendar->setFileName(QStringLiteral("other.ics"));
    d.dlg_dayLines->mem_lines->setPlainText(QStringLiteral("new"));
    click(d.btncancel);
    // The file is byte for byte as it was before opening.
    EXPECT_EQ(f.fileBytes().toStdString(), before.toStdString());
}

TEST_F(ConfigSchedule, UsingThePageLeavesTheRestOfTheFileByteForByte)
{
    f.writeRaw(kWindowsPart);
    // A first OK stores the SYSTEM keys, so that later only the Schedule section can differ.
    click(f.open().btnok);
    const QByteArray before = f.fileBytes();

    TfrmConfig &d = f.open();
    click(d.btn_addEvent);
    type(d.tbl_schedule->edt_eventName, QStringLiteral("高考"));
    d.cbb_eventTitle->setCurrentIndex(1);
    d.sp_rotate->setValue(20);
    d.cb_countToday->setChecked(true);
    d.file_calendar->setFileName(QStringLiteral("学校.ics"));
    d.dlg_dayLines->mem_lines->setPlainText(QStringLiteral("天道酬勤"));
    d.dlg_dayLines->cbb_linesTitle->setCurrentIndex(1);
    click(d.btnok);
    const QByteArray after = f.fileBytes();
    ASSERT_TRUE(after.contains("[Schedule]"));
    EXPECT_TRUE(after.contains("Event1Name=\xb8\xdf\xbf\xbc")) << "stored in GBK";
    // Apart from the Schedule section, the file is as before.
    EXPECT_EQ(withoutSection(after, "[Schedule]").toStdString(), before.toStdString());

    // Everything back to empty and to the defaults: the rest of the file is still as it was.
    TfrmConfig &again = f.open();
    again.tbl_schedule->table->setCurrentCell(0, 0);
    click(again.btn_deleteEvent);
    again.cbb_eventTitle->setCurrentIndex(0);
    again.sp_rotate->setValue(0);
    again.cb_countToday->setChecked(false);
    again.file_calendar->setFileName(QString());
    again.dlg_dayLines->mem_lines->clear();
    again.dlg_dayLines->cbb_linesTitle->setCurrentIndex(0);
    click(again.btnok);
    EXPECT_EQ(withoutSection(f.fileBytes(), "[Schedule]").toStdString(), before.toStdString());
    const IniFile ini = f.reader();
    // After every choice goes back to empty or default, the section reads back as a default
    // ScheduleSettings.
    EXPECT_EQ(readScheduleSettings(ini), ScheduleSettings {});
}

TEST_F(ConfigSchedule, AStoredEventWithoutATimeIsReportedAndKeptUntilTheListChanges)
{
    // "soon" is not a time; Event2 has a valid one.
    f.writeRaw("[Schedule]\r\nCount=2\r\nEvent1Time=soon\r\nEvent1Name=A\r\n"
               "Event2Time=2027-06-07T09:00:00\r\nEvent2Name=B\r\n");
    const QByteArray before = f.fileBytes();
    {
        TfrmConfig &d = f.open();
        ASSERT_EQ(f.errors.size(), 1);
        // The message names the item whose time could not be read.
        EXPECT_TRUE(f.errors[0].contains(QStringLiteral("1 项的时间无法读取")))
            << f.errors[0].toStdString();
        // Only the readable event appears in the table.
        ASSERT_EQ(d.tbl_schedule->table->rowCount(), 1);
        d.sp_rotate->setValue(5);
        click(d.btnok);
    }
    // The event list was not edited, so OK keeps the stored events, unreadable one included, while
    // still writing Rotate.
    EXPECT_TRUE(f.fileBytes().contains("Event1Time=soon"));
    EXPECT_TRUE(f.fileBytes().contains("Rotate=5"));
}

TEST_F(ConfigSchedule, ImportAddsACalendarFilesEventsAndSaysWhatWasSimplified)
{
    f.writeRaw(kSchedule);
    TfrmConfig &d = f.open();
    QString askedDir;
    // Answers the import's file dialog and records the folder it was asked to start in.
    const SeamGuard answer(FileNameEdit::openFileSeam(),
        [&askedDir](const QString &, const QString &dir, const QString &) {
            askedDir = dir;
            return testutil::fixture(QStringLiteral("calendar/plain.ics"));
        });
    click(d.btn_import);
    // The import starts in the folder of the settings file.
    EXPECT_EQ(askedDir, QFileInfo(f.iniPath()).absolutePath());
    ScheduleTable &t = *d.tbl_schedule;
    // Two stored events plus three imported make five rows.
    ASSERT_EQ(t.table->rowCount(), 5);
    EXPECT_EQ(tableRow(t, 3),
        (QStringList {QStringLiteral("2027-01-05 10:00"), QStringLiteral("Fire drill"),
            QStringLiteral("每天")}));
    EXPECT_EQ(t.events()[4].name, QStringLiteral("复习"));
    Repeat weekly;
    weekly.frequency = RepeatFrequency::Weekly;
    // Only the frequency is kept in the imported repeat.
    EXPECT_EQ(t.events()[4].repeat, weekly);
    ASSERT_EQ(f.errors.size(), 1);
    const QString note = f.errors[0];
    // The note counts the imported items and names the simplified ones with their times; 期中 is not
    // among those named.
    EXPECT_TRUE(note.startsWith(QStringLiteral("从 plain.ics 导入了 3 项日程。")))
        << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("Fire drill（2027-01-05 10:00）")));
    EXPECT_TRUE(note.contains(QStringLiteral("复习（2027-01-05 10:00）")));
    EXPECT_FALSE(note.contains(QStringLiteral("期中")));
    EXPECT_TRUE(note.contains(QStringLiteral("日历文件")));

    click(d.btnok);
    const IniFile ini = f.reader();
    // OK stores exactly the events the table holds.
    EXPECT_EQ(readScheduleEvents(ini), t.events());
}

TEST_F(ConfigSchedule, ABrokenImportNamesEachProblemAndKeepsWhatReads)
{
    TfrmConfig &d = f.open();
    const SeamGuard answer(FileNameEdit::openFileSeam(),
        [](auto &&...) { return testutil::fixture(QStringLiteral("calendar/broken.ics")); });
    click(d.btn_import);
    // Of the broken file, only the good event is kept, and each problem is reported as file:line.
    ASSERT_EQ(d.tbl_schedule->table->rowCount(), 1);
    EXPECT_EQ(d.tbl_schedule->events()[0].name, QStringLiteral("good"));
    ASSERT_EQ(f.errors.size(), 1);
    EXPECT_TRUE(f.errors[0].contains(QStringLiteral("broken.ics:9: unreadable line")));
    EXPECT_TRUE(f.errors[0].contains(QStringLiteral("broken.ics:26: unsupported repeat")));

    // A file that is not there adds nothing and says so.
    f.errors.clear();
    const SeamGuard missing(FileNameEdit::openFileSeam(),
        [this](auto &&...) { return f.path(QStringLiteral("gone.ics")); });
    click(d.btn_import);
    // A missing file adds no rows.
    EXPECT_EQ(d.tbl_schedule->table->rowCount(), 1);
    ASSERT_EQ(f.errors.size(), 1);
    EXPECT_TRUE(f.errors[0].contains(QStringLiteral("gone.ics:"))) << f.errors[0].toStdString();
}

TEST_F(ConfigSchedule, ExportWritesACalendarThatReadsBack)
{
    f.writeRaw(kSchedule);
    TfrmConfig &d = f.open();
    const QString target = f.path(QStringLiteral("导出.ics"));
    QString suggested;
    // Returns a reference to target, which outlives the click.
    const SeamGuard answer(saveCalendarSeam(), [&](const QString &dir) -> const QString & {
        suggested = dir;
        return target;
    });
    click(d.btn_export);
    EXPECT_TRUE(f.errors.isEmpty()) << f.errors.join(u'\n').toStdString();
    // The suggested path ends in 日程.ics.
    EXPECT_EQ(QFileInfo(suggested).fileName(), QStringLiteral("日程.ics"));
    const CalendarContents back = readCalendarFile(target);
    EXPECT_TRUE(back.problems.isEmpty());
    // Reading the exported file back gives exactly the table's events.
    EXPECT_EQ(back.events, d.tbl_schedule->events());

    // A folder that can't be written: the error is shown, the list stays.
    const SeamGuard nowhere(saveCalendarSeam(),
        [](const QString &) { return QStringLiteral("/nonexistent/folder/x.ics"); });
    click(d.btn_export);
    ASSERT_EQ(f.errors.size(), 1);
    EXPECT_TRUE(f.errors[0].contains(QStringLiteral("/nonexistent/folder/x.ics")));
    // A failed export leaves both stored events in the list.
    EXPECT_EQ(d.tbl_schedule->events().size(), 2);
}

TEST_F(ConfigSchedule, AnEmptyListIsNotExportedNorIsAFileChosen)
{
    TfrmConfig &d = f.open();
    bool asked = false;
    // Records whether a file name was ever asked for.
    const SeamGuard answer(saveCalendarSeam(), [&asked](const QString &) {
        asked = true;
        return QString();
    });
    click(d.btn_export);
    EXPECT_FALSE(asked);
    // An empty list is reported and no file dialog opens.
    EXPECT_EQ(f.errors.size(), 1);
}

TEST_F(ConfigSchedule, TheLinesDialogsCancelPutsBackWhatItOpenedWith)
{
    f.writeRaw(kSchedule);
    TfrmConfig &d = f.open();
    DayLinesDialog &lines = *d.dlg_dayLines;
    for (const bool confirm : {false, true}) {
        // The timer fires inside the lines dialog's modal run that btn_dayLines starts. It changes
        // all three controls and then accepts or rejects.
        QTimer::singleShot(0, &lines, [&lines, confirm] {
            lines.mem_lines->setPlainText(QStringLiteral("Only this"));
            lines.cbb_linesTitle->setCurrentIndex(2);
            lines.sp_linesMinutes->setValue(5);
            confirm ? lines.accept() : lines.reject();
        });
        click(d.btn_dayLines);
        if (!confirm) {
            // After the reject, the loaded lines, title index 1 and 30 minutes are back.
            EXPECT_EQ(lines.lines(), (QStringList {"Keep going", "Rest well"}));
            EXPECT_EQ(lines.cbb_linesTitle->currentIndex(), 1);
            EXPECT_EQ(lines.sp_linesMinutes->value(), 30);
        }
    }
    // Only the accepted pass reaches the label: 1 line, title 2, 5 minutes.
    EXPECT_EQ(d.lbl_dayLines->text(), QStringLiteral("1 句，标题2，5 分钟一句"));
}

// The list holds wall times of this board and plain repeats, whatever the file held.
TEST(CalendarImport, TimesBecomeThisBoardsWallAndRepeatsTheirFrequency)
{
    // Central Europe, so UTC times and wall times differ.
    const testutil::ScopedTimeZone zone(testutil::kCentralEurope);
    CalendarContents contents;
    ScheduleEvent allDay = event("运动会", "2027-04-20T00:00:00", RepeatFrequency::None);
    // An all-day event at UTC midnight keeps its date as local midnight.
    allDay.start = QDateTime(QDate(2027, 4, 20), QTime(0, 0), Qt::UTC);
    allDay.allDay = true;
    ScheduleEvent utc = event("Exam", "2027-06-07T09:00:00", RepeatFrequency::Yearly);
    // 07:00 UTC in June is 09:00 in Central Europe during summer time.
    utc.start = QDateTime(QDate(2027, 6, 7), QTime(7, 0), Qt::UTC);
    ScheduleEvent rich = event("Club", "2027-01-06T16:00:00", RepeatFrequency::Weekly);
    // 2027-01-06 is a Wednesday. The Wednesday rule is dropped, leaving a plain weekly repeat.
    rich.repeat.byDay = {{Qt::Wednesday, 0}};
    contents.events = {allDay, utc, rich};

    const CalendarImport imported = importCalendar(contents, QStringLiteral("school.ics"));
    EXPECT_EQ(imported.events,
        (QList<ScheduleEvent> {event("运动会", "2027-04-20T00:00:00", RepeatFrequency::None),
            event("Exam", "2027-06-07T09:00:00", RepeatFrequency::Yearly),
            event("Club", "2027-01-06T16:00:00", RepeatFrequency::Weekly)}));
    // Only the simplified Club event gets a note.
    EXPECT_EQ(imported.notes.filter(QStringLiteral("Club")).size(), 1);
    // Converting Exam's time is not counted as a simplification.
    EXPECT_TRUE(imported.notes.filter(QStringLiteral("Exam")).isEmpty());

    // Empty contents give a single note naming the file.
    EXPECT_EQ(importCalendar({}, QStringLiteral("empty.ics")).notes,
        QStringList {QStringLiteral("empty.ics 中没有日程。")});
}

} // namespace

/*
 * Shows a list of schedule events as a three-column table, with one row of editors below it for
 * the selected event, and writes editor changes back into that list. m_events and the table rows
 * are kept index for index: each method that adds or removes an event changes both at the same
 * position. Selecting a row calls showEditors, which fills the editors while m_showing is set. An
 * edit then calls editorsEdited, which rebuilds the selected event from all four editors and
 * redraws its row. repeatName gives both the combo's texts and the table's repeat column.
 */
#include "scheduletable.h"

#include "datetimepicker.h"
#include "tfrmconfig_page.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTableWidget>

#include <algorithm>

namespace {

// The combo's items are added in this order and showEditors selects int(frequency), so this array
// is what turns a combo index back into a frequency in editorsEdited.
constexpr RepeatFrequency kRepeats[] = {RepeatFrequency::None, RepeatFrequency::Daily,
    RepeatFrequency::Weekly, RepeatFrequency::Monthly, RepeatFrequency::Yearly};

// Keeps whole seconds only: any milliseconds of the wall time are dropped, and where
// encodeDateTime yields no value the pickers get 0.
DateTime pickerValue(const QDateTime &wall)
{
    const QDate d = wall.date();
    const QTime t = wall.time();
    return encodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second())
        .value_or(0);
}

// The reverse of pickerValue: the decoded fields become a local wall time, so an event written
// back keeps the clock reading the pickers showed.
QDateTime wallOf(DateTime value)
{
    const CivilDateTime c = decodeDateTime(value);
    return QDateTime(
        QDate(c.year, c.month, c.day), QTime(c.hour, c.minute, c.second), Qt::LocalTime);
}

} // namespace

QString repeatName(RepeatFrequency frequency)
{
    switch (frequency) {
    case RepeatFrequency::None:
        return QStringLiteral("不重复");
    case RepeatFrequency::Daily:
        return QStringLiteral("每天");
    case RepeatFrequency::Weekly:
        return QStringLiteral("每周");
    case RepeatFrequency::Monthly:
        return QStringLiteral("每月");
    case RepeatFrequency::Yearly:
        return QStringLiteral("每年");
    }
    // Reached only for a value outside the enumerators; the row then shows an empty repeat.
    return {};
}

ScheduleTable::ScheduleTable(QWidget *parent) : QWidget(parent)
{
    table = place(new QTableWidget(0, 3, this), "tbl_events", 0, 0, 328, 96);
    table->setHorizontalHeaderLabels(
        {QStringLiteral("日期时间"), QStringLiteral("名称"), QStringLiteral("重复")});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(18);
    table->horizontalHeader()->setFixedHeight(20);
    table->setColumnWidth(0, 118);
    table->setColumnWidth(2, 52);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    // The editors share the table's 328 pixels as 0–92, 96–172, 176–254 and 258–328, with 4-pixel
    // gaps between them.
    dt_eventDate = place(
        new DateTimePicker(DateTimePicker::Kind::Date, this), "dt_eventDate", 0, 102, 92, 22);
    dt_eventTime = place(
        new DateTimePicker(DateTimePicker::Kind::Time, this), "dt_eventTime", 96, 102, 76, 22);
    edt_eventName = place(new QLineEdit(this), "edt_eventName", 176, 102, 78, 22);
    edt_eventName->setPlaceholderText(QStringLiteral("名称"));
    cbb_eventRepeat = place(new QComboBox(this), "cbb_eventRepeat", 258, 102, 70, 22);
    for (RepeatFrequency f : kRepeats)
        cbb_eventRepeat->addItem(repeatName(f));
    // Runs before the connections, with no rows yet, so the editors start disabled and filling the
    // combo above reaches no handler.
    showEditors();

    connect(table, &QTableWidget::currentCellChanged, this, [this] { showEditors(); });
    connect(dt_eventDate, &DateTimePicker::valueChanged, this, [this] { editorsEdited(); });
    connect(dt_eventTime, &DateTimePicker::valueChanged, this, [this] { editorsEdited(); });
    connect(edt_eventName, &QLineEdit::textEdited, this, [this] { editorsEdited(); });
    connect(cbb_eventRepeat, &QComboBox::currentIndexChanged, this, [this] { editorsEdited(); });
}

void ScheduleTable::setEvents(const QList<ScheduleEvent> &events)
{
    m_events.clear();
    table->setRowCount(0);
    addEvents(events);
}

void ScheduleTable::addEvents(const QList<ScheduleEvent> &events)
{
    if (events.isEmpty())
        return;
    // Example: with 2 events, adding 3 fills rows 2 to 4 and selects row 2.
    const int first = int(m_events.size());
    m_events += events;
    table->setRowCount(int(m_events.size()));
    for (int row = first; row < m_events.size(); ++row)
        showRow(row);
    table->setCurrentCell(first, 0);
    showEditors();
}

void ScheduleTable::removeCurrent()
{
    const int row = currentRow();
    if (row < 0)
        return;
    m_events.removeAt(row);
    table->removeRow(row);
    if (!m_events.isEmpty())
        table->setCurrentCell(std::min(row, int(m_events.size()) - 1), 0);
    showEditors();
}

int ScheduleTable::currentRow() const
{
    const int row = table->currentRow();
    // A table row with no event behind it counts as no selection, so callers may index m_events
    // with any result other than -1.
    return row >= 0 && row < m_events.size() ? row : -1;
}

void ScheduleTable::showRow(int row)
{
    const ScheduleEvent &event = m_events.at(row);
    // Minutes are the finest unit shown; the tooltip carries the same text for a column too narrow
    // for it.
    const QString texts[] = {event.start.toString(QStringLiteral("yyyy-MM-dd HH:mm")), event.name,
        repeatName(event.repeat.frequency)};
    for (int column = 0; column < 3; ++column) {
        auto *item = new QTableWidgetItem(texts[column]);
        item->setToolTip(texts[column]);
        table->setItem(row, column, item);
    }
}

void ScheduleTable::showEditors()
{
    // Until return, m_showing makes editorsEdited ignore the signals the setters below raise;
    // otherwise setting the date would rebuild the event from the new date and the old time.
    const QScopedValueRollback showing(m_showing, true);
    const int row = currentRow();
    for (QWidget *editor : std::initializer_list<QWidget *> {
             dt_eventDate, dt_eventTime, edt_eventName, cbb_eventRepeat})
        editor->setEnabled(row >= 0);
    if (row < 0) {
        edt_eventName->clear();
        return;
    }
    const ScheduleEvent &event = m_events.at(row);
    const DateTime value = pickerValue(event.start);
    // Both pickers take the whole value; each shows only its own part of it.
    dt_eventDate->setValue(value);
    dt_eventTime->setValue(value);
    edt_eventName->setText(event.name);
    cbb_eventRepeat->setCurrentIndex(int(event.repeat.frequency));
}

void ScheduleTable::editorsEdited()
{
    const int row = currentRow();
    if (m_showing || row < 0)
        return;
    ScheduleEvent &event = m_events[row];
    event.start = wallOf(joinDateAndTime(dt_eventDate->value(), dt_eventTime->value()));
    event.name = edt_eventName->text();
    // An index of -1, as on a combo with nothing selected, is read as kRepeats[0].
    event.repeat.frequency = kRepeats[std::max(0, cbb_eventRepeat->currentIndex())];
    // The row is rebuilt from the changed event, so the table shows the edit at once.
    showRow(row);
}

#pragma once

#include "schedule/event.h"

#include <QList>
#include <QWidget>

class DateTimePicker;
class QComboBox;
class QLineEdit;
class QTableWidget;

// The list of events on the page 日程: a table of them and, below it, the editors of the
// selected one. Holds what the settings file's list holds: a floating wall time, a name
// and a plain repeat.
class ScheduleTable : public QWidget
{
    Q_OBJECT
public:
    explicit ScheduleTable(QWidget *parent = nullptr);

    const QList<ScheduleEvent> &events() const { return m_events; }
    void setEvents(const QList<ScheduleEvent> &events);
    // Appended and selected.
    void addEvents(const QList<ScheduleEvent> &events);
    void removeCurrent();
    int currentRow() const;

    QTableWidget *table = nullptr;
    DateTimePicker *dt_eventDate = nullptr;
    DateTimePicker *dt_eventTime = nullptr;
    QLineEdit *edt_eventName = nullptr;
    QComboBox *cbb_eventRepeat = nullptr;

private:
    void showRow(int row);
    void showEditors();
    void editorsEdited();

    QList<ScheduleEvent> m_events;
    bool m_showing = false;
};

// The repeats in the order of RepeatFrequency, as the page names them.
QString repeatName(RepeatFrequency frequency);

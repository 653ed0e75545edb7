#pragma once

#include "platform/datetime.h"

#include <QDateTimeEdit>

// A date or time-of-day picker that holds a whole date-time value. It shows and edits only
// its own part; the other part is kept as it was, also where the editor can't show it.
class DateTimePicker : public QDateTimeEdit
{
    Q_OBJECT
public:
    enum class Kind { Date, Time };

    explicit DateTimePicker(Kind kind, QWidget *parent = nullptr);

    DateTime value() const { return m_value; }
    void setValue(DateTime value);
    // Replaces the time of day (to the millisecond) and keeps the date. A value whose time
    // of day is already that one is left untouched.
    void setTimeOfDay(DateTime time);

signals:
    void valueChanged(DateTime value);

protected:
    // Typing as in a date field: digits fill the selected field and stay in it, so Tab
    // alone moves on; a full field starts again with the next digit. Two digits beyond
    // what the field can hold (31 in February, 75 minutes) give the nearest value it can.
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    // A click selects the whole field under it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showValue();
    void onEdited(const QDateTime &shown);
    // Puts a typed value into a two-digit field, held to what the field can hold.
    void setTypedField(Section section, int typed);

    Kind m_kind;
    DateTime m_value = 0;
    bool m_showing = false;
    // The digits typed into the field at m_typedField since it was entered.
    QString m_typed;
    int m_typedField = -1;
};

// The date of one value with the hours, minutes and seconds of another.
DateTime joinDateAndTime(DateTime date, DateTime time);

#include "datetimepicker.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

// The editor works in UTC so that no local time is skipped or doubled by a time zone;
// only the calendar fields matter here.
QDateTime toShown(DateTime value)
{
    const CivilDateTime c = decodeDateTime(value);
    return QDateTime(
        QDate(c.year, c.month, c.day), QTime(c.hour, c.minute, c.second, c.msec), Qt::UTC);
}

} // namespace

DateTime joinDateAndTime(DateTime date, DateTime time)
{
    CivilDateTime t = decodeDateTime(time);
    t.msec = 0;
    return composeDateTime(date, encodeDateTime(t).value_or(time));
}

DateTimePicker::DateTimePicker(Kind kind, QWidget *parent) : QDateTimeEdit(parent), m_kind(kind)
{
    setTimeSpec(Qt::UTC);
    setDateTimeRange(QDateTime(QDate(100, 1, 1), QTime(0, 0), Qt::UTC),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC));
    if (kind == Kind::Date) {
        setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        setCalendarPopup(true);
        // The program speaks Chinese whatever the locale: the calendar's month
        // and day names too.
        const QLocale chinese(QLocale::Chinese, QLocale::China);
        setLocale(chinese);
        calendarWidget()->setLocale(chinese);
    } else {
        setDisplayFormat(QStringLiteral("HH:mm:ss"));
    }
    showValue();
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &DateTimePicker::onEdited);
    lineEdit()->installEventFilter(this);
}

void DateTimePicker::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    const bool digit = text.size() == 1 && text.front().isDigit()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!digit) {
        m_typed.clear();
        QDateTimeEdit::keyPressEvent(event);
        return;
    }
    const int field = currentSectionIndex();
    const Section section = currentSection();
    const int width = section == YearSection ? 4 : 2;
    if (field != m_typedField || m_typed.size() >= width)
        m_typed.clear();
    m_typedField = field;
    m_typed += text;
    if (width == 2 && m_typed.size() == 2) {
        // The editor would refuse the second digit of a value beyond the field,
        // or (as the first filled the field) start the field again with it.
        setTypedField(section, m_typed.toInt());
        setSelectedSection(section);
        return;
    }
    if (!lineEdit()->hasSelectedText() && sectionText(section).size() >= width)
        setSelectedSection(section);
    QDateTimeEdit::keyPressEvent(event);
    // The editor moves on by itself once a field is complete; here Tab does that, and the
    // complete field stays selected for the next digit to replace.
    if (currentSectionIndex() != field || sectionText(section).size() >= width)
        setSelectedSection(section);
}

void DateTimePicker::focusInEvent(QFocusEvent *event)
{
    m_typed.clear();
    QDateTimeEdit::focusInEvent(event);
}

void DateTimePicker::setTypedField(Section section, int typed)
{
    QDate d = date();
    QTime t = time();
    switch (section) {
    case DaySection:
        d = QDate(d.year(), d.month(), std::clamp(typed, 1, d.daysInMonth()));
        break;
    case MonthSection: {
        const int month = std::clamp(typed, 1, 12);
        d = QDate(d.year(), month, std::min(d.day(), QDate(d.year(), month, 1).daysInMonth()));
        break;
    }
    case HourSection:
        t = QTime(std::min(typed, 23), t.minute(), t.second(), t.msec());
        break;
    case MinuteSection:
        t = QTime(t.hour(), std::min(typed, 59), t.second(), t.msec());
        break;
    case SecondSection:
        t = QTime(t.hour(), t.minute(), std::min(typed, 59), t.msec());
        break;
    default:
        return;
    }
    setDateTime(QDateTime(d, t, Qt::UTC));
}

bool DateTimePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease)
        m_typed.clear();
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
        && !lineEdit()->hasSelectedText()) {
        const bool handled = QDateTimeEdit::eventFilter(watched, event);
        setSelectedSection(currentSection());
        return handled;
    }
    return QDateTimeEdit::eventFilter(watched, event);
}

void DateTimePicker::setValue(DateTime value)
{
    if (value == m_value)
        return;
    m_value = value;
    showValue();
    emit valueChanged(m_value);
}

void DateTimePicker::setTimeOfDay(DateTime time)
{
    const CivilDateTime t = decodeDateTime(time);
    const CivilDateTime now = decodeDateTime(m_value);
    if (t.hour == now.hour && t.minute == now.minute && t.second == now.second
        && t.msec == now.msec)
        return;
    setValue(composeDateTime(m_value, time));
}

void DateTimePicker::showValue()
{
    m_showing = true;
    setDateTime(toShown(m_value));
    m_showing = false;
}

void DateTimePicker::onEdited(const QDateTime &shown)
{
    if (m_showing)
        return;
    // The user changed the part this picker shows; the other part stays.
    const CivilDateTime old = decodeDateTime(m_value);
    const QDate d = shown.date();
    const QTime t = shown.time();
    const DateTime next = m_kind == Kind::Date
        ? encodeDateTime(d.year(), d.month(), d.day(), old.hour, old.minute, old.second, old.msec)
              .value_or(m_value)
        : encodeDateTime(old.year, old.month, old.day, t.hour(), t.minute(), t.second(), 0)
              .value_or(m_value);
    if (next == m_value)
        return;
    m_value = next;
    emit valueChanged(m_value);
}

#include "datetimepicker.h"

#include <QKeyEvent>
#include <QLineEdit>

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
        QDateTimeEdit::keyPressEvent(event);
        return;
    }
    const int field = currentSectionIndex();
    const Section section = currentSection();
    const int width = section == YearSection ? 4 : 2;
    if (!lineEdit()->hasSelectedText() && sectionText(section).size() >= width)
        setSelectedSection(section);
    QDateTimeEdit::keyPressEvent(event);
    // The editor moves on by itself once a field is complete; here Tab does that, and the
    // complete field stays selected for the next digit to replace.
    if (currentSectionIndex() != field || sectionText(section).size() >= width)
        setSelectedSection(section);
}

bool DateTimePicker::eventFilter(QObject *watched, QEvent *event)
{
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

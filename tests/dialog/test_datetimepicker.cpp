/*
 * Tests the date-time picker. The tests cover joining the calendar day of one value with the time
 * of day of another, setting and editing values, and typing field by field, where out-of-range
 * digits are pulled to the nearest valid value. They also cover picking a field with the mouse and
 * the calendar popup's language. The typing tests put a date picker, a time picker and a line edit
 * in one active window and send real key clicks to whatever holds focus, so each key acts where
 * the keys before it left focus.
 */
#include "dialog/datetimepicker.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "common/testutil.h"

namespace {

using testutil::at;

// Values are compared through this text, which leaves out milliseconds and shows the failing
// fields readably.
std::string text(DateTime value)
{
    const CivilDateTime c = decodeDateTime(value);
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(c.year)
        .arg(c.month)
        .arg(c.day)
        .arg(c.hour)
        .arg(c.minute)
        .arg(c.second)
        .toStdString();
}

struct JoinCase
{
    // date gives the calendar day, time gives the time of day, and joined is the expected result.
    DateTime date, time, joined;
};

class DateTimeJoin : public ::testing::TestWithParam<JoinCase>
{
};

TEST_P(DateTimeJoin, TakesTheDateOfOneAndTheWholeSecondsOfTheOther)
{
    EXPECT_EQ(joinDateAndTime(GetParam().date, GetParam().time), GetParam().joined);
}

// The first case drops the date's own 23:00, the second drops 999 ms because only whole seconds
// are kept, and the third takes midnight as no time of day.
INSTANTIATE_TEST_SUITE_P(Values, DateTimeJoin,
    ::testing::Values(
        JoinCase {at(2024, 5, 1, 23, 0), at(2000, 1, 1, 8, 30, 15), at(2024, 5, 1, 8, 30, 15)},
        JoinCase {at(2024, 5, 1), at(2024, 5, 1, 8, 30, 15, 999), at(2024, 5, 1, 8, 30, 15)},
        JoinCase {at(2024, 5, 1, 12), at(1899, 12, 30), at(2024, 5, 1)},
        // before 1899-12-30 the fraction counts the other way
        JoinCase {at(1850, 3, 4, 18), at(2020, 1, 1, 6), at(1850, 3, 4, 6)},
        JoinCase {at(9999, 12, 31), at(2020, 1, 1, 23, 59, 59), at(9999, 12, 31, 23, 59, 59)}));

TEST(DateTimePickerValue, PuttingATimeReplacesOnlyTheTimeOfDay)
{
    DateTimePicker picker(DateTimePicker::Kind::Date);
    picker.setValue(at(2024, 5, 1, 23, 1, 2));
    // The spy starts after setValue, so it counts only emissions from setTimeOfDay.
    QSignalSpy spy(&picker, &DateTimePicker::valueChanged);
    picker.setTimeOfDay(at(2000, 1, 1, 8, 30, 15));
    EXPECT_EQ(picker.value(), at(2024, 5, 1, 8, 30, 15));
    EXPECT_EQ(spy.count(), 1);
    // The same time of day leaves the value untouched.
    picker.setTimeOfDay(at(1990, 2, 2, 8, 30, 15));
    EXPECT_EQ(spy.count(), 1);
}

TEST(DateTimePickerValue, KeepsValuesTheEditorCannotShow)
{
    DateTimePicker picker(DateTimePicker::Kind::Date);
    const DateTime early = at(50, 6, 7, 1, 2, 3);
    picker.setValue(early);
    EXPECT_EQ(picker.value(), early);
}

TEST(DateTimePickerEdit, EditingTheDateKeepsTheTimeAndTheOtherWayRound)
{
    DateTimePicker date(DateTimePicker::Kind::Date);
    date.setValue(at(2024, 5, 1, 8, 30, 15));
    // setDateTime is the editor's own path; a Date picker takes only the date from it, and a Time
    // picker takes only the time.
    date.setDateTime(QDateTime(QDate(2025, 2, 3), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(date.value(), at(2025, 2, 3, 8, 30, 15));

    DateTimePicker time(DateTimePicker::Kind::Time);
    time.setValue(at(2024, 5, 1, 8, 30, 15));
    time.setDateTime(QDateTime(QDate(2024, 5, 1), QTime(21, 5, 9), Qt::UTC));
    EXPECT_EQ(time.value(), at(2024, 5, 1, 21, 5, 9));
    EXPECT_EQ(time.text(), QStringLiteral("21:05:09"));
}

TEST(DateTimePickerEdit, TypingAYearFollows)
{
    DateTimePicker date(DateTimePicker::Kind::Date);
    date.setValue(at(2024, 5, 1, 8, 30, 15));
    date.setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(&date, QStringLiteral("2031"));
    EXPECT_EQ(date.value(), at(2031, 5, 1, 8, 30, 15));
}

// Both pickers' value before anything is typed.
const DateTime kStart = at(2024, 5, 1, 23, 1, 2);

// The two pickers as the settings dialog has them, followed by another field, typed into as
// a user types a date: a click selects the field under it, digits replace the field, Tab
// goes to the next field and leaves the picker after its last one.
class DateTimePickerTyping : public ::testing::Test
{
protected:
    // The pickers are added left to right before the line edit; the window takes ownership of all
    // three, and Tab moves through them in this order.
    DateTimePickerTyping()
    {
        auto *row = new QHBoxLayout(&window);
        row->addWidget(date);
        row->addWidget(time);
        row->addWidget(after);
        date->setValue(kStart);
        time->setValue(kStart);
        window.show();
        window.activateWindow();
        // Key clicks go to the focus widget, which needs the window to be active first.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Digits as typed; '\t' is Tab, '<' is Shift+Tab.
    static void type(const QString &keys)
    {
        for (const QChar c : keys) {
            // Focus is read again for each key, since a Tab may have moved it to the next widget.
            QWidget *target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            if (c == QLatin1Char('\t'))
                QTest::keyClick(target, Qt::Key_Tab);
            else if (c == QLatin1Char('<'))
                QTest::keyClick(target, Qt::Key_Backtab, Qt::ShiftModifier);
            else
                QTest::keyClick(target, c.toLatin1());
        }
    }

    // Clicks the middle of the character at `index` of the picker's text.
    static void clickAt(DateTimePicker *picker, int index)
    {
        auto *edit = picker->findChild<QLineEdit *>();
        edit->setCursorPosition(index);
        // The cursor rectangle marks the left edge of the character, and half the width of a digit
        // more lands in its middle; for example, index 6 of "2024-05-01" is the 5 of the month.
        const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x
            = caret.center().x() + edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) / 2;
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, caret.center().y()));
    }

    QWidget window;
    DateTimePicker *date = new DateTimePicker(DateTimePicker::Kind::Date);
    DateTimePicker *time = new DateTimePicker(DateTimePicker::Kind::Time);
    QLineEdit *after = new QLineEdit;
};

struct TypingCase
{
    const char *name;
    const char *keys; // typed from the first field of the date picker
    DateTime date, time;
};

// Names each parameterised case in the test output by its name field.
void PrintTo(const TypingCase &c, std::ostream *os)
{
    *os << c.name;
}

class DateTimePickerSequence : public DateTimePickerTyping,
                               public ::testing::WithParamInterface<TypingCase>
{
};

TEST_P(DateTimePickerSequence, LandsInTheFieldsTypedAndLeavesAfterTheLast)
{
    // Focus arrives as if by Tab, so typing starts in the picker's first field, the year.
    date->setFocus(Qt::TabFocusReason);
    type(QString::fromLatin1(GetParam().keys));
    EXPECT_EQ(text(date->value()), text(GetParam().date)) << date->text().toStdString();
    EXPECT_EQ(text(time->value()), text(GetParam().time)) << time->text().toStdString();
    // Six Tabs pass the three date fields and the three time fields, so focus must end in the line
    // edit; its empty text shows that no digit went past the pickers.
    EXPECT_TRUE(after->hasFocus());
    EXPECT_TRUE(after->text().isEmpty());
}

// Typing in the date picker keeps its 23:01:02, and the time picker keeps its day. In
// TypingOnPastAFullField, 1206 leaves month 06 and 3107 leaves day 07 with the Tab count
// unchanged, so a full field takes further digits rather than moving on. BackAndForth returns to
// the month with Shift+Tab and goes forward again before typing the day.
INSTANTIATE_TEST_SUITE_P(Keys, DateTimePickerSequence,
    ::testing::Values(TypingCase {"TwoDigitFields", "2027\t06\t07\t08\t30\t15\t",
                          at(2027, 6, 7, 23, 1, 2), at(2024, 5, 1, 8, 30, 15)},
        TypingCase {"OneDigitFields", "2027\t6\t7\t8\t5\t9\t", at(2027, 6, 7, 23, 1, 2),
            at(2024, 5, 1, 8, 5, 9)},
        TypingCase {"FieldsLeftAlone", "\t\t\t\t\t\t", kStart, kStart},
        TypingCase {
            "TypingOnPastAFullField", "2027\t1206\t3107\t\t\t\t", at(2027, 6, 7, 23, 1, 2), kStart},
        TypingCase {"BackAndForth", "2027\t11\t<\t06\t\t\t\t", at(2027, 11, 6, 23, 1, 2), kStart},
        // Beyond what a field holds: the nearest value it can hold.
        TypingCase {"DayBeyondTheMonth", "2027\t02\t31\t\t\t\t", at(2027, 2, 28, 23, 1, 2), kStart},
        TypingCase {
            "DayBeyondALeapFebruary", "2028\t02\t30\t\t\t\t", at(2028, 2, 29, 23, 1, 2), kStart},
        TypingCase {"DayZero", "2027\t06\t00\t\t\t\t", at(2027, 6, 1, 23, 1, 2), kStart},
        TypingCase {
            "MonthBeyondTheYear", "2027\t13\t05\t\t\t\t", at(2027, 12, 5, 23, 1, 2), kStart},
        TypingCase {"TimeBeyondTheDay", "\t\t\t27\t75\t61\t", kStart, at(2024, 5, 1, 23, 59, 59)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DateTimePickerTyping, AClickSelectsTheFieldUnderItAndDigitsReplaceIt)
{
    // One after another, each on what the steps before it left.
    const struct
    {
        DateTimePicker *picker;
        int index; // of the character clicked in the picker's text
        const char *keys;
        DateTime value;
    } steps[] = {
        {date, 6, "11", at(2024, 11, 1, 23, 1, 2)}, // the month of "2024-05-01"
        {time, 4, "45", at(2024, 5, 1, 23, 45, 2)}, // the minutes of "23:01:02"
        {date, 1, "1999", at(1999, 11, 1, 23, 1, 2)}, // the year
    };
    // Each step works on what the steps before it left, so the year step keeps the month 11 typed
    // first.
    for (const auto &step : steps) {
        clickAt(step.picker, step.index);
        type(QString::fromLatin1(step.keys));
        EXPECT_EQ(text(step.picker->value()), text(step.value)) << step.keys;
    }
}

TEST(DateTimePickerCalendar, SpeaksChineseWhateverTheLocale)
{
    DateTimePicker date(DateTimePicker::Kind::Date);
    date.setValue(at(2027, 2, 1, 0, 0, 0));
    QCalendarWidget *calendar = date.calendarWidget();
    ASSERT_NE(calendar, nullptr);
    calendar->setSelectedDate(QDate(2027, 2, 1));
    // The month button and the day table are found by the object names Qt gives them inside the
    // calendar widget.
    auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), QStringLiteral("二月"));
    // The header row of weekday names.
    const auto *days
        = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(days, nullptr);
    QStringList header;
    // Row 0 of the view's model holds the weekday names; a contains check holds whichever column
    // Monday falls in.
    for (int column = 0; column < days->model()->columnCount(); ++column)
        header << days->model()->index(0, column).data().toString();
    EXPECT_TRUE(header.contains(QStringLiteral("周一"))) << header.join(u' ').toStdString();
}

} // namespace

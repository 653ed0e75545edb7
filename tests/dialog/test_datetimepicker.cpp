#include "dialog/datetimepicker.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return encodeDateTime(y, mo, d, h, mi, s, ms).value();
}

struct JoinCase
{
    DateTime date, time, joined;
};

class DateTimeJoin : public ::testing::TestWithParam<JoinCase>
{
};

TEST_P(DateTimeJoin, TakesTheDateOfOneAndTheWholeSecondsOfTheOther)
{
    EXPECT_EQ(joinDateAndTime(GetParam().date, GetParam().time), GetParam().joined);
}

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

} // namespace

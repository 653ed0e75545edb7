/*
 * Checks formatInteger, parseIntegerText and the IntegerEdit widget. formatInteger turns a 64-bit
 * value into comma-grouped text, showing negatives in parentheses or with a minus sign.
 * parseIntegerText reads any such text back, including half-typed signs, into a value or nullopt.
 * The widget tests drive IntegerEdit through setValue, setText, clear, key clicks and focus
 * events, with a QSignalSpy on valueChanged showing that the signal fires only when the stored
 * number differs. Typed input stops at the signed 32-bit range and setValue clamps to it; the edit
 * shows the plain number while focused and the grouped form after.
 */
#include "widgets/integeredit.h"

#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>

namespace {

// The two 64-bit ends have magnitudes that differ by one, so kMin's display needs the digits
// 9,223,372,036,854,775,808, one more than any positive qint64 holds.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// One row of the format table: a value, the negative style to show it in, and the exact UTF-8 text
// expected, which must also parse back to the value.
struct FormatCase
{
    qint64 value;
    NegativeStyle style;
    const char *text;
};

class IntegerFormat : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(IntegerFormat, ShowsGroupedDigitsAndTheNegativeForm)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(formatInteger(c.value, c.style), QString::fromUtf8(c.text));
    // Every display form reads back to its value.
    EXPECT_EQ(parseIntegerText(QString::fromUtf8(c.text)), c.value);
}

// Rows cover the grouping boundary (999 against 1,000), both negative styles and both 64-bit ends,
// with kMin shown in each style.
INSTANTIATE_TEST_SUITE_P(Values, IntegerFormat,
    ::testing::Values(FormatCase {0, NegativeStyle::Parentheses, "0"},
        FormatCase {999, NegativeStyle::Parentheses, "999"},
        FormatCase {1000, NegativeStyle::Parentheses, "1,000"},
        FormatCase {1234567, NegativeStyle::MinusSign, "1,234,567"},
        FormatCase {-1, NegativeStyle::Parentheses, "(1)"},
        FormatCase {-1234, NegativeStyle::Parentheses, "(1,234)"},
        FormatCase {-1234, NegativeStyle::MinusSign, "-1,234"},
        FormatCase {-100000, NegativeStyle::MinusSign, "-100,000"},
        FormatCase {kMax, NegativeStyle::Parentheses, "9,223,372,036,854,775,807"},
        FormatCase {kMin, NegativeStyle::Parentheses, "(9,223,372,036,854,775,808)"},
        FormatCase {kMin, NegativeStyle::MinusSign, "-9,223,372,036,854,775,808"}));

// value is nullopt where the text is refused as no whole number; an empty or sign-only text gives
// 0, not nullopt.
struct ParseCase
{
    const char *text;
    std::optional<qint64> value;
};

class IntegerParse : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(IntegerParse, ReadsWhatTheEditMayHold)
{
    const ParseCase &c = GetParam();
    EXPECT_EQ(parseIntegerText(QString::fromUtf8(c.text)), c.value) << c.text;
}

// The last rows check that kMax and kMin parse and one past either end is refused, and that a
// parenthesised 9223372036854775808 still reads as kMin; full-width digits are refused, so only
// ASCII digits count.
INSTANTIATE_TEST_SUITE_P(Texts, IntegerParse,
    ::testing::Values(
        // empty and unfinished signs count as 0
        ParseCase {"", 0}, ParseCase {"-", 0}, ParseCase {"(", 0}, ParseCase {"()", 0},
        ParseCase {"+", 0}, ParseCase {"  ", 0},
        // plain and grouped
        ParseCase {"42", 42}, ParseCase {" 42 ", 42}, ParseCase {"+5", 5}, ParseCase {"1,2,3", 123},
        ParseCase {"-0", 0}, ParseCase {"007", 7},
        // half-typed parentheses still read as negative
        ParseCase {"(12", -12}, ParseCase {"12)", -12},
        // not whole numbers
        ParseCase {"12a", std::nullopt}, ParseCase {"1.5", std::nullopt},
        ParseCase {"--1", std::nullopt}, ParseCase {"-(1)", std::nullopt},
        ParseCase {"1-2", std::nullopt}, ParseCase {"1 2", std::nullopt},
        ParseCase {"１２", std::nullopt},
        // the ends of 64 bits
        ParseCase {"9223372036854775807", kMax}, ParseCase {"9223372036854775808", std::nullopt},
        ParseCase {"-9223372036854775808", kMin}, ParseCase {"(9223372036854775808)", kMin},
        ParseCase {"-9223372036854775809", std::nullopt},
        ParseCase {"99999999999999999999999", std::nullopt}));

TEST(IntegerEditWidget, SignalsOnlyWhenTheValueChanges)
{
    IntegerEdit edit;
    // The spy records each valueChanged emission; the first argument of each is the new value,
    // read back as a 64-bit integer.
    QSignalSpy spy(&edit, &IntegerEdit::valueChanged);

    // A stored 0 in an empty edit is no change.
    edit.setValue(0);
    // An empty edit already counts as 0, so setValue(0) only fills in the text.
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(edit.text(), QStringLiteral("0"));

    edit.setValue(1024);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toLongLong(), 1024);
    EXPECT_EQ(edit.text(), QStringLiteral("1,024"));

    edit.setValue(1024);
    EXPECT_EQ(spy.count(), 1);

    // Same value in another form: no signal.
    edit.setText(QStringLiteral("1024"));
    // The ungrouped text parses to the stored 1024, so nothing is emitted.
    EXPECT_EQ(spy.count(), 1);

    edit.clear();
    // Clearing goes from 1024 to 0, so it signals once even though the edit then shows no text.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(edit.value(), 0);
}

TEST(IntegerEditWidget, NegativeStylesDisplayAndReadBack)
{
    IntegerEdit parens;
    IntegerEdit minus;
    // Only the second edit gets the minus form; the first keeps the default, which the checks
    // below show is parentheses.
    minus.setNegativeStyle(NegativeStyle::MinusSign);
    parens.setValue(-20);
    minus.setValue(-20);
    EXPECT_EQ(parens.text(), QStringLiteral("(20)"));
    EXPECT_EQ(minus.text(), QStringLiteral("-20"));
    EXPECT_EQ(parens.value(), -20);
    EXPECT_EQ(minus.value(), -20);
}

TEST(IntegerEditWidget, TypingFollowsEachKeystrokeAndRefusesOtherCharacters)
{
    IntegerEdit edit;
    QSignalSpy spy(&edit, &IntegerEdit::valueChanged);
    // keyClicks sends '-', '1', 'x', '2' one at a time; the 'x' is refused, so only three
    // characters reach the text.
    QTest::keyClicks(&edit, QStringLiteral("-1x2"));
    EXPECT_EQ(edit.text(), QStringLiteral("-12"));
    // "-" is still 0, then -1, then -12; the x never got in.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toLongLong(), -1);
    EXPECT_EQ(spy.at(1).at(0).toLongLong(), -12);

    // Two backspaces turn '-12' into '-1' and then '-', that is -1 and then 0: two more signals,
    // four in all.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.value(), 0);
    EXPECT_EQ(spy.count(), 4);
}

TEST(IntegerEditWidget, ShowsOnlyWhatASettingsIntegerHolds)
{
    const struct
    {
        const char *typed, *shown;
        qint64 value;
    } cases[] = {
        {"99999999999", "999999999", 999999999}, // the tenth 9 would pass 32 bits
        {"2147483647", "2147483647", 2147483647},
        {"2147483648", "214748364", 214748364},
        {"-2147483648", "-2147483648", -2147483648LL},
        {"-2147483649", "-214748364", -214748364},
    };
    // Each row types a text and expects the edit to stop before the first character that would
    // take the value outside a signed 32-bit integer; for example '2147483648' loses its final 8
    // and leaves 214748364.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        IntegerEdit edit;
        QTest::keyClicks(&edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(edit.value(), c.value);
    }
    // From code, held to the range and shown so.
    IntegerEdit edit;
    // setValue clamps rather than dropping digits: 99999999999 becomes 2147483647 and is shown
    // grouped.
    edit.setValue(99999999999);
    EXPECT_EQ(edit.value(), 2147483647);
    EXPECT_EQ(edit.text(), QStringLiteral("2,147,483,647"));
    edit.setValue(-99999999999);
    EXPECT_EQ(edit.value(), -2147483648LL);
}

TEST(IntegerEditWidget, ShowsThePlainNumberWhileFocusedAndTheDisplayFormAfter)
{
    IntegerEdit edit;
    edit.setValue(-1234567);
    // The spy is made after setValue, so only emissions caused by the focus changes are counted.
    QSignalSpy spy(&edit, &IntegerEdit::valueChanged);

    // The focus events are sent straight to the edit, so it needs no shown or active window.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&edit, &in);
    EXPECT_EQ(edit.text(), QStringLiteral("-1234567"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&edit, &out);
    EXPECT_EQ(edit.text(), QStringLiteral("(1,234,567)"));
    // Switching between the plain and grouped texts changes no value, so nothing is emitted.
    EXPECT_EQ(spy.count(), 0);

    // An empty edit stays empty across focus changes.
    edit.clear();
    QCoreApplication::sendEvent(&edit, &in);
    QCoreApplication::sendEvent(&edit, &out);
    EXPECT_TRUE(edit.text().isEmpty());
}

} // namespace

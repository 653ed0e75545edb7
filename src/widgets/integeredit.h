#pragma once

#include <QLineEdit>

#include <limits>
#include <optional>

// How a negative value is displayed: ",0;(,0)" puts it in parentheses, ",0;-0" gives it a
// minus sign. Positive values and zero show with thousands grouping either way.
enum class NegativeStyle { Parentheses, MinusSign };

// The display text of a value: "1,234", "(1,234)" or "-1,234".
QString formatInteger(qint64 value, NegativeStyle style);

// Reads any text the edit may hold back into a value: both display forms, grouping commas
// anywhere among the digits, blanks around. Empty text and a sign still without digits
// ("-", "(", "()") count as 0. nullopt for text that is no whole number or overflows 64 bits.
std::optional<qint64> parseIntegerText(const QString &text);

// An edit for the whole numbers a settings integer holds (32 bits): text beyond
// them is refused as it is typed, so the edit shows what will be stored. It shows the display form
// while it has no focus and the plain number ("-1234") while the user types. valueChanged is
// emitted only when the value differs from the one before, whatever the text did.
class IntegerEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit IntegerEdit(QWidget *parent = nullptr);

    static constexpr qint64 kMinimum = std::numeric_limits<qint32>::min();
    static constexpr qint64 kMaximum = std::numeric_limits<qint32>::max();

    qint64 value() const { return m_value; }
    void setValue(qint64 value); // held to the range

    NegativeStyle negativeStyle() const { return m_style; }
    void setNegativeStyle(NegativeStyle style);

signals:
    void valueChanged(qint64 value);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void onTextChanged(const QString &text);
    void showValue(bool plain);

    qint64 m_value = 0;
    NegativeStyle m_style = NegativeStyle::Parentheses;
};

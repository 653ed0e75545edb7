#include "integeredit.h"

#include <QFocusEvent>
#include <QValidator>

#include <algorithm>
#include <limits>

namespace {

QString groupDigits(quint64 magnitude)
{
    QString digits = QString::number(magnitude);
    for (qsizetype pos = digits.size() - 3; pos > 0; pos -= 3)
        digits.insert(pos, QLatin1Char(','));
    return digits;
}

// Refuses keystrokes that would leave something other than a whole number of the
// edit's range in it, so what the edit shows is what gets stored.
class IntegerValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int & /*pos*/) const override
    {
        const std::optional<qint64> value = parseIntegerText(input);
        return value && *value >= IntegerEdit::kMinimum && *value <= IntegerEdit::kMaximum
            ? Acceptable
            : Invalid;
    }
};

} // namespace

QString formatInteger(qint64 value, NegativeStyle style)
{
    if (value >= 0)
        return groupDigits(quint64(value));
    // The magnitude of the lowest value does not fit a signed 64-bit number.
    const quint64 magnitude = quint64(0) - quint64(value);
    if (style == NegativeStyle::Parentheses)
        return QLatin1Char('(') + groupDigits(magnitude) + QLatin1Char(')');
    return QLatin1Char('-') + groupDigits(magnitude);
}

std::optional<qint64> parseIntegerText(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype begin = 0;
    qsizetype end = t.size();
    bool negative = false;
    if (begin < end && (t[begin] == QLatin1Char('-') || t[begin] == QLatin1Char('+'))) {
        negative = t[begin] == QLatin1Char('-');
        ++begin;
    } else {
        // Accept either parenthesis alone too, so that deleting one of a pair while
        // editing the display form is not refused.
        if (begin < end && t[begin] == QLatin1Char('(')) {
            negative = true;
            ++begin;
        }
        if (begin < end && t[end - 1] == QLatin1Char(')')) {
            negative = true;
            --end;
        }
    }

    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    quint64 magnitude = 0;
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char(','))
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        const auto digit = quint64(c.unicode() - '0');
        if (magnitude > (limit - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    if (!negative)
        return qint64(magnitude);
    return magnitude == 0 ? 0 : qint64(quint64(0) - magnitude);
}

IntegerEdit::IntegerEdit(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new IntegerValidator(this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textChanged, this, &IntegerEdit::onTextChanged);
}

void IntegerEdit::setValue(qint64 value)
{
    value = std::clamp(value, kMinimum, kMaximum);
    // The text carries the value; onTextChanged decides whether it changed.
    if (hasFocus())
        setText(QString::number(value));
    else
        setText(formatInteger(value, m_style));
}

void IntegerEdit::setNegativeStyle(NegativeStyle style)
{
    m_style = style;
    if (!hasFocus() && !text().isEmpty())
        showValue(false);
}

void IntegerEdit::focusInEvent(QFocusEvent *event)
{
    if (!text().isEmpty())
        showValue(true);
    QLineEdit::focusInEvent(event);
}

void IntegerEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!text().isEmpty())
        showValue(false);
}

void IntegerEdit::onTextChanged(const QString &text)
{
    // The validator keeps the text readable; anything else (set from code) counts as 0.
    const qint64 value = std::clamp(parseIntegerText(text).value_or(0), kMinimum, kMaximum);
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged(value);
}

void IntegerEdit::showValue(bool plain)
{
    // Same value in another form: onTextChanged finds nothing changed.
    const QString shown = plain ? QString::number(m_value) : formatInteger(m_value, m_style);
    if (shown != text())
        setText(shown);
}

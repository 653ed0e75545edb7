/*
 * Formats a date-time with a FormatSettings' short date and long time patterns, and reads such
 * text back. Reading trims the text and first tries the settings' own short date pattern, followed
 * by a time under the long or short time pattern or a looser form. Only when that fails does it
 * try dates that other locales write, and ISO 8601. A Scanner carries the position through one
 * text and the am/pm marker its pattern met. Each attempt gets a fresh Scanner and a fresh copy of
 * the fields, because a failed pattern leaves both part-filled.
 */
#include "datetimetext.h"

#include "formatdatetime.h"

namespace {

// Reads a text by a Delphi-style pattern, field by field.
class Scanner
{
public:
    // Keeps a reference to the settings, so a Scanner must not outlive them.
    Scanner(QStringView text, const FormatSettings &fs) : m_text(text), m_fs(fs) { }

    QStringView text() const { return m_text; }
    qsizetype pos() const { return m_pos; }
    void setPos(qsizetype pos) { m_pos = pos; }
    bool atEnd() const { return m_pos >= m_text.size(); }

    bool skipBlanks()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && m_text[m_pos].isSpace())
            ++m_pos;
        // Returns whether any blank was skipped, which parseOtherDateTime uses to require a space
        // before a time.
        return m_pos > start;
    }

    // Up to maxDigits ASCII digits, at least one; *digits gets how many.
    bool number(int maxDigits, int &value, int *digits = nullptr)
    {
        int n = 0;
        value = 0;
        // Only ASCII digits count, and at most maxDigits of them, so "20261" read with 4 leaves
        // the 1 for what follows.
        while (!atEnd() && n < maxDigits && m_text[m_pos] >= u'0' && m_text[m_pos] <= u'9') {
            value = value * 10 + (m_text[m_pos].unicode() - '0');
            ++m_pos;
            ++n;
        }
        if (digits)
            *digits = n;
        return n > 0;
    }

    bool literal(QStringView what)
    {
        if (what.isEmpty())
            return true;
        // Case-insensitive, so "PM" in a pattern also accepts "pm".
        if (!m_text.mid(m_pos).startsWith(what, Qt::CaseInsensitive))
            return false;
        m_pos += what.size();
        return true;
    }

    // The longest of the names that the text continues with; its index or -1.
    int oneOf(const QStringList &names)
    {
        int best = -1;
        qsizetype bestLength = 0;
        for (int i = 0; i < names.size(); ++i) {
            const QString &name = names[i];
            // Strictly longer names win, so "June" beats "Jun", and of equal-length matches the
            // first one stays.
            if (name.size() > bestLength
                && m_text.mid(m_pos).startsWith(name, Qt::CaseInsensitive)) {
                best = i;
                bestLength = name.size();
            }
        }
        m_pos += bestLength;
        return best;
    }

    // Walks the pattern; false at the first piece the text doesn't match.
    bool pattern(QStringView p, CivilDateTime &c, bool &sawYear);

    // What an am/pm marker of the pattern read: 0 am, 1 pm, -1 no marker.
    int amPm() const { return m_amPm; }

private:
    QStringView m_text;
    const FormatSettings &m_fs;
    qsizetype m_pos = 0;
    int m_amPm = -1;
};

int thisYear()
{
    return decodeDateTime(nowLocal()).year;
}

int expandYear(int year, int digits)
{
    if (digits > 2)
        return year;
    // Two-digit years fall in a century window starting 50 years back: in 2026 the pivot is 1976,
    // so 30 becomes 2030 and 80 becomes 1980.
    const int pivot = thisYear() - 50;
    year += pivot / 100 * 100;
    return year < pivot ? year + 100 : year;
}

bool Scanner::pattern(QStringView p, CivilDateTime &c, bool &sawYear)
{
    // Remembers the last letter token, so an M right after H, even across ':', means minutes.
    char16_t lastLetter = ' ';
    for (qsizetype i = 0; i < p.size();) {
        const QChar ch = p[i];
        const bool letter = ch.unicode() < 0x80 && ch.isLetter();
        // Letters come in runs; anything else is taken one character at a time.
        qsizetype run = 1;
        while (letter && i + run < p.size() && p[i + run] == ch)
            ++run;
        char16_t token = ch.toUpper().unicode();
        if (letter && token == 'M' && lastLetter == 'H')
            token = 'N';
        if (letter)
            lastLetter = token;
        else if (ch.unicode() > 0x7F)
            lastLetter = ' ';
        // A blank in the pattern accepts any run of blanks in the text, none included.
        if (ch.isSpace()) {
            skipBlanks();
            ++i;
            continue;
        }
        if (ch == u'\'' || ch == u'"') {
            // A quote without its closing mate takes the rest of the pattern as literal text.
            const qsizetype end = p.indexOf(ch, i + 1);
            const QStringView quoted = end < 0 ? p.mid(i + 1) : p.mid(i + 1, end - i - 1);
            if (!literal(quoted))
                return false;
            i = end < 0 ? p.size() : end + 1;
            continue;
        }
        if (token == 'A') {
            const QStringView rest = p.mid(i);
            int marker = 0; // pattern units the marker takes
            if (rest.startsWith(u"am/pm", Qt::CaseInsensitive)) {
                marker = 5;
                // -2 marks a pattern marker that the text lacks, which fails the match.
                m_amPm = literal(u"am") ? 0 : literal(u"pm") ? 1 : -2;
            } else if (rest.startsWith(u"a/p", Qt::CaseInsensitive)) {
                marker = 3;
                m_amPm = literal(u"a") ? 0 : literal(u"p") ? 1 : -2;
            } else if (rest.startsWith(u"ampm", Qt::CaseInsensitive)) {
                marker = 4;
                m_amPm = literal(m_fs.timeAMString) ? 0 : literal(m_fs.timePMString) ? 1 : -2;
            }
            if (marker > 0) {
                if (m_amPm == -2)
                    return false;
                // After a marker matches, the pattern skips its own length; an 'a' that starts
                // none of these forms falls through and is rejected below.
                i += marker;
                continue;
            }
        }
        bool ok = true;
        int digits = 0;
        switch (token) {
        case 'Y':
            ok = number(4, c.year, &digits);
            // More than two digits are kept as written; one or two go through the century window.
            c.year = expandYear(c.year, digits);
            sawYear = true;
            break;
        case 'M':
            // One or two M read a number, three a short month name and more a long one; a missing
            // name gives -1 + 1 = 0, which fails.
            if (run <= 2)
                ok = number(2, c.month);
            else
                ok = (c.month = oneOf(run == 3 ? m_fs.shortMonthNames : m_fs.longMonthNames) + 1)
                    > 0;
            break;
        case 'D':
            // Weekday names are read past but not checked against the date; five or more D never
            // match.
            if (run <= 2)
                ok = number(2, c.day);
            else if (run <= 4)
                ok = oneOf(run == 3 ? m_fs.shortDayNames : m_fs.longDayNames) >= 0;
            else
                ok = false;
            break;
        case 'H':
            ok = number(2, c.hour);
            break;
        case 'N':
            ok = number(2, c.minute);
            break;
        case 'S':
            ok = number(2, c.second);
            break;
        case 'Z':
            ok = number(3, c.msec);
            break;
        // The date separator may have blanks on either side in the text.
        case '/':
            skipBlanks();
            ok = literal(m_fs.dateSeparator);
            skipBlanks();
            break;
        case ':':
            ok = literal(m_fs.timeSeparator);
            break;
        default:
            // Other specifiers (c, t, era, weekday markers) can't be read back.
            if (letter && QStringView(u"CTEGA").contains(QChar(token)))
                return false;
            for (qsizetype k = 0; k < run && ok; ++k)
                ok = literal(QStringView(&ch, 1));
            break;
        }
        if (!ok)
            return false;
        i += run;
    }
    return true;
}

bool applyAmPm(CivilDateTime &c, int amPm)
{
    if (amPm < 0)
        return true;
    // A 12-hour clock reads 1 to 12: 12 am becomes 0, 12 pm stays 12 and 3 pm becomes 15.
    if (c.hour == 0 || c.hour > 12)
        return false;
    c.hour = c.hour % 12 + (amPm == 1 ? 12 : 0);
    return true;
}

// What a time may look like where no pattern describes it.
struct LooseTimeForm
{
    QStringList separators;
    QStringList amTexts, pmTexts;
    bool fraction = false; // ".fff" after the seconds, dropped
};

LooseTimeForm regionalTimeForm(const FormatSettings &fs)
{
    return {{fs.timeSeparator}, {fs.timeAMString, QStringLiteral("AM")},
        {fs.timePMString, QStringLiteral("PM")}, false};
}

// Separators and am/pm texts of the locales whose files are likely to meet
// another locale's reader; none of them is a prefix of another's opposite.
LooseTimeForm otherTimeForm(const FormatSettings &fs)
{
    return {{fs.timeSeparator, QStringLiteral(":"), QStringLiteral(".")},
        {fs.timeAMString, QStringLiteral("AM"), QStringLiteral("a.m."), QStringLiteral("上午"),
            QStringLiteral("午前"), QStringLiteral("오전")},
        {fs.timePMString, QStringLiteral("PM"), QStringLiteral("p.m."), QStringLiteral("下午"),
            QStringLiteral("午後"), QStringLiteral("오후")},
        true};
}

bool anyOf(Scanner &s, const QStringList &texts)
{
    for (const QString &t : texts) {
        // Empty texts are skipped because literal accepts an empty text without moving, which
        // would match everywhere.
        if (!t.isEmpty() && s.literal(t))
            return true;
    }
    return false;
}

// hours[:minutes[:seconds]], with the am/pm text before or after.
bool looseTime(Scanner &s, const LooseTimeForm &form, CivilDateTime &c)
{
    const auto marker = [&]() -> int {
        if (anyOf(s, form.amTexts))
            return 0;
        if (anyOf(s, form.pmTexts))
            return 1;
        return -1;
    };
    // A leading marker is looked for first; a trailing one is read only when none led.
    int amPm = marker();
    s.skipBlanks();
    // The hour is required while minutes and seconds are optional, so "9 pm" is 21:00.
    if (!s.number(2, c.hour))
        return false;
    if (anyOf(s, form.separators)) {
        if (!s.number(2, c.minute))
            return false;
        if (anyOf(s, form.separators) && !s.number(2, c.second))
            return false;
        int digits = 0, fraction = 0;
        // A fraction of up to nine digits after the seconds is read and dropped, so 10:15:30.250
        // is 10:15:30.
        if (form.fraction && (s.literal(u".") || s.literal(u","))
            && !s.number(9, fraction, &digits))
            return false;
    }
    s.skipBlanks();
    if (amPm < 0)
        amPm = marker();
    return applyAmPm(c, amPm);
}

bool timeAt(QStringView text, qsizetype from, const FormatSettings &fs, CivilDateTime &c)
{
    // Each attempt restarts from the date read so far, since a failed pattern may have filled time
    // fields.
    const CivilDateTime date = c;
    for (const QString *p : {&fs.longTimeFormat, &fs.shortTimeFormat}) {
        c = date;
        Scanner s(text, fs);
        s.setPos(from);
        bool sawYear = false;
        // The comma operator skips trailing blanks; the pattern counts only if nothing is left
        // after that.
        if (!p->isEmpty() && s.pattern(*p, c, sawYear) && (s.skipBlanks(), s.atEnd())
            && applyAmPm(c, s.amPm()))
            return true;
    }
    c = date;
    Scanner s(text, fs);
    s.setPos(from);
    // When neither time pattern fits, the loose form is used with this locale's separator and
    // am/pm texts, plus AM and PM.
    return looseTime(s, regionalTimeForm(fs), c) && (s.skipBlanks(), s.atEnd());
}

// Three numbers with one separator, the year in four digits first or last.
// Year first is year, month, day everywhere (ISO 8601 included). Year last
// with dots is day first everywhere; with other separators it is month first
// in some locales and day first in others, so it is taken only when both
// readings agree or only one is a date.
bool otherDate(Scanner &s, CivilDateTime &c, bool &yearFirst)
{
    int field[3] = {};
    int digits[3] = {};
    QChar separator;
    // Reads up to four digits three times, with a separator between; the separator is taken from
    // the text itself.
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            s.skipBlanks();
            const qsizetype at = s.pos();
            if (!anyOf(s,
                    {QStringLiteral("-"), QStringLiteral("/"), QStringLiteral("."),
                        QStringLiteral("年"), QStringLiteral("月")}))
                return false;
            const QChar sep = s.text()[at];
            // One separator twice, or 年 then 月.
            const bool sameKind = i == 1 ? sep != u'月'
                : separator == u'年'     ? sep == u'月'
                                         : sep == separator;
            if (!sameKind)
                return false;
            separator = sep;
            s.skipBlanks();
        }
        if (!s.number(4, field[i], &digits[i]))
            return false;
    }
    // "2026. 12. 12." and "2026年12月12日" end with a mark of their own.
    if (separator == u'月' && !s.literal(u"日"))
        return false;
    if (separator == u'.')
        s.literal(u".");
    // Year first needs four digits followed by two fields of at most two digits: "2026-12-5" is 5
    // December 2026.
    yearFirst = digits[0] == 4 && digits[1] <= 2 && digits[2] <= 2;
    if (yearFirst) {
        c.year = field[0];
        c.month = field[1];
        c.day = field[2];
        return true;
    }
    // Year last needs a four-digit third field and a day and month of at most two digits each.
    if (digits[2] != 4 || digits[0] > 2 || digits[1] > 2 || separator == u'月')
        return false;
    c.year = field[2];
    const bool dayFirst = encodeDateTime(c.year, field[1], field[0]).has_value();
    const bool monthFirst = encodeDateTime(c.year, field[0], field[1]).has_value();
    // "13/04/2026" is a date only day first, so it is 13 April. "04/04/2026" reads alike both
    // ways. "03/04/2026" is ambiguous and falls through to the failure below. "03.04.2026" is 3
    // April.
    if (dayFirst && (separator == u'.' || !monthFirst || field[0] == field[1])) {
        c.day = field[0];
        c.month = field[1];
        return true;
    }
    // "12/13/2026" is 13 December.
    if (monthFirst && !dayFirst) {
        c.month = field[0];
        c.day = field[1];
        return true;
    }
    return false;
}

// A date-time that another locale wrote, or ISO 8601.
std::optional<DateTime> parseOtherDateTime(QStringView text, const FormatSettings &fs)
{
    CivilDateTime c;
    c.hour = c.minute = c.second = c.msec = 0;
    Scanner s(text, fs);
    bool yearFirst = false;
    if (!otherDate(s, c, yearFirst))
        return std::nullopt;
    if (!s.atEnd()) {
        // A T between date and time is taken only after a year-first date; literal's case rule
        // also lets t through.
        const bool isoT = yearFirst && s.literal(u"T");
        if (!isoT && !s.skipBlanks())
            return std::nullopt;
        if (!looseTime(s, otherTimeForm(fs), c) || (s.skipBlanks(), !s.atEnd()))
            return std::nullopt;
    }
    // Field ranges are checked only here, so "2026-02-30" is read fully and then rejected.
    return encodeDateTime(c);
}

std::optional<DateTime> parseRegionalDateTime(QStringView trimmed, const FormatSettings &fs)
{
    if (fs.shortDateFormat.isEmpty())
        return std::nullopt;
    CivilDateTime c;
    // Zeroed so that a pattern lacking a month or day is caught below; the year stays 0 until set.
    c.year = c.month = c.day = 0;
    Scanner s(trimmed, fs);
    bool sawYear = false;
    if (!s.pattern(fs.shortDateFormat, c, sawYear) || c.month == 0 || c.day == 0)
        return std::nullopt;
    // A pattern without a year reads as this year.
    if (!sawYear)
        c.year = thisYear();
    s.skipBlanks();
    // Anything after the date must be a time under one of the settings' time rules.
    if (!s.atEnd() && !timeAt(trimmed, s.pos(), fs, c))
        return std::nullopt;
    return encodeDateTime(c);
}

} // namespace

QString formatSettingsDateTime(DateTime value, const FormatSettings &fs)
{
    CivilDateTime c = decodeDateTime(value);
    // Milliseconds are cut off before formatting, so 10:15:30.999 shows as 10:15:30.
    c.msec = 0;
    const DateTime whole = *encodeDateTime(c);
    QString text = FormatDateTime(fs.shortDateFormat, whole, fs);
    // A time of exactly midnight writes the date alone.
    if (c.hour != 0 || c.minute != 0 || c.second != 0)
        text += u' ' + FormatDateTime(fs.longTimeFormat, whole, fs);
    return text;
}

std::optional<DateTime> parseSettingsDateTime(const QString &text, const FormatSettings &fs)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // The settings' own forms win over the others, so "03/04/2026" follows this locale whenever
    // its pattern reads it.
    if (const std::optional<DateTime> regional = parseRegionalDateTime(trimmed, fs))
        return regional;
    return parseOtherDateTime(trimmed, fs);
}

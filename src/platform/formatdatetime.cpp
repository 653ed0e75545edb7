/*
 * Formats a DateTime by a Delphi-style pattern, keeping the result within kMaxBytes bytes of GBK.
 * FormatDateTime builds one Formatter, which decodes the value once. format then walks the
 * pattern, turns each ASCII letter run into a specifier, and writes fields through append. append
 * counts GBK bytes and sets m_full at the first character that won't fit, which ends the current
 * loop and every outer recursion. The c and t specifiers, and five or more d, call format again on
 * the settings' own patterns, sharing the same output and byte count.
 */
#include "formatdatetime.h"

#include "textcodec.h"

namespace {

// The cap on the result, counted in the GBK bytes of each appended character.
constexpr qsizetype kMaxBytes = 256;
// The outer pattern is level 0; c, t and ddddd expand their regional pattern
// one level down, and no further, so a regional pattern naming c can't loop.
constexpr int kMaxLevel = 2;

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// Upper-cases only a to z, so punctuation such as / and : keeps its own value for the switch in
// format.
char16_t upper(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 'a' && u <= 'z' ? static_cast<char16_t>(u - 32) : u;
}

// Length in UTF-16 units of the character starting at i.
qsizetype charLength(QStringView s, qsizetype i)
{
    // A high surrogate at the end, or one not followed by a low surrogate, counts as a single
    // unit.
    return s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate() ? 2 : 1;
}

bool startsWithNoCase(QStringView s, qsizetype at, QStringView what)
{
    return s.mid(at).startsWith(what, Qt::CaseInsensitive);
}

// Where a 12-hour marker begins: am/pm, a/p or ampm, in any letter case.
bool isHourMarker(QStringView s, qsizetype at)
{
    return startsWithNoCase(s, at, u"am/pm") || startsWithNoCase(s, at, u"a/p")
        || startsWithNoCase(s, at, u"ampm");
}

// Reading on from `from` outside quotes: does the first a/A ahead of any
// further h/H begin a 12-hour marker?
bool markerAhead(QStringView s, qsizetype from)
{
    // Quoted text is skipped up to the matching quote of the same kind, as format copies it
    // literally; so "h:nn 'a' ampm" still finds the ampm.
    char16_t quote = 0;
    for (qsizetype j = from; j < s.size(); ++j) {
        const char16_t c = s[j].unicode();
        if (quote != 0) {
            if (c == quote)
                quote = 0;
            continue;
        }
        // An hour field ahead means any later marker belongs to that field, which looks ahead on
        // its own.
        if (c == '\'' || c == '"')
            quote = c;
        else if (c == 'a' || c == 'A')
            return isHourMarker(s, j);
        else if (c == 'h' || c == 'H')
            return false;
    }
    return false;
}

// Holds the decoded value and the output being built for one FormatDateTime call; format may call
// itself on regional patterns, and every level appends to the same m_out and byte count.
class Formatter
{
public:
    Formatter(DateTime value, const FormatSettings &fs)
        : m_fs(fs), m_t(decodeDateTime(value)), m_weekDay(weekDay(value))
    { }

    void format(QStringView pattern, int level);
    QString result() const { return m_out; }

private:
    void append(QStringView text);
    void appendChar(QChar c) { append(QStringView(&c, 1)); }
    void appendNumber(int value, int minDigits);
    void appendName(const QStringList &names, int index);

    // Held by reference, so the settings must outlive the formatter, as they do within
    // FormatDateTime.
    const FormatSettings &m_fs;
    CivilDateTime m_t;
    // Used only as an index into shortDayNames and longDayNames; appendName writes nothing when it
    // is out of range.
    int m_weekDay;
    QString m_out;
    qsizetype m_bytes = 0;
    // Once set, nothing more is appended anywhere, not even a later character small enough to fit.
    bool m_full = false;
};

void Formatter::append(QStringView text)
{
    // Steps by code point, so a surrogate pair is measured and then kept or dropped as a whole.
    for (qsizetype i = 0; i < text.size() && !m_full;) {
        const qsizetype len = charLength(text, i);
        const char32_t cp
            = len == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        const int n = gbkCharBytes(cp);
        // Once a character doesn't fit, nothing after it is kept either.
        if (m_bytes + n > kMaxBytes) {
            m_full = true;
            return;
        }
        m_out.append(text.mid(i, len));
        m_bytes += n;
        i += len;
    }
}

void Formatter::appendNumber(int value, int minDigits)
{
    // rightJustified pads but never truncates: (5, 2) gives "05", while (2024, 2) stays "2024".
    append(QString::number(value).rightJustified(minDigits, u'0'));
}

void Formatter::appendName(const QStringList &names, int index)
{
    if (index >= 0 && index < names.size())
        append(names[index]);
}

void Formatter::format(QStringView p, int level)
{
    // A call at level 2 adds no fields, so c, t or ddddd inside a regional pattern expands to
    // nothing.
    if (level >= kMaxLevel || m_full)
        return;
    // The last ASCII letter specifier, which lets an m after h read as minutes; punctuation leaves
    // it unchanged, so "h:mm" gives minutes, while its start value of ' ' makes a leading m a
    // month.
    char16_t lastToken = ' ';
    // Set by a marker earlier in this pattern, and kept for the rest of it.
    bool use12Hour = false;
    qsizetype i = 0;
    while (i < p.size() && !m_full) {
        const QChar starter = p[i];
        if (starter.unicode() > 0x7F) {
            // Copied whole; it also parts an h from a following m.
            const qsizetype len = charLength(p, i);
            append(p.mid(i, len));
            i += len;
            lastToken = ' ';
            continue;
        }
        ++i;
        char16_t token = upper(starter);
        if (isAsciiLetter(starter)) {
            if (token == 'M' && lastToken == 'H')
                token = 'N';
            lastToken = token;
        }
        // Counts only repeats of the exact same character, so "yY" makes two runs of one each.
        const auto runLength = [&] {
            int count = 1;
            while (i < p.size() && p[i] == starter) {
                ++i;
                ++count;
            }
            return count;
        };
        switch (token) {
        case 'Y': {
            const int count = runLength();
            // Example: 2024 with "yy" gives "24"; year 5 with "yyyy" gives "0005".
            if (count <= 2)
                appendNumber(m_t.year % 100, 2);
            else
                appendNumber(m_t.year, 4);
            break;
        }
        case 'G': {
            const int count = runLength();
            // A single g writes the era name's first character, keeping a surrogate pair whole:
            // "公元" gives "公"; gg or more writes the whole name.
            if (count == 1 && !m_fs.eraName.isEmpty())
                append(QStringView(m_fs.eraName).left(charLength(m_fs.eraName, 0)));
            else
                append(m_fs.eraName);
            break;
        }
        case 'E': {
            // The Gregorian era year is the year itself.
            const int count = runLength();
            appendNumber(m_t.year, count == 1 ? 1 : 2);
            break;
        }
        case 'M': {
            const int count = runLength();
            // m and mm write the number, mmm the short name, and four or more the long name.
            if (count <= 2)
                appendNumber(m_t.month, count);
            else
                appendName(count == 3 ? m_fs.shortMonthNames : m_fs.longMonthNames, m_t.month - 1);
            break;
        }
        case 'D': {
            const int count = runLength();
            // d and dd write the number, ddd and dddd the day names, ddddd the short date, and six
            // or more the long date.
            if (count <= 2)
                appendNumber(m_t.day, count);
            else if (count == 3)
                appendName(m_fs.shortDayNames, m_weekDay);
            else if (count == 4)
                appendName(m_fs.longDayNames, m_weekDay);
            else
                format(count == 5 ? m_fs.shortDateFormat : m_fs.longDateFormat, level + 1);
            break;
        }
        case 'H': {
            const int count = runLength();
            // A marker earlier in the pattern also makes the hour 12-hour:
            // "ampm h" must not read as "PM 13".
            if (!use12Hour)
                use12Hour = markerAhead(p, i);
            int hour = m_t.hour;
            // Example: 0 becomes 12 and 15 becomes 3, while 12 stays 12.
            if (use12Hour) {
                if (hour == 0)
                    hour = 12;
                else if (hour > 12)
                    hour -= 12;
            }
            appendNumber(hour, std::min(count, 2));
            break;
        }
        // Reached only through an m that follows an h specifier, as set above.
        case 'N':
            appendNumber(m_t.minute, std::min(runLength(), 2));
            break;
        case 'S':
            appendNumber(m_t.second, std::min(runLength(), 2));
            break;
        case 'Z':
            // z writes the milliseconds unpadded; zzz or more pads to three digits, so 5 ms gives
            // "005".
            appendNumber(m_t.msec, std::min(runLength(), 3));
            break;
        case 'T':
            // t writes the short time; tt or more writes the long time.
            format(runLength() == 1 ? m_fs.shortTimeFormat : m_fs.longTimeFormat, level + 1);
            break;
        case 'C':
            // The run is consumed, so "cc" expands only once; the time follows only when hour,
            // minute or second is non-zero, so midnight shows the date alone whatever the
            // milliseconds.
            runLength();
            format(m_fs.shortDateFormat, level + 1);
            if (m_t.hour != 0 || m_t.minute != 0 || m_t.second != 0) {
                appendChar(u' ');
                format(m_fs.longTimeFormat, level + 1);
            }
            break;
        case 'A': {
            // i already points past the a, so start is the a itself.
            const qsizetype start = i - 1;
            const bool pm = m_t.hour >= 12;
            if (startsWithNoCase(p, start, u"am/pm")) {
                // Copies the pattern's own "am" or "pm" letters, keeping their case: "AM/PM" at
                // 13:00 gives "PM".
                append(p.mid(pm ? start + 3 : start, 2));
                i = start + 5;
                use12Hour = true;
            } else if (startsWithNoCase(p, start, u"a/p")) {
                append(p.mid(pm ? start + 2 : start, 1));
                i = start + 3;
                use12Hour = true;
            } else if (startsWithNoCase(p, start, u"ampm")) {
                append(pm ? m_fs.timePMString : m_fs.timeAMString);
                i = start + 4;
                use12Hour = true;
            } else if (startsWithNoCase(p, start, u"aaaa")) {
                appendName(m_fs.longDayNames, m_weekDay);
                i = start + 4;
            } else if (startsWithNoCase(p, start, u"aaa")) {
                appendName(m_fs.shortDayNames, m_weekDay);
                i = start + 3;
            } else {
                // Any other a, as in "aa", is copied one character at a time.
                appendChar(starter);
            }
            break;
        }
        case '/':
            append(m_fs.dateSeparator);
            break;
        case ':':
            append(m_fs.timeSeparator);
            break;
        case '\'':
        // Either quote kind opens a literal that only the same kind closes; an unclosed literal
        // runs to the end, and "''" gives nothing.
        case '"': {
            const qsizetype start = i;
            while (i < p.size() && p[i] != starter)
                ++i;
            append(p.mid(start, i - start));
            if (i < p.size())
                ++i; // the closing quote
            break;
        }
        default:
            appendChar(starter);
            break;
        }
    }
}

} // namespace

QString FormatDateTime(const QString &pattern, DateTime value, const FormatSettings &fs)
{
    Formatter f(value, fs);
    // An empty pattern formats as "c": the short date, then the long time unless the time is
    // midnight.
    f.format(pattern.isEmpty() ? QStringView(u"c") : QStringView(pattern), 0);
    return f.result();
}

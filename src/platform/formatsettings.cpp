/*
 * Builds FormatSettings from the environment's locale using Qt's CLDR data. Each Qt pattern passes
 * through tokenize, dropZone, findSeparator and convert, which rewrite it into the Delphi-style
 * specifiers that FormatDateTime reads. Along the way, literal letters are quoted and the locale's
 * separator becomes "/" or ":". fromLocale checks the result by writing sample date-times with
 * formatSettingsDateTime and reading them back with parseSettingsDateTime. When that fails, it
 * swaps the date half, the time half, or both, back to neutral values. system takes the locale
 * name from LC_ALL, LC_TIME or LANG and gives neutral settings for C and POSIX.
 */
#include "formatsettings.h"

#include "datetimetext.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// One piece of a Qt (CLDR) date or time pattern: a field run or literal text.
struct QtToken
{
    QChar field; // 0 for literal text
    // The run length of the field character; for a or A it is 2 only when p or P follows.
    int count = 0;
    QString text; // the literal text, quotes removed
};

// p and P are listed but never start a field in tokenize, so they count only right after an a or
// A, and a lone p is literal text.
bool isQtField(QChar c)
{
    return QStringView(u"dMyhHmszaApAPtB").contains(c);
}

QList<QtToken> tokenize(const QString &pattern)
{
    QList<QtToken> tokens;
    // Appends to the last token when it is literal, so neighbouring quoted and unquoted text merge
    // into one literal token.
    const auto literal = [&tokens](const QString &text) {
        if (tokens.isEmpty() || !tokens.last().field.isNull())
            tokens.append(QtToken {});
        tokens.last().text += text;
    };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            // Quoted text; '' stands for one quote, inside quotes or out.
            if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                literal(QStringLiteral("'"));
                i += 2;
                continue;
            }
            QString text;
            ++i;
            while (i < pattern.size()) {
                if (pattern[i] == u'\'') {
                    if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                        text += u'\'';
                        i += 2;
                        continue;
                    }
                    // An unclosed quote takes the rest of the pattern as literal text.
                    ++i;
                    break;
                }
                text += pattern[i++];
            }
            literal(text);
            continue;
        }
        if (isQtField(c) && c != u'p' && c != u'P') {
            qsizetype j = i + 1;
            if (c == u'a' || c == u'A') {
                // "AP", "ap", "A", "a": all the am/pm text.
                if (j < pattern.size() && (pattern[j] == u'p' || pattern[j] == u'P'))
                    ++j;
            } else {
                while (j < pattern.size() && pattern[j] == c)
                    ++j;
            }
            tokens.append(QtToken {c, static_cast<int>(j - i), {}});
            i = j;
            continue;
        }
        literal(QString(c));
        ++i;
    }
    return tokens;
}

// Drops the time zone field with the brackets and blanks around it, as a
// stored date-time carries no zone.
void dropZone(QList<QtToken> &tokens)
{
    // Dropping the zone can leave two literals side by side, so they are merged here: in "h:mm:ss
    // a t" the blanks around t become one trailing literal, which the trim below removes.
    QList<QtToken> merged;
    for (const QtToken &t : tokens) {
        if (t.field == u't')
            continue;
        if (t.field.isNull() && !merged.isEmpty() && merged.last().field.isNull())
            merged.last().text += t.text;
        else
            merged.append(t);
    }
    tokens = merged;
    // Blanks, commas, brackets, the no-break space and the narrow no-break space are trimmed only
    // at the two ends of the pattern.
    static const QString junk = QStringLiteral(" ,()[]\u00a0\u202f");
    const auto trim = [](QString &s, bool front) {
        while (!s.isEmpty() && junk.contains(front ? s.front() : s.back())) {
            if (front)
                s.remove(0, 1);
            else
                s.chop(1);
        }
    };
    if (!tokens.isEmpty() && tokens.first().field.isNull())
        trim(tokens.first().text, true);
    if (!tokens.isEmpty() && tokens.last().field.isNull())
        trim(tokens.last().text, false);
    // Brackets left in the middle, as in "H:mm:ss (t) X", are dropped as well.
    for (QtToken &t : tokens) {
        // Only empty pairs go; a bracket with other text inside it stays.
        if (t.field.isNull())
            t.text.replace(QStringLiteral("()"), QString())
                .replace(QStringLiteral("[]"), QString());
    }
    tokens.removeIf([](const QtToken &t) { return t.field.isNull() && t.text.isEmpty(); });
}

// The first ASCII punctuation character of the literal text between the first
// two fields: the separator that "/" or ":" stands for.
QString findSeparator(const QList<QtToken> &tokens, QStringView fields)
{
    // The first field in `fields` starts the search; a second such field before any punctuation
    // means there is no separator, as in "d MMM y", where the blank isn't punctuation. Fields
    // outside the set, such as a, are passed over.
    bool seenField = false;
    for (const QtToken &t : tokens) {
        if (!t.field.isNull()) {
            if (seenField && fields.contains(t.field))
                return {};
            seenField = seenField || fields.contains(t.field);
            continue;
        }
        if (!seenField)
            continue;
        for (QChar c : t.text) {
            if (c.unicode() < 0x80 && c.isPunct())
                return QString(c);
        }
    }
    return {};
}

// A literal for a Delphi-style pattern: the separator becomes its placeholder,
// and anything the formatter would read as a specifier is quoted.
QString literalFor(const QString &text, const QString &separator, QChar placeholder)
{
    // pending gathers characters the formatter would read as specifiers; flush wraps them in
    // double quotes, or in single quotes when they hold a double quote. Example: "de" in "d 'de'
    // MMMM" becomes "de" in double quotes, while spaces, digits and non-ASCII text such as 年 go
    // out bare.
    QString out;
    QString pending;
    const auto flush = [&] {
        if (pending.isEmpty())
            return;
        const QChar quote = pending.contains(u'"') ? u'\'' : u'"';
        out += quote + pending + quote;
        pending.clear();
    };
    for (QChar c : text) {
        // Every occurrence of the separator becomes the placeholder: with separator "." the
        // pattern "d.M.yyyy" becomes "d/m/yyyy".
        if (!separator.isEmpty() && c == separator[0]) {
            flush();
            out += placeholder;
        } else if ((c.unicode() < 0x80 && c.isLetter()) || c == u'/' || c == u':' || c == u'\''
            || c == u'"') {
            // One quoted run can't hold both quote kinds, so mixing them splits it into two runs.
            if ((c == u'"' && pending.contains(u'\'')) || (c == u'\'' && pending.contains(u'"')))
                flush();
            pending += c;
        } else {
            flush();
            out += c;
        }
    }
    flush();
    return out;
}

// Maps each Qt field to the Delphi specifier with the same meaning: M to m, m to n, H and h to h,
// and a, A and B to ampm. As a result, whether the hour is 12- or 24-hour rests on whether ampm
// appears, just as the formatter decides.
QString convert(
    const QList<QtToken> &tokens, const QString &separator, QChar placeholder, bool fourDigitYear)
{
    QString out;
    for (const QtToken &t : tokens) {
        const char16_t f = t.field.unicode();
        const int n = t.count;
        switch (f) {
        case 0:
            out += literalFor(t.text, separator, placeholder);
            break;
        case 'd':
            out += QString(std::min(n, 4), u'd');
            break;
        case 'M':
            out += QString(std::min(n, 4), u'm');
            break;
        case 'y':
            // Example: "d/M/yy" as a short date becomes "d/m/yyyy"; in the long date, a two-digit
            // year stays "yy", and a single y becomes "yyyy".
            out += fourDigitYear || n != 2 ? QStringLiteral("yyyy") : QStringLiteral("yy");
            break;
        case 'h':
        case 'H':
            // Counts above two are capped, as the formatter writes at most two hour digits anyway.
            out += QString(std::min(n, 2), u'h');
            break;
        case 'm':
            out += QString(std::min(n, 2), u'n');
            break;
        case 's':
            out += QString(std::min(n, 2), u's');
            break;
        case 'z':
            out += n >= 3 ? QStringLiteral("zzz") : QStringLiteral("z");
            break;
        case 'a':
        case 'A':
        case 'B':
            out += QStringLiteral("ampm");
            break;
        default:
            break;
        }
    }
    return out;
}

QString convertPattern(const QString &qtPattern, QStringView separatorFields, QString *separator,
    QChar placeholder, bool fourDigitYear)
{
    QList<QtToken> tokens = tokenize(qtPattern);
    dropZone(tokens);
    QString sep;
    // When no separator is found, sep stays empty: literalFor then replaces nothing, and
    // *separator keeps its earlier value.
    if (separator) {
        sep = findSeparator(tokens, separatorFields);
        if (!sep.isEmpty())
            *separator = sep;
    }
    return convert(tokens, sep, placeholder, fourDigitYear);
}

// Whether date-times written with these settings read back to the same second.
bool roundTrips(const FormatSettings &fs)
{
    // The samples cover a morning and an afternoon hour, midnight, a leap day, year 99 and year
    // 9999.
    static const std::array<CivilDateTime, 5> samples {{
        {2010, 5, 1, 9, 30, 0, 0},
        {1999, 12, 31, 23, 59, 59, 0},
        {99, 1, 2, 13, 4, 5, 0},
        {2024, 2, 29, 0, 0, 0, 0},
        {9999, 11, 30, 12, 0, 1, 0},
    }};
    for (const CivilDateTime &c : samples) {
        const DateTime v = *encodeDateTime(c);
        const auto back = parseSettingsDateTime(formatSettingsDateTime(v, fs), fs);
        // Every field is compared, so a sample that reads back with a different hour or year fails
        // the whole check.
        if (!back || decodeDateTime(*back) != c)
            return false;
    }
    return true;
}

// The locale of date and time texts, by the variables the C library uses.
QString timeLocaleName()
{
    // LC_ALL overrides LC_TIME, which overrides LANG; a variable that is set but empty is skipped.
    for (const char *var : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char *value = std::getenv(var);
        if (value && *value)
            return QString::fromLocal8Bit(value);
    }
    // With nothing set, the name is "C", which system turns into neutral settings.
    return QStringLiteral("C");
}

} // namespace

FormatSettings FormatSettings::neutral()
{
    FormatSettings fs;
    // The short date is written "yyyy/M/d" with "/" as the placeholder, so it prints with "-", as
    // in 2024-2-29.
    fs.dateSeparator = QStringLiteral("-");
    fs.timeSeparator = QStringLiteral(":");
    fs.shortDateFormat = QStringLiteral("yyyy/M/d");
    fs.longDateFormat = QStringLiteral("yyyy'年'M'月'd'日'");
    // With no ampm in the pattern, the hour prints as 24-hour.
    fs.shortTimeFormat = QStringLiteral("H:nn");
    fs.longTimeFormat = QStringLiteral("H:nn:ss");
    fs.timeAMString = QStringLiteral("AM");
    fs.timePMString = QStringLiteral("PM");
    fs.shortMonthNames
        = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    fs.longMonthNames = {"January", "February", "March", "April", "May", "June", "July", "August",
        "September", "October", "November", "December"};
    fs.shortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    fs.longDayNames
        = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    fs.eraName = QStringLiteral("AD");
    return fs;
}

FormatSettings FormatSettings::fromLocale(const QLocale &locale)
{
    // Qt falls back to the C locale for names it doesn't know; such a locale also gets neutral
    // settings.
    if (locale.language() == QLocale::C)
        return neutral();
    // Kept so that either half can be restored below.
    const FormatSettings fallback = neutral();
    FormatSettings fs = fallback;
    fs.shortDateFormat = convertPattern(
        locale.dateFormat(QLocale::ShortFormat), u"dMy", &fs.dateSeparator, u'/', true);
    fs.longDateFormat
        = convertPattern(locale.dateFormat(QLocale::LongFormat), u"", nullptr, u'/', false);
    fs.shortTimeFormat = convertPattern(
        locale.timeFormat(QLocale::ShortFormat), u"hHms", &fs.timeSeparator, u':', false);
    fs.longTimeFormat = convertPattern(
        locale.timeFormat(QLocale::LongFormat), u"hHms", &fs.timeSeparator, u':', false);
    fs.timeAMString = locale.amText();
    fs.timePMString = locale.pmText();
    for (int m = 1; m <= 12; ++m) {
        fs.shortMonthNames[m - 1] = locale.monthName(m, QLocale::ShortFormat);
        fs.longMonthNames[m - 1] = locale.monthName(m, QLocale::LongFormat);
    }
    for (int d = 0; d < 7; ++d) {
        // Index 0 is Sunday, which is Qt's 7; indices 1 to 6 match Qt's Monday to Saturday.
        const int qtDay = d == 0 ? 7 : d; // Qt counts from Monday = 1
        fs.shortDayNames[d] = locale.dayName(qtDay, QLocale::ShortFormat);
        fs.longDayNames[d] = locale.dayName(qtDay, QLocale::LongFormat);
    }
    // Other languages keep "AD" from the neutral settings.
    if (locale.language() == QLocale::Chinese)
        fs.eraName = QStringLiteral("公元");

    // What the settings file writes must read back: keep whichever half works.
    if (!roundTrips(fs)) {
        FormatSettings dateOnly = fs;
        dateOnly.shortDateFormat = fallback.shortDateFormat;
        dateOnly.dateSeparator = fallback.dateSeparator;
        if (roundTrips(dateOnly)) {
            fs = dateOnly;
        } else {
            FormatSettings timeOnly = fs;
            timeOnly.longTimeFormat = fallback.longTimeFormat;
            timeOnly.timeSeparator = fallback.timeSeparator;
            timeOnly.shortTimeFormat = fallback.shortTimeFormat;
            if (roundTrips(timeOnly)) {
                fs = timeOnly;
            } else {
                fs.shortDateFormat = fallback.shortDateFormat;
                fs.dateSeparator = fallback.dateSeparator;
                fs.longTimeFormat = fallback.longTimeFormat;
                fs.timeSeparator = fallback.timeSeparator;
                // The short time shares the separator it was converted with.
                fs.shortTimeFormat = fallback.shortTimeFormat;
            }
        }
    }
    return fs;
}

// Qt's locale data rather than nl_langinfo: it holds the names and patterns
// of every locale without the C library's locales being generated (a plain
// Debian machine has only C), and its patterns are close to ours.
FormatSettings FormatSettings::system()
{
    const QString name = timeLocaleName();
    // Also catches codeset forms such as "C.UTF-8".
    if (name == u"C" || name == u"POSIX" || name.startsWith(u"C.") || name.startsWith(u"POSIX."))
        return neutral();
    return fromLocale(QLocale(name));
}

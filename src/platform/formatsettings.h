#pragma once

#include <QString>
#include <QStringList>

class QLocale;

// Regional settings, with Delphi-style patterns: "/" and ":" in a pattern stand
// for the date and time separators, minutes are "n", the am/pm text is "ampm".
struct FormatSettings
{
    QString dateSeparator, timeSeparator; // e.g. "-" and ":"
    QString shortDateFormat, longDateFormat; // e.g. "yyyy-M-d", "yyyy'年'M'月'd'日'"
    QString shortTimeFormat, longTimeFormat; // e.g. "H:mm", "H:mm:ss"
    QString timeAMString, timePMString; // the "ampm" texts
    QStringList shortMonthNames, longMonthNames; // 12 each, January first
    QStringList shortDayNames, longDayNames; // 7 each, Sunday first
    static FormatSettings system(); // from the user's locale

    // The name of the Gregorian era, for the g specifier.
    QString eraName = QStringLiteral("AD");

    // From a Qt locale's (CLDR) data. The short date always writes four-digit
    // years and the long time always holds seconds, so that a date-time written
    // with them reads back to the same second; a locale whose patterns can't
    // round-trip falls back to the neutral settings for that part.
    static FormatSettings fromLocale(const QLocale &locale);

    // Known values that don't depend on the machine: "-", ":", "yyyy/M/d",
    // "yyyy'年'M'月'd'日'", "H:nn", "H:nn:ss", "AM"/"PM", English names, "AD".
    // Also what the C and POSIX locales give.
    static FormatSettings neutral();
};

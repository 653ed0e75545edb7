#pragma once

#include <QString>
#include <QStringList>

// Regional settings, with Delphi-style patterns.
struct FormatSettings
{
    QString dateSeparator, timeSeparator;        // e.g. "-" and ":"
    QString shortDateFormat, longDateFormat;     // e.g. "yyyy-M-d", "yyyy'年'M'月'd'日'"
    QString shortTimeFormat, longTimeFormat;     // e.g. "H:mm", "H:mm:ss"
    QString timeAMString, timePMString;          // the "ampm" texts
    QStringList shortMonthNames, longMonthNames; // 12 each, January first
    QStringList shortDayNames, longDayNames;     // 7 each, Sunday first
    static FormatSettings system();              // from the user's locale
};

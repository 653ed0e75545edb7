#pragma once

#include <QString>
#include <QStringList>

// The session's autostart entry of the program (the XDG autostart rules): a
// desktop file in $XDG_CONFIG_HOME/autostart/ named after the desktop id.
struct AutostartEntry
{
    QString desktopId; // e.g. "io.github.orvane.Orvane"
    QString name; // the Name= shown by the session's settings
    QString icon; // Icon=
    QStringList command; // the program and its arguments, unquoted
};

// The Exec= value that runs exactly these arguments: each quoted where the
// desktop entry rules require it, and "%" doubled.
QString desktopExecLine(const QStringList &command);

// The whole file, UTF-8 text.
QString autostartEntryText(const AutostartEntry &entry);

// Where the entry of this desktop id lives for the current user.
QString autostartFilePath(const QString &desktopId);

// Whether the user's session starts the program: the file exists and is not
// marked Hidden=true.
bool autostartEnabled(const QString &desktopId);

// Writes (crash-safely) or removes the entry. Only our own file is touched.
// Throws AppError("Unable to write to <path>") when that fails.
void setAutostart(bool on, const AutostartEntry &entry);

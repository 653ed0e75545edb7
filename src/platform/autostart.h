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

// The Exec= value, escaped as the file stores it, that runs exactly these
// arguments: each quoted where the desktop entry rules require it, "%"
// doubled. Empty when no Exec line can run them: an empty command, or a
// control character other than tab, newline and carriage return.
QString desktopExecLine(const QStringList &command);

// The whole file, UTF-8 text; TryExec names the program, so a session skips
// the entry once the program is gone. A missing name falls back to the desktop id,
// a missing icon leaves the key out.
QString autostartEntryText(const AutostartEntry &entry);

// Where the entry of this desktop id lives for the current user: in
// $XDG_CONFIG_HOME, or ~/.config when that is unset, empty or relative.
// Empty for an id that is no plain file name (empty, ".", "..", or with "/").
QString autostartFilePath(const QString &desktopId);

// Whether the user's session starts the program: the file exists, can be read,
// and is neither Hidden=true nor X-GNOME-Autostart-enabled=false.
bool autostartEnabled(const QString &desktopId);

// Writes (crash-safely, making the folder when missing) or removes the entry.
// Only our own file is touched: a linked entry is rewritten at its target and
// removed as a link. Throws AppError("Unable to write to <path>") when that
// fails or the command has no Exec line.
void setAutostart(bool on, const AutostartEntry &entry);

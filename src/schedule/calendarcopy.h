#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// The last good answer of a calendar address, kept beside the settings file
// so that a board that starts offline still counts. Its validators go with
// the next request, so an unchanged calendar is not sent again.
struct CalendarCopy
{
    QUrl address;
    QByteArray etag, lastModified; // as the server sent them; may be empty
    QByteArray body;
    bool operator==(const CalendarCopy &) const = default;
};

// Where the copy is kept in a settings folder: the calendar itself, and
// beside it the address it came from with its validators.
QString calendarCopyPath(const QString &settingsFolder);
QString calendarCopyStatePath(const QString &settingsFolder);

// The copy kept in the folder when it is whole and came from this address;
// a copy of another address is never taken for this one.
std::optional<CalendarCopy> readCalendarCopy(const QString &settingsFolder, const QUrl &address);

// Replaces the kept copy, each file crash-safe; false when the folder takes
// no file.
bool writeCalendarCopy(const QString &settingsFolder, const CalendarCopy &copy);

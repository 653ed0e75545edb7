#pragma once

#include "calendarfetch.h"
#include "calendarfile.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

// The events of the Calendar setting: an iCalendar file, followed as the
// settings file is (a change shows at the next poll; nothing is written to
// it), or an http, https or webcal address fetched in the background at
// start and every 15 minutes, its last good copy kept beside the settings
// file so a board that starts offline still counts. Nothing here blocks: the
// tick calls poll(), which only compares a file's stamp.
class CalendarSource : public QObject
{
    Q_OBJECT
public:
    explicit CalendarSource(QObject *parent = nullptr);
    ~CalendarSource() override;

    // The setting as stored (a path, absolute or relative to settingsFolder,
    // or an address); settingsFolder also holds the fetched copy. The same
    // value again changes nothing; an empty one drops the events.
    void setSource(const QString &value, const QString &settingsFolder);
    // Reads the file again when its stamp moved.
    void poll();

    const QList<ScheduleEvent> &events() const;

    // Limits of the fetches that start from now on.
    void setFetchLimits(const FetchLimits &limits);

signals:
    // events() changed.
    void eventsChanged();
    // Something to tell the user once, as text to show: a broken file
    // ("file:line: message"), a failed fetch. The same problem is not told
    // again until it went away and came back.
    void problem(const QString &text);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// True when read text is taken as a calendar: it has an event, or nothing in
// it was refused (an empty calendar).
bool readsAsCalendar(const CalendarContents &contents);

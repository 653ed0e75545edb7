#include "calendarsource.h"

#include "calendaraddress.h"
#include "platform/filestamp.h"
#include "platform/pathcodec.h"
#include "platform/settlewatch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QStringList>
#include <QTimer>

namespace {

// A file being written by another program is read once it kept one stamp
// this long; with a poll a second a change shows within two seconds.
constexpr qint64 kQuietMs = 800;

} // namespace

bool readsAsCalendar(const CalendarContents &contents)
{
    // A page that is no calendar at all yields problems and no event; a
    // calendar with a broken event still counts with the others.
    return !contents.events.isEmpty() || contents.problems.isEmpty();
}

struct CalendarSource::Private
{
    explicit Private(CalendarSource *owner) : q(owner)
    {
        clock.start();
        refresh.callOnTimeout(q, [this] { startFetch(); });
    }

    CalendarSource *q;
    QString value, folder;

    QString path; // the file followed; empty for an address or nothing
    QByteArray nativePath;
    FileStamp readStamp; // the version last read, or found missing
    SettleWatch settle {kQuietMs};
    QElapsedTimer clock;
    qint64 missingSince = -1;

    QUrl address; // the address fetched; invalid for a file or nothing
    std::optional<CalendarCopy> copy; // its last good answer
    CalendarFetch *fetch = nullptr;
    QTimer refresh;
    FetchLimits limits;

    QList<ScheduleEvent> events;
    // What stands now; each is told when it first appears.
    QStringList contentProblems; // of the text the events came from
    QString sourceProblem; // a missing file, a failed fetch
    QString copyProblem; // the fetched copy stays in memory only
    QSet<QString> told;
    bool settingUp = false; // one eventsChanged for a new source

    void clear();
    void readFile();
    void followAddress(const QString &value);
    void startFetch();
    void fetched(const FetchResult &result);
    void fetchFailed(const QString &reason);
    void keepCopy();
    void take(const CalendarContents &contents, const QString &shownName);
    void tell();
};

void CalendarSource::Private::clear()
{
    path.clear();
    nativePath.clear();
    readStamp = {};
    settle = SettleWatch(kQuietMs);
    missingSince = -1;
    address.clear();
    copy.reset();
    if (fetch)
        fetch->cancel();
    refresh.stop();
    contentProblems.clear();
    sourceProblem.clear();
    copyProblem.clear();
    told.clear();
    events.clear();
}

void CalendarSource::Private::readFile()
{
    // The tick reads the file: a huge one (a wrong path) would hold it still.
    const FileStamp seen = statFile(nativePath);
    if (seen.size > limits.maxBytes) {
        readStamp = seen;
        sourceProblem = problemText(path, {0, largerThan(limits.maxBytes)});
        tell();
        return;
    }
    QByteArray bytes;
    FileStamp stamp;
    if (!readFileWithStamp(path, &bytes, &stamp)) {
        // Kept, so that the same unreadable version is not tried every second.
        readStamp = statFile(nativePath);
        sourceProblem = problemText(path,
            {0,
                readStamp.exists ? QStringLiteral("the file cannot be read")
                                 : QStringLiteral("file not found")});
        tell();
        return;
    }
    readStamp = stamp;
    sourceProblem.clear();
    take(readCalendar(bytes), path);
}

void CalendarSource::Private::followAddress(const QString &value)
{
    address = fetchedAddress(value);
    if (!address.isValid()) {
        const QString shown = shownAddress(QUrl(value));
        sourceProblem = QStringLiteral("%1: not an address that can be fetched")
                            .arg(shown.isEmpty() ? QStringLiteral("Calendar") : shown);
        tell();
        return;
    }
    // The kept copy counts at once; the fetch may take long or fail.
    if (!folder.isEmpty())
        copy = readCalendarCopy(folder, address);
    if (copy)
        take(readCalendar(copy->body), shownAddress(address));
    startFetch();
    refresh.start(limits.intervalMs);
}

void CalendarSource::Private::startFetch()
{
    if (!fetch) {
        fetch = new CalendarFetch(q);
        QObject::connect(fetch, &CalendarFetch::finished, q,
            [this](const FetchResult &result) { fetched(result); });
    }
    fetch->start(address, copy, limits);
}

void CalendarSource::Private::fetched(const FetchResult &result)
{
    switch (result.kind) {
    case FetchResult::Kind::Unchanged:
        if (!copy)
            return fetchFailed(QStringLiteral("the server answered 304 to no validators"));
        break;
    case FetchResult::Kind::Changed: {
        const CalendarContents contents = readCalendar(result.copy.body);
        if (!readsAsCalendar(contents))
            return fetchFailed(QStringLiteral("the answer is no calendar"));
        if (copy != result.copy) {
            copy = result.copy;
            keepCopy();
        }
        sourceProblem.clear();
        take(contents, shownAddress(address));
        return;
    }
    case FetchResult::Kind::Failed:
        return fetchFailed(result.failure);
    }
    sourceProblem.clear();
    tell();
}

void CalendarSource::Private::fetchFailed(const QString &reason)
{
    // Told once until a fetch succeeds, whatever the next ones fail of.
    if (sourceProblem.isEmpty()) {
        sourceProblem = QStringLiteral("%1: the calendar could not be fetched (%2); %3")
                            .arg(shownAddress(address), reason,
                                copy ? QStringLiteral("its last good copy stays in use")
                                     : QStringLiteral("there is no copy of it yet"));
    }
    tell();
}

void CalendarSource::Private::keepCopy()
{
    if (folder.isEmpty())
        return;
    if (writeCalendarCopy(folder, *copy)) {
        copyProblem.clear();
        return;
    }
    copyProblem = problemText(calendarCopyPath(folder),
        {0,
            QStringLiteral("the fetched calendar cannot be kept here; it is used from memory "
                           "until the board ends")});
}

void CalendarSource::Private::take(const CalendarContents &contents, const QString &shownName)
{
    contentProblems.clear();
    for (const CalendarProblem &p : contents.problems)
        contentProblems.append(problemText(shownName, p));
    // Text that is no calendar leaves the last events in place.
    if (readsAsCalendar(contents) && contents.events != events) {
        events = contents.events;
        if (!settingUp)
            emit q->eventsChanged();
    }
    tell();
}

void CalendarSource::Private::tell()
{
    QStringList standing = contentProblems;
    for (const QString *text : {&sourceProblem, &copyProblem}) {
        if (!text->isEmpty())
            standing.append(*text);
    }
    QSet<QString> now;
    for (const QString &text : std::as_const(standing)) {
        now.insert(text);
        if (!told.contains(text))
            emit q->problem(text);
    }
    told = now;
}

CalendarSource::CalendarSource(QObject *parent)
    : QObject(parent), d(std::make_unique<Private>(this))
{ }

CalendarSource::~CalendarSource() = default;

void CalendarSource::setSource(const QString &value, const QString &settingsFolder)
{
    if (value == d->value && settingsFolder == d->folder)
        return;
    const QList<ScheduleEvent> before = d->events;
    d->value = value;
    d->folder = settingsFolder;
    d->clear();
    d->settingUp = true;
    const QString trimmed = value.trimmed();
    if (namesAddress(trimmed)) {
        d->followAddress(trimmed);
    } else if (!trimmed.isEmpty()) {
        d->path = QDir::cleanPath(QDir(settingsFolder).absoluteFilePath(trimmed));
        d->nativePath = encodePath(d->path);
        d->readFile();
    }
    d->settingUp = false;
    if (d->events != before)
        emit eventsChanged();
}

void CalendarSource::poll()
{
    if (d->path.isEmpty())
        return;
    const FileStamp stamp = statFile(d->nativePath);
    if (stamp == d->readStamp)
        return;
    const qint64 now = d->clock.elapsed();
    if (!stamp.exists) {
        // A writer that removes and creates again is given the quiet spell;
        // the last events stay, as the settings do when their file goes.
        if (d->missingSince < 0)
            d->missingSince = now;
        if (now - d->missingSince >= kQuietMs) {
            d->readStamp = stamp;
            d->sourceProblem = problemText(d->path, {0, QStringLiteral("file not found")});
            d->tell();
        }
        return;
    }
    d->missingSince = -1;
    if (d->settle.settled(stamp, now))
        d->readFile();
}

const QList<ScheduleEvent> &CalendarSource::events() const
{
    return d->events;
}

void CalendarSource::setFetchLimits(const FetchLimits &limits)
{
    d->limits = limits;
    if (d->refresh.isActive())
        d->refresh.setInterval(limits.intervalMs);
}

#include "calendarsource.h"

#include "platform/filestamp.h"
#include "platform/pathcodec.h"
#include "platform/settlewatch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QStringList>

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
    explicit Private(CalendarSource *owner) : q(owner) { clock.start(); }

    CalendarSource *q;
    QString value, folder;

    QString path; // the file followed; empty for an address or nothing
    QByteArray nativePath;
    FileStamp readStamp; // the version last read, or found missing
    SettleWatch settle {kQuietMs};
    QElapsedTimer clock;
    qint64 missingSince = -1;

    QList<ScheduleEvent> events;
    // What stands now; each is told when it first appears.
    QStringList contentProblems; // of the text the events came from
    QString sourceProblem; // a missing file
    QSet<QString> told;

    void clear();
    void readFile();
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
    contentProblems.clear();
    sourceProblem.clear();
    told.clear();
    if (!events.isEmpty()) {
        events.clear();
        emit q->eventsChanged();
    }
}

void CalendarSource::Private::readFile()
{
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

void CalendarSource::Private::take(const CalendarContents &contents, const QString &shownName)
{
    contentProblems.clear();
    for (const CalendarProblem &p : contents.problems)
        contentProblems.append(problemText(shownName, p));
    // Text that is no calendar leaves the last events in place.
    if (readsAsCalendar(contents) && contents.events != events) {
        events = contents.events;
        emit q->eventsChanged();
    }
    tell();
}

void CalendarSource::Private::tell()
{
    QStringList standing = contentProblems;
    if (!sourceProblem.isEmpty())
        standing.append(sourceProblem);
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
    d->value = value;
    d->folder = settingsFolder;
    d->clear();
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return;
    d->path = QDir::cleanPath(QDir(settingsFolder).absoluteFilePath(trimmed));
    d->nativePath = encodePath(d->path);
    d->readFile();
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

#include "calendarcopy.h"

#include "platform/atomicfile.h"
#include "platform/filestamp.h"

#include <QCryptographicHash>
#include <QDir>

// The two files are replaced one after the other: the state names the hash
// of its calendar, so a crash between the two leaves a pair that is not
// taken rather than a calendar with another address's validators.

namespace {

const QString kBaseName = QStringLiteral("Orvane.calendar");

QByteArray hashOf(const QByteArray &body)
{
    return QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex();
}

// A user name or password in the address stays out of the file: the address
// is kept as a hash, and shown without them for whoever reads the file.
QByteArray addressKey(const QUrl &address)
{
    return hashOf(address.toEncoded(QUrl::FullyEncoded));
}

// A header value as the server sent it may hold any byte but a line break.
QByteArray oneLine(QByteArray value)
{
    return value.replace('\r', ' ').replace('\n', ' ');
}

bool replace(const QString &path, const QByteArray &bytes)
{
    return replaceFileAtomically(path, bytes, statFile(path));
}

} // namespace

QString calendarCopyPath(const QString &settingsFolder)
{
    return QDir(settingsFolder).filePath(kBaseName + QStringLiteral(".ics"));
}

QString calendarCopyStatePath(const QString &settingsFolder)
{
    return QDir(settingsFolder).filePath(kBaseName + QStringLiteral(".state"));
}

std::optional<CalendarCopy> readCalendarCopy(const QString &settingsFolder, const QUrl &address)
{
    QByteArray state, body;
    FileStamp stamp;
    if (!readFileWithStamp(calendarCopyStatePath(settingsFolder), &state, &stamp)
        || !readFileWithStamp(calendarCopyPath(settingsFolder), &body, &stamp))
        return std::nullopt;
    CalendarCopy copy;
    QByteArray source, hash;
    for (const QByteArray &line : state.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        const QByteArray key = line.left(eq), value = line.mid(eq + 1);
        if (key == "address-sha256")
            source = value;
        else if (key == "etag")
            copy.etag = value;
        else if (key == "last-modified")
            copy.lastModified = value;
        else if (key == "sha256")
            hash = value;
    }
    if (source != addressKey(address) || hash != hashOf(body))
        return std::nullopt;
    copy.address = address;
    copy.body = body;
    return copy;
}

bool writeCalendarCopy(const QString &settingsFolder, const CalendarCopy &copy)
{
    const QByteArray state
        = "address=" + copy.address.toEncoded(QUrl::RemoveUserInfo | QUrl::FullyEncoded)
        + "\naddress-sha256=" + addressKey(copy.address) + "\netag=" + oneLine(copy.etag)
        + "\nlast-modified=" + oneLine(copy.lastModified) + "\nsha256=" + hashOf(copy.body) + "\n";
    return replace(calendarCopyPath(settingsFolder), copy.body)
        && replace(calendarCopyStatePath(settingsFolder), state);
}

/*
 * Sends a desktop notification through a test seam or, in builds with D-Bus, as an asynchronous
 * Notify call on the session bus. sendDesktopNotice checks the seam first, so a handler set there
 * replaces the bus entirely. When there is no bus, no D-Bus in the build, or an error reply, the
 * reason goes through describe and oneLine, and reportNotShown writes it to stderr as one bounded
 * line.
 */
#include "desktopnotice.h"

#ifdef ORVANE_HAVE_DBUS
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QStringList>
#include <QVariantMap>
#endif

#include <cstdio>

namespace {

// The reason comes from the bus or the service: it may hold line breaks or
// terminal controls, and the report stays one plain line of bounded length.
QString oneLine(const QString &text)
{
    // The cap counts UTF-16 code units. Longer text is cut to the cap and an ellipsis is appended.
    constexpr qsizetype maxLength = 300;
    QString line;
    line.reserve(text.size());
    for (const QChar c : text) {
        // Controls and format characters become blanks, and simplified() then collapses whitespace
        // runs and trims the ends, so "a\n\tb" becomes "a b".
        const bool control
            = c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
        line.append(control ? QChar(u' ') : c);
    }
    line = line.simplified();
    if (line.size() > maxLength) {
        // If unit 300 is the high half of a surrogate pair, cutting after it would leave that half
        // alone, so the cut falls at 299 instead.
        line.truncate(line.at(maxLength - 1).isHighSurrogate() ? maxLength - 1 : maxLength);
        line.append(u'…');
    }
    return line;
}

void reportNotShown(const QString &why)
{
    const QString line
        = QStringLiteral("orvane: the desktop notification could not be shown: ") + oneLine(why);
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

#ifdef ORVANE_HAVE_DBUS

// An invalid error, meaning none was recorded, gives the fallback. Otherwise the result is the
// error name, with ": message" appended when the message is not empty.
QString describe(const QDBusError &error, const QString &fallback)
{
    if (!error.isValid()) {
        return fallback;
    }
    return error.message().isEmpty() ? error.name()
                                     : error.name() + QStringLiteral(": ") + error.message();
}

void notifyOverDBus(const DesktopNotice &notice)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        reportNotShown(describe(bus.lastError(), QStringLiteral("no session bus")));
        return;
    }
    QVariantMap hints;
    if (!notice.soundName.isEmpty()) {
        hints.insert(QStringLiteral("sound-name"), notice.soundName);
    }
    if (!notice.desktopEntry.isEmpty()) {
        hints.insert(QStringLiteral("desktop-entry"), notice.desktopEntry);
    }
    QDBusMessage call
        = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
            QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // These follow Notify's argument order: app name, replaces id (0 asks for a new notification),
    // icon, summary, body, an empty actions list, hints and expiry timeout (-1 leaves it to the
    // server).
    constexpr uint replacesNone = 0;
    constexpr int serverDecidesExpiry = -1;
    call << notice.appName << replacesNone << notice.appIcon << notice.summary << notice.body
         << QStringList() << hints << serverDecidesExpiry;

    // The service may be started on demand or be slow; the board must not wait for it.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
    // The lambda runs in the watcher's own context and frees the watcher with deleteLater once the
    // reply comes. The watcher's parent is the application object, which also frees it if no reply
    // ever comes.
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, watcher, [](QDBusPendingCallWatcher *done) {
            if (done->isError()) {
                reportNotShown(describe(done->error(), QStringLiteral("an unknown error")));
            }
            done->deleteLater();
        });
}

#endif

} // namespace

Seam<void(const DesktopNotice &notice)> &desktopNoticeSeam()
{
    static Seam<void(const DesktopNotice &notice)> seam;
    return seam;
}

void sendDesktopNotice(const DesktopNotice &notice)
{
    // While a handler is set, every notice goes to it and nothing reaches the bus.
    if (desktopNoticeSeam()) {
        desktopNoticeSeam()(notice);
        return;
    }
#ifdef ORVANE_HAVE_DBUS
    notifyOverDBus(notice);
#else
    reportNotShown(QStringLiteral("this build has no D-Bus"));
#endif
}

/*
 * Checks, before start-up, whether the chosen platform plugin has a display server to reach. While
 * plugins start, it swaps Qt's message handler for one that turns a fatal message into a short
 * exit. The constructor, handler and destructor share state in file-scope globals: the prepared
 * message, the previous handler and a list of held messages. Non-fatal messages are held in that
 * list and passed, in order, to the previous handler when the guard is destroyed.
 */
#include "displaycheck.h"

#include <QByteArray>
#include <QList>

#include <cstdio>
#include <unistd.h>

namespace {

// The context's file, function and category are only pointers, so they are copied into byte arrays
// to be replayed later.
struct Held
{
    QtMsgType type;
    int line;
    QByteArray file, function, category;
    QString text;
};

QByteArray g_message;
QtMessageHandler g_previous = nullptr;
QList<Held> *g_held = nullptr;

void guardHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fputs(g_message.constData(), stderr);
        std::fflush(stderr);
        // _exit ends the process at once, so Qt's abort, atexit handlers and static destructors
        // never run.
        _exit(1);
    }
    g_held->append({type, context.line, context.file, context.function, context.category, text});
}

} // namespace

QString missingDisplay(const QString &chosen)
{
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // A platform named on the command line overrides the environment variable. With neither set,
    // DISPLAY or WAYLAND_DISPLAY alone is enough.
    const QString platforms = chosen.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : chosen;
    if (platforms.isEmpty()) {
        if (x11 || wayland)
            return QString();
        return QStringLiteral("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    // Offscreen, VNC and the like need no display server.
    const auto usable = [&](const QString &platform) {
        // Matching is by prefix, so "xcb:option" and "wayland-egl" count as well.
        if (platform.startsWith(QLatin1String("xcb")))
            return x11;
        if (platform.startsWith(QLatin1String("wayland")))
            return wayland;
        return true;
    };
    // A list such as "wayland;xcb" is tried in order: one usable entry will do.
    for (const QString &platform : platforms.split(u';', Qt::SkipEmptyParts)) {
        if (usable(platform))
            return QString();
    }
    return QStringLiteral("no display: QT_QPA_PLATFORM is %1 and neither DISPLAY nor "
                          "WAYLAND_DISPLAY serves it")
        .arg(platforms);
}

DisplayStartGuard::DisplayStartGuard(const QString &message)
{
    // The text is converted here, so the fatal path only writes bytes that are already prepared.
    g_message = message.toLocal8Bit() + '\n';
    g_held = new QList<Held>;
    g_previous = qInstallMessageHandler(guardHandler);
}

DisplayStartGuard::~DisplayStartGuard()
{
    qInstallMessageHandler(g_previous);
    for (const Held &held : *g_held) {
        // Null byte arrays become null pointers rather than empty strings, so the previous handler
        // gets the same context as the original message.
        const auto text = [](const QByteArray &b) { return b.isNull() ? nullptr : b.constData(); };
        const QMessageLogContext context(
            text(held.file), held.line, text(held.function), text(held.category));
        if (g_previous)
            g_previous(held.type, context, held.text);
        else
            std::fprintf(stderr, "%s\n", held.text.toLocal8Bit().constData());
    }
    delete g_held;
    g_held = nullptr;
}

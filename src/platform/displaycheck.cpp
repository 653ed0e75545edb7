#include "displaycheck.h"

#include <QByteArray>
#include <QList>

#include <cstdio>
#include <unistd.h>

namespace {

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
        _exit(1);
    }
    g_held->append({type, context.line, context.file, context.function, context.category, text});
}

} // namespace

QString missingDisplay()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (platform.isEmpty()) {
        if (!x11 && !wayland)
            return QStringLiteral("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    } else if (platform.startsWith(QLatin1String("xcb"))) {
        if (!x11)
            return QStringLiteral("no display: QT_QPA_PLATFORM is xcb and DISPLAY is not set");
    } else if (platform.startsWith(QLatin1String("wayland"))) {
        if (!wayland)
            return QStringLiteral(
                "no display: QT_QPA_PLATFORM is wayland and WAYLAND_DISPLAY is not set");
    }
    return QString();
}

DisplayStartGuard::DisplayStartGuard(const QString &message)
{
    g_message = message.toLocal8Bit() + '\n';
    g_held = new QList<Held>;
    g_previous = qInstallMessageHandler(guardHandler);
}

DisplayStartGuard::~DisplayStartGuard()
{
    qInstallMessageHandler(g_previous);
    for (const Held &held : *g_held) {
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

#include "errorreport.h"

#include "apperror.h"

#include <QMessageBox>

#include <cstdio>

namespace {

QString &title()
{
    static QString text;
    return text;
}

std::function<void(const QString &)> &reportHandler()
{
    static std::function<void(const QString &)> handler;
    return handler;
}

} // namespace

OrvaneApplication::OrvaneApplication(int &argc, char **argv) : QApplication(argc, argv)
{ }

bool OrvaneApplication::notify(QObject *receiver, QEvent *event)
{
    // The one place that catches: whatever ended a handler is shown, and the
    // event loop goes on with the next event.
    try {
        return QApplication::notify(receiver, event);
    } catch (const AppError &e) {
        showErrorReport(e.text());
    } catch (const std::exception &e) {
        showErrorReport(QString::fromUtf8(e.what()));
    }
    return false;
}

QString applicationTitle()
{
    return title();
}

void setApplicationTitle(const QString &text)
{
    title() = text;
}

void showErrorReport(const QString &text)
{
    if (reportHandler()) {
        reportHandler()(text);
        return;
    }
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return;
    }
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok);
    // The board stays on top of other windows; a box without this would open
    // behind it and leave the user facing a board that ignores input.
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.exec();
}

void setErrorReportHandler(std::function<void(const QString &)> handler)
{
    reportHandler() = std::move(handler);
}

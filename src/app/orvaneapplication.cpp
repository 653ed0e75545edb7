#include "orvaneapplication.h"

#include "platform/errorreport.h"

#include <QMessageBox>

namespace {

void showErrorBox(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok);
    // The board stays on top of other windows; a box without this would open
    // behind it and leave the user facing a board that ignores input.
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.exec();
}

} // namespace

OrvaneApplication::OrvaneApplication(int &argc, char **argv)
    : QApplication(argc, argv), m_errorBox(errorReportSeam(), showErrorBox)
{ }

bool OrvaneApplication::notify(QObject *receiver, QEvent *event)
{
    // The one place that catches: whatever ended a handler is shown, and the
    // event loop goes on with the next event.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        showErrorReport(e);
    }
    return false;
}

#pragma once

#include "platform/seam.h"

#include <QApplication>

// The application object: whatever ends an event handler is reported (see
// showErrorReport) and the program goes on. For as long as it lives, reports are
// shown in a critical message box captioned with the application title.
class OrvaneApplication : public QApplication
{
public:
    OrvaneApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

private:
    SeamGuard<void(const QString &)> m_errorBox;
};

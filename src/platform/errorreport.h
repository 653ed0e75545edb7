#pragma once

#include <QApplication>

#include <functional>

// The application object: an AppError (or any std::exception) that ends an event
// handler is shown in a critical message box captioned with the application
// title, and the program goes on.
class OrvaneApplication : public QApplication
{
public:
    OrvaneApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// The application title: the caption of the error boxes and the board's
// window title. Not Qt's display name, which the window system appends to
// every other window's title.
QString applicationTitle();
void setApplicationTitle(const QString &title);

// Shows an error the way the application does. Tests replace the box with a
// recorder so that nothing modal blocks them.
void showErrorReport(const QString &text);
void setErrorReportHandler(std::function<void(const QString &)> handler); // empty: the box

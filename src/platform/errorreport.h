#pragma once

#include "platform/seam.h"

#include <QString>

#include <exception>

// The application title: the caption of the error boxes and the board's
// window title. Not Qt's display name, which the window system appends to
// every other window's title.
QString applicationTitle();
void setApplicationTitle(const QString &title);

// The text the user is shown for an exception that ended a handler: an AppError's own
// text, or the system's text of any other.
QString errorText(const std::exception &error);

// Reports an error to the user and returns; the program goes on. The application
// answers with a message box for as long as it lives; tests answer with a recorder;
// without either the text goes to standard error.
void showErrorReport(const QString &text);
void showErrorReport(const std::exception &error);
Seam<void(const QString &text)> &errorReportSeam();
// Reports an error where nobody need answer it: a line on standard error.
void logErrorReport(const QString &text);

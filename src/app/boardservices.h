#pragma once

#include "platform/seam.h"

#include <QString>

class QDialog;
class QUrl;
class QWidget;

// Where the board's commands reach the desktop: the shell, message boxes and
// modal runs. Tests answer each through its seam so nothing blocks and nothing
// leaves the process.

// Opens a file or link with the desktop's default handler; the result is not reported.
void openWithShell(const QUrl &url);
Seam<void(const QUrl &url)> &shellSeam();

// A warning box with an OK button.
void showWarningBox(QWidget *parent, const QString &title, const QString &text);
Seam<void(const QString &title, const QString &text)> &warningBoxSeam();

// Runs a dialog modally and returns its result.
int runModal(QDialog &dialog);
// Whether runModal is running a dialog, also one a test answers through the seam.
bool modalRunning();
Seam<int(QDialog &dialog)> &modalSeam();

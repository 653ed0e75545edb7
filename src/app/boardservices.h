#pragma once

#include <QString>

#include <functional>

class QDialog;
class QUrl;
class QWidget;

// Where the board's commands reach the desktop: the shell, message boxes and
// modal runs. Tests replace each with a recorder so nothing blocks and nothing
// leaves the process; an empty handler restores the real one.

// Opens a file or link with the desktop's default handler; the result is not reported.
void openWithShell(const QUrl &url);
void setShellHandler(std::function<void(const QUrl &)> handler);

// A warning box with an OK button.
void showWarningBox(QWidget *parent, const QString &title, const QString &text);
void setWarningBoxHandler(std::function<void(const QString &title, const QString &text)> handler);

// Runs a dialog modally and returns its result.
int runModal(QDialog &dialog);
void setModalHandler(std::function<int(QDialog &)> handler);

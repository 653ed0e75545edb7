#include "boardservices.h"

#include <QDesktopServices>
#include <QDialog>
#include <QMessageBox>
#include <QUrl>

namespace {

std::function<void(const QUrl &)> &shellHandler()
{
    static std::function<void(const QUrl &)> handler;
    return handler;
}

std::function<void(const QString &, const QString &)> &warningHandler()
{
    static std::function<void(const QString &, const QString &)> handler;
    return handler;
}

std::function<int(QDialog &)> &modalHandler()
{
    static std::function<int(QDialog &)> handler;
    return handler;
}

} // namespace

void openWithShell(const QUrl &url)
{
    if (shellHandler()) {
        shellHandler()(url);
        return;
    }
    QDesktopServices::openUrl(url);
}

void setShellHandler(std::function<void(const QUrl &)> handler)
{
    shellHandler() = std::move(handler);
}

void showWarningBox(QWidget *parent, const QString &title, const QString &text)
{
    if (warningHandler()) {
        warningHandler()(title, text);
        return;
    }
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}

void setWarningBoxHandler(std::function<void(const QString &, const QString &)> handler)
{
    warningHandler() = std::move(handler);
}

int runModal(QDialog &dialog)
{
    if (modalHandler())
        return modalHandler()(dialog);
    return dialog.exec();
}

void setModalHandler(std::function<int(QDialog &)> handler)
{
    modalHandler() = std::move(handler);
}

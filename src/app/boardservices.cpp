/*
 * Each call goes to its seam when a test has set it, so Qt is never reached; otherwise the URL
 * opens, the box shows or the dialog runs. Every seam is a function-local static made on first
 * use.
 */
#include "boardservices.h"

#include <QDesktopServices>
#include <QDialog>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QUrl>

void openWithShell(const QUrl &url)
{
    if (shellSeam()) {
        shellSeam()(url);
        return;
    }
    QDesktopServices::openUrl(url);
}

Seam<void(const QUrl &)> &shellSeam()
{
    static Seam<void(const QUrl &)> seam;
    return seam;
}

void showWarningBox(QWidget *parent, const QString &title, const QString &text)
{
    if (warningBoxSeam()) {
        warningBoxSeam()(title, text);
        return;
    }
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}

Seam<void(const QString &, const QString &)> &warningBoxSeam()
{
    static Seam<void(const QString &, const QString &)> seam;
    return seam;
}

namespace {
int g_modalRuns = 0;
} // namespace

int runModal(QDialog &dialog)
{
    // The rollback undoes the count on any return, so nested runs stack and modalRunning is true
    // even while a seam answers.
    const QScopedValueRollback running(g_modalRuns, g_modalRuns + 1);
    if (modalSeam())
        return modalSeam()(dialog);
    return dialog.exec();
}

bool modalRunning()
{
    return g_modalRuns > 0;
}

Seam<int(QDialog &)> &modalSeam()
{
    static Seam<int(QDialog &)> seam;
    return seam;
}

#include "boardservices.h"

#include <QDesktopServices>
#include <QDialog>
#include <QMessageBox>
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

int runModal(QDialog &dialog)
{
    if (modalSeam())
        return modalSeam()(dialog);
    return dialog.exec();
}

Seam<int(QDialog &)> &modalSeam()
{
    static Seam<int(QDialog &)> seam;
    return seam;
}

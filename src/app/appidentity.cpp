#include "appidentity.h"

#include "aboutlogo.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

void installAppIdentity()
{
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
    // Drawn, not loaded: the window icon cannot drift from the installed ones,
    // and a board run from its build folder has it too.
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(QPixmap::fromImage(appIcon(size)));
    QApplication::setWindowIcon(icon);
}

#include "tfrmmain.h"

#include "platform/errorreport.h"
#include "platform/fonts.h"

#include <QScreen>

int main(int argc, char **argv)
{
    OrvaneApplication app(argc, argv);
    // The task bar button and the caption of every error box.
    QApplication::setApplicationDisplayName(QStringLiteral("Orvane计时牌"));
    installFontSubstitutions();

    Tfrmmain board; // FormCreate runs here, before the board is shown
    // A full-screen board is given the screen's rectangle before it is first
    // shown, so its first frame is drawn once, at the size it keeps.
    if (board.windowState() & Qt::WindowFullScreen) {
        const Qt::WindowStates state = board.windowState();
        board.setGeometry(board.screen()->geometry());
        board.setWindowState(state);
    }
    board.show(); // in the window state ApplySettings set: full screen or the stored rectangle
    return QApplication::exec();
}

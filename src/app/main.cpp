#include "tfrmmain.h"

#include "platform/errorreport.h"
#include "platform/fonts.h"

int main(int argc, char **argv)
{
    OrvaneApplication app(argc, argv);
    // The task bar button and the caption of every error box.
    setApplicationTitle(QStringLiteral("Orvane计时牌"));
    installFontSubstitutions();

    Tfrmmain board; // FormCreate runs here, before the board is shown
    board.show(); // in the window state ApplySettings set: full screen or the stored rectangle
    return QApplication::exec();
}

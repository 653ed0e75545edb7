// The board on the platform Qt was told to use (e2e_wayland.sh sets
// QT_QPA_PLATFORM=wayland), driven as its menu drives it where no input
// device exists to click with: shows it with the settings file given, waits
// until the compositor shows it, switches adjust mode on, prints the readout's
// lines and the platform, switches adjust mode off (the layout save) and ends.
//   wayland_board FILE
#include "app/tfrmmain.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include <cstdio>

// Under LeakSanitizer: what Qt's wayland platform and D-Bus hold until the
// process ends is theirs, and its report would end the program before the
// lines it printed reach the log.
extern "C" const char *__lsan_default_suppressions() // NOLINT(bugprone-reserved-identifier)
{
    return "leak:libwayland-client.so\nleak:libQt6WaylandClient.so\nleak:libdbus-1.so\n";
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: wayland_board FILE\n", stderr);
        return 2;
    }
    BoardOptions options;
    options.settings.file = QString::fromLocal8Bit(argv[1]);
    Tfrmmain board(options);
    board.show();
    if (!QTest::qWaitForWindowExposed(board.windowHandle(), 30000)) {
        std::fputs("the board was never shown\n", stderr);
        return 1;
    }
    board.N_adjust->trigger();
    QCoreApplication::processEvents();
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    for (const QString &line : board.lbl_info->text().split(QStringLiteral("\r\n")))
        std::printf("readout %s\n", line.toUtf8().constData());
    board.N_adjust->trigger();
    std::printf("adjusting %d\n", board.isAdjusting() ? 1 : 0);
    return 0;
}

#include "appidentity.h"
#include "commandline.h"
#include "orvaneapplication.h"
#include "printedtext.h"
#include "tfrmmain.h"

#include "platform/apperror.h"
#include "platform/displaycheck.h"
#include "platform/errorreport.h"
#include "platform/fonts.h"
#include "platform/pathcodec.h"
#include "platform/programtitle.h"
#include "platform/sessionbus.h"
#include "platform/windowplatform.h"
#include "settings/inifile.h"
#include "widgets/qttranslations.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <optional>
#include <vector>

namespace {

QStringList argumentList(int argc, char **argv)
{
    QStringList out;
    for (int i = 0; i < argc; ++i)
        out << decodePath(argv[i]); // a file name need not be UTF-8
    return out;
}

// --print: reads the settings and never writes them, so a status bar polling
// every second cannot disturb the board or create the user's file.
int printBoardText(int argc, char **argv, const QString &configFile)
{
    QCoreApplication app(argc, argv); // the program's folder, for a portable copy
    try {
        const IniFile ini(settingsToRead(configFile));
        const QByteArray text = printedBoardText(ini, systemNow()).toUtf8();
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    } catch (const AppError &e) {
        std::fprintf(stderr, "orvane: %s\n", e.text().toLocal8Bit().constData());
        return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("orvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVANE_VERSION));

    // Before the application object: --help must work without a display, and
    // Qt would abort on an unknown option no sooner than on a missing display.
    const CommandLine line = parseCommandLine(argumentList(argc, argv));
    if (!line.run) {
        std::fputs(line.out.toLocal8Bit().constData(), stdout);
        std::fputs(line.err.toLocal8Bit().constData(), stderr);
        return line.exitCode;
    }
    if (line.print)
        return printBoardText(argc, argv, line.configFile);
    const QString program = QStringLiteral("orvane: ");
    // What Qt's -display connects to is what every check here looks at.
    if (!line.display.isEmpty())
        qputenv("DISPLAY", line.display.toLocal8Bit());
    if (const QString missing = missingDisplay(line.platform); !missing.isEmpty()) {
        std::fprintf(stderr, "%s\n", (program + missing).toLocal8Bit().constData());
        return 1;
    }

    // Before Qt's first word to the bus: a stopped daemon must not keep the board off screen.
    if (const QString why = avoidSilentSessionBus(std::chrono::milliseconds(500)); !why.isEmpty())
        std::fprintf(stderr, "%s\n", (program + why).toLocal8Bit().constData());

    std::optional<DisplayStartGuard> guard(std::in_place,
        program
            + QStringLiteral("cannot open the display %1")
                  .arg(qEnvironmentVariable("DISPLAY", qEnvironmentVariable("WAYLAND_DISPLAY"))));
    // The platform as the user chose it, or X11 where a display answers.
    const QString environment = qEnvironmentVariable("QT_QPA_PLATFORM");
    QByteArray platform = platformToRequest(environment, line.platform,
        environment.isEmpty() && line.platform.isEmpty() && x11DisplayReachable())
                              .toLatin1();
    std::vector<char *> arguments(argv, argv + argc);
    QByteArray platformOption("-platform");
    if (!platform.isEmpty() && !arguments.empty())
        arguments.insert(arguments.begin() + 1, {platformOption.data(), platform.data()});
    int qtArgc = int(arguments.size());
    arguments.push_back(nullptr);
    OrvaneApplication app(qtArgc, arguments.data());
    guard.reset();
    if (!currentWindowAbilities().staysOnTop)
        std::fputs("orvane: this session cannot keep the board above other windows\n", stderr);
    // The task bar button and the caption of every error box.
    setApplicationTitle(programTitle());
    installFontSubstitutions();
    installAppIdentity();
    installQtTranslations(app);

    BoardOptions options;
    options.settings = locateSettings(line.configFile);
    Tfrmmain board(options); // FormCreate runs here, before the board is shown
    board.show(); // in the window state ApplySettings set: full screen or the stored rectangle
    return QApplication::exec();
}

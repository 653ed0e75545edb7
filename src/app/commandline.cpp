#include "commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A countdown board for a wall screen or a corner of the desktop."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption config(QStringLiteral("config"),
        QStringLiteral("Read and save the settings in <file> instead of the usual Orvane.ini."),
        QStringLiteral("file"));
    parser.addOption(config);

    CommandLine out;
    const QString program = QFileInfo(arguments.value(0, QStringLiteral("orvane"))).fileName();
    // Without an application object Qt can't know the program's name.
    const auto usage
        = [&] { return parser.helpText().replace(QLatin1String("<executable_name>"), program); };
    const auto fail = [&](const QString &why) {
        out.run = false;
        out.exitCode = 2;
        out.err = program + QStringLiteral(": ") + why + u'\n' + usage();
        return out;
    };
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return fail(
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments()[0]));
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        out.run = false;
        out.out = usage();
        return out;
    }
    if (parser.isSet(version)) {
        out.run = false;
        out.out = QCoreApplication::applicationName() + u' '
            + QCoreApplication::applicationVersion() + u'\n';
        return out;
    }
    if (parser.isSet(config)) {
        out.configFile = parser.value(config);
        if (out.configFile.isEmpty())
            return fail(QStringLiteral("--config needs a file name"));
        if (QFileInfo(out.configFile).isDir())
            return fail(QStringLiteral("--config names a folder: %1").arg(out.configFile));
    }
    return out;
}

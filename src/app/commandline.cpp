/*
 * Turns the program's arguments into a CommandLine: run the board, or print a text and end. The
 * board's own options are parsed next to Qt's, which are registered only so the parser accepts
 * them and their values. A request for --help-all parses again with Qt's options listed. Any
 * failure sets status 2 and puts the reason and the usage on standard error.
 */
#include "commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The options every Qt program takes; the application object consumes them.
QList<QCommandLineOption> qtOptions(bool listed)
{
    struct Row
    {
        const char *name, *value, *text;
    };
    // A null value name marks a flag that takes no value. Without these rows, -platform xcb would
    // fail as an unknown option.
    static constexpr Row rows[] = {
        {"platform", "platformName[:options]",
            "Qt platform plugin to use (xcb, wayland, offscreen, ...)."},
        {"platformpluginpath", "path", "Folder to look for platform plugins in."},
        {"platformtheme", "theme", "Platform theme to use."},
        {"plugin", "plugin", "Additional input plugin to load."},
        {"display", "display", "X11 display to use (instead of $DISPLAY)."},
        {"qwindowgeometry", "geometry", "Geometry of the first window."},
        {"geometry", "geometry", "Geometry of the first window, under X11."},
        {"qwindowicon", "icon", "Icon of the windows."},
        {"qwindowtitle", "title", "Title of the first window."},
        {"style", "style", "Widget style to use."},
        {"stylesheet", "file", "Style sheet to load."},
        {"session", "session", "Session to restore."},
        {"reverse", nullptr, "Lays the windows out right to left."},
        {"widgetcount", nullptr, "Prints the number of widgets left at the end."},
        {"nograb", nullptr, "Never grabs the mouse or keyboard (X11)."},
        {"dograb", nullptr, "Grabs even under a debugger (X11)."},
        {"sync", nullptr, "Runs X11 synchronously, for debugging."},
        {"qmljsdebugger", "options", "Enables the QML debugger."},
    };
    QList<QCommandLineOption> out;
    for (const Row &row : rows) {
        QCommandLineOption option(QString::fromLatin1(row.name), QString::fromLatin1(row.text));
        if (row.value)
            option.setValueName(QString::fromLatin1(row.value));
        // Only --help-all passes listed as true, so plain --help shows just the board's options.
        if (!listed)
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        out << option;
    }
    return out;
}

// With `listQtOptions` the usage lists Qt's options too (--help-all).
CommandLine parse(const QStringList &arguments, bool listQtOptions)
{
    QCommandLineParser parser;
    // Qt's own options come with one dash (-platform xcb), as in any Qt program.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("A countdown board for a wall screen or a corner of the desktop."));
    // addHelpOption also registers --help-all, which is read below by its name.
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption config(QStringLiteral("config"),
        QStringLiteral("Read and save the settings in <file> instead of the usual Orvane.ini."),
        QStringLiteral("file"));
    parser.addOption(config);
    const QCommandLineOption print(QStringLiteral("print"),
        QStringLiteral("Print title 1, title 2 and the count as the board would show them now, "
                       "one a line, and end; no display needed."));
    parser.addOption(print);
    parser.addOptions(qtOptions(listQtOptions));

    CommandLine out;
    // With no arguments at all the usage still names a program: orvane.
    const QString program = QFileInfo(arguments.value(0, QStringLiteral("orvane"))).fileName();
    // Without an application object Qt can't know the program's name.
    const auto usage
        = [&] { return parser.helpText().replace(QLatin1String("<executable_name>"), program); };
    // Captures out by reference and returns a copy, so each failure exits with run false, status 2
    // and "program: reason", a line break and the usage.
    const auto fail = [&](const QString &why) {
        out.run = false;
        out.exitCode = 2;
        out.err = program + QStringLiteral(": ") + why + u'\n' + usage();
        return out;
    };
    // For example an unknown option, or --config with no value after it.
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    // The board takes no positional arguments; only the first one is named.
    if (!parser.positionalArguments().isEmpty())
        return fail(
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments()[0]));
    // The second pass, with listQtOptions true, fails on the same errors, or else always ends in
    // the help branch below with the longer usage.
    if (parser.isSet(QStringLiteral("help-all")) && !listQtOptions)
        return parse(arguments, true);
    if (parser.isSet(help) || listQtOptions) {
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
    out.print = parser.isSet(print);
    // Both are empty when not given; they can be read because the Qt rows registered them.
    out.platform = parser.value(QStringLiteral("platform"));
    out.display = parser.value(QStringLiteral("display"));
    if (parser.isSet(config)) {
        out.configFile = parser.value(config);
        // An explicit empty value, as in --config=, parses but names no file.
        if (out.configFile.isEmpty())
            return fail(QStringLiteral("--config needs a file name"));
        if (QFileInfo(out.configFile).isDir())
            return fail(QStringLiteral("--config names a folder: %1").arg(out.configFile));
    }
    return out;
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    return parse(arguments, false);
}

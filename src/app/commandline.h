#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for: run the board, or print a text and end.
struct CommandLine
{
    bool run = true;
    int exitCode = 0;
    QString out; // for standard output
    QString err; // for standard error
    QString configFile; // empty: the usual settings file
    bool print = false; // --print: the board's texts on standard output, no window
    QString platform; // -platform: the user's choice of Qt platform
    QString display; // -display: the X11 display
};

// `arguments` as QCoreApplication::arguments() gives them, program first.
// Qt's own options (-platform, -display, -style, ...) are taken and left for
// the application object; --help-all lists them. Unknown options and missing
// values end with the usage on standard error and status 2.
CommandLine parseCommandLine(const QStringList &arguments);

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
};

// `arguments` as QCoreApplication::arguments() gives them, program first.
// Unknown options and missing values end with the usage on standard error
// and status 2.
CommandLine parseCommandLine(const QStringList &arguments);

#pragma once

#include <QString>

// Empty when the window system the platform plugin will use can be looked
// for; otherwise one line saying what is missing. `chosen`: the platform the
// command line names, ahead of QT_QPA_PLATFORM. Call before the application
// object exists.
QString missingDisplay(const QString &chosen = QString());

// While it lives, a platform plugin that cannot start ends the process with
// `message` on standard error and status 1, instead of Qt's abort and its
// page of advice. Other messages given meanwhile are passed on when it ends.
class DisplayStartGuard
{
public:
    explicit DisplayStartGuard(const QString &message);
    ~DisplayStartGuard();
    DisplayStartGuard(const DisplayStartGuard &) = delete;
    DisplayStartGuard &operator=(const DisplayStartGuard &) = delete;
};

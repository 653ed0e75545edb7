#include "autostart.h"

QString desktopExecLine(const QStringList &command)
{
    return command.join(u' ');
}

QString autostartEntryText(const AutostartEntry &)
{
    return {};
}

QString autostartFilePath(const QString &)
{
    return {};
}

bool autostartEnabled(const QString &)
{
    return false;
}

void setAutostart(bool, const AutostartEntry &)
{ }

#pragma once

#include "platform/seam.h"

#include <QString>

// A notification shown by the desktop, as the freedesktop notification
// service takes it.
struct DesktopNotice
{
    QString appName;
    QString appIcon; // an icon name of the theme, or empty
    QString summary;
    QString body;
    QString soundName; // a sound of the theme, asked for through the "sound-name" hint
    QString desktopEntry; // the desktop file's id without ".desktop"
};

// Sends the notice to the notification service on the session bus. Never
// blocks and never throws: where no service answers (no bus, no service, an
// error reply) it writes one line on stderr and the caller goes on.
void sendDesktopNotice(const DesktopNotice &notice);

// Tests answer here instead of the session bus.
Seam<void(const DesktopNotice &notice)> &desktopNoticeSeam();

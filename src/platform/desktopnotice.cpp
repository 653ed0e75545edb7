#include "desktopnotice.h"

#include <cstdio>

Seam<void(const DesktopNotice &notice)> &desktopNoticeSeam()
{
    static Seam<void(const DesktopNotice &notice)> seam;
    return seam;
}

void sendDesktopNotice(const DesktopNotice &notice)
{
    if (desktopNoticeSeam()) {
        desktopNoticeSeam()(notice);
        return;
    }
    std::fprintf(stderr, "orvane: no desktop notification service\n");
}

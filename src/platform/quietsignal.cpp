/*
 * Installs, on the first call only, an empty handler for SIGRTMIN + 3 and returns its number; the
 * local static runs this setup once, even across threads.
 */
#include "quietsignal.h"

#include <csignal>

int quietSignal()
{
    static const int number = [] {
        const int n = SIGRTMIN + 3;
        struct sigaction action = {};
        action.sa_handler = [](int) {};
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0; // no SA_RESTART: a blocking call returns EINTR
        ::sigaction(n, &action, nullptr);
        return n;
    }();
    return number;
}

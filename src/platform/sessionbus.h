#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

// Whether the session bus answers. Qt connects to it without a time limit
// (its accessibility bridge at the first label, the desktop notice), so a bus
// whose daemon is stopped would keep the board from ever showing.
enum class BusState {
    Answers, // the daemon spoke, or the address is one we don't probe
    Absent, // nothing listens: every client fails at once by itself
    Silent, // something accepted the connection and said nothing in time
};

// Connects to the first address of a D-Bus address list that names a local
// socket ("unix:path=" or "unix:abstract="), starts the handshake and waits
// at most `patience` for the daemon's first word.
BusState probeBus(const QByteArray &address, std::chrono::milliseconds patience);

// The session bus of this process: DBUS_SESSION_BUS_ADDRESS, or the bus in
// XDG_RUNTIME_DIR where that is unset. A silent one is taken away from this
// process (and what it starts), so that nothing waits on it; returns a text
// for standard error then, else an empty one. Call before the application
// object exists.
QString avoidSilentSessionBus(std::chrono::milliseconds patience);

#pragma once

// A real-time signal whose handler does nothing and which restarts no system
// call: it takes a thread out of a blocking call (flock), and it is what the
// kernel sends when a read lease is to be broken (instead of SIGIO, which
// would end the program).
int quietSignal();

// Ctrl-C (SIGINT) and a polite kill (SIGTERM) end the game as a quit does, so the last writes are
// committed. The frame loops and the driver's reading ask whether a stop was asked for.
#pragma once

namespace app {

void installStopSignals();
bool stopRequested();

} // namespace app

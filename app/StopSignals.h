// Ctrl-C (SIGINT) and a polite kill (SIGTERM) end the game as a quit does, so the last writes are
// committed. The frame loops ask stopRequested() each frame; a wait for input or output polls
// stopDescriptor() as well, which becomes readable at the first stop signal and stays so, so a
// signal arriving at any moment is seen. SIGPIPE and SIGXFSZ are ignored: a write to a reader
// that left, or past a file-size limit, fails where the code can see it instead of killing the game.
#pragma once

namespace app {

// First thing in main, so that a stop in the first moments is seen as a stop, not a kill.
void installStopSignals();
bool stopRequested();
int stopDescriptor(); // -1 until installStopSignals()

} // namespace app

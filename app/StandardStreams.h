// Descriptors 0, 1 and 2 stay taken for the whole run. A game started with one of them closed would
// otherwise hand that number to the next file it opens (the stop pipe, a profile), and read its
// commands from it or write its answers and messages into it.
#pragma once

namespace app {

// First thing in main, before anything opens a file: a closed one is opened on the null device.
void keepStandardStreamsOpen();

} // namespace app

#include "app/StopSignals.h"

#include <atomic>
#include <csignal>

namespace app {

namespace {
std::atomic<bool> stopAsked = false;
}

// No SA_RESTART: a driver waiting for its next line stops waiting.
void installStopSignals() {
    struct sigaction action {};
    action.sa_handler = [](int) { stopAsked = true; };
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool stopRequested() { return stopAsked; }

} // namespace app

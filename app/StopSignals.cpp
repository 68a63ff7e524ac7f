#include "app/StopSignals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace app {

namespace {

std::atomic<bool> stopAsked = false;
int wakeRead = -1;
int wakeWrite = -1;

void onStopSignal(int) {
    int saved = errno;
    stopAsked = true;
    char byte = 1;
    if (wakeWrite >= 0) (void)!write(wakeWrite, &byte, 1); // a full pipe is readable already
    errno = saved;
}

} // namespace

// SA_RESTART: the store's own reads and writes go on undisturbed; waits poll stopDescriptor().
void installStopSignals() {
    int ends[2];
    if (wakeRead < 0 && pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0) {
        wakeRead = ends[0];
        wakeWrite = ends[1];
    }
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

bool stopRequested() { return stopAsked; }

int stopDescriptor() { return wakeRead; }

} // namespace app

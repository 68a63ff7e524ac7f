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

// Without SA_RESTART: a call blocked on outside input (an open or a read) returns EINTR at a stop
// instead of resuming, and every such call here either retries after looking at stopRequested() or
// polls stopDescriptor(). SQLite retries its own interrupted reads and writes. A stop signal that the
// parent left blocked is let through, so one sent before the handlers were in place is seen now.
void installStopSignals() {
    int ends[2];
    if (wakeRead < 0 && pipe(ends) == 0) {
        for (int end : ends) {
            fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
            fcntl(end, F_SETFD, FD_CLOEXEC);
        }
        wakeRead = ends[0];
        wakeWrite = ends[1];
    }
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    action.sa_flags = 0;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
}

bool stopRequested() { return stopAsked; }

int stopDescriptor() { return wakeRead; }

} // namespace app

/*
 * Cuts a byte stream into lines and writes lines out, waiting in poll() on the stop descriptor as
 * well as its own. readLine() keeps unread bytes in buffer_, so one read can serve several calls.
 * A stop ends reading at once, while writeLine() may go on through waitWithinGrace(), whose
 * deadline is shared by all later writes.
 */
#include "app/LineChannel.h"

#include "app/StopSignals.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <poll.h>
#include <unistd.h>

namespace app {

// Only bytes not searched before are searched for a line end, so a long line costs its length once.
std::optional<LineChannel::Line> LineChannel::readLine() {
    // Tested before the buffer is searched, so after a stop even complete lines already read are
    // not handed out.
    while (!stopRequested() && readError_ == 0) {
        std::size_t end = buffer_.find('\n', scanned_);
        // The overlong line was already reported, so its remains are dropped up to its line end.
        // Whatever follows that end is then searched as a new line.
        if (skipping_) {
            buffer_.erase(0, end == std::string::npos ? buffer_.size() : end + 1);
            start_ = scanned_ = 0;
            skipping_ = end == std::string::npos;
            if (!skipping_) continue;
        } else if (end != std::string::npos) {
            Line line{buffer_.substr(start_, end - start_)};
            start_ = scanned_ = end + 1;
            // A line can arrive whole, end included, within one read, so its length has to be
            // checked here as well.
            if (line.text.size() > maxLineBytes_) return Line{{}, true};
            return line;
        } else if (buffer_.size() - start_ > maxLineBytes_) {
            // Reporting before the line end arrives keeps the buffer from growing with an endless
            // line.
            buffer_.clear();
            start_ = scanned_ = 0;
            skipping_ = true;
            return Line{{}, true};
        } else {
            scanned_ = buffer_.size();
        }
        // Acted on only after the search above, so buffered lines go out before the unfinished
        // last one. The next call then finds nothing left and answers none.
        if (inputEnded_) {
            if (skipping_ || start_ == buffer_.size()) return std::nullopt;
            Line last{buffer_.substr(start_)};
            start_ = scanned_ = buffer_.size();
            return last;
        }
        dropHandedOut();
        if (!waitFor(in_, POLLIN)) return std::nullopt;
        char chunk[65536];
        ssize_t got = read(in_, chunk, sizeof chunk);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got < 0) {
            readError_ = errno;
            return std::nullopt;
        }
        if (got == 0) inputEnded_ = true;
        else buffer_.append(chunk, std::size_t(got));
    }
    return std::nullopt;
}

// Both marks shift together: start_ 10 and scanned_ 25 become 0 and 15. scanned_ is never behind
// start_, so the subtraction cannot wrap.
void LineChannel::dropHandedOut() {
    buffer_.erase(0, start_);
    scanned_ -= start_;
    start_ = 0;
}

// Pieces of at most PIPE_BUF bytes: once a pipe polls writable, such a piece never blocks.
bool LineChannel::writeLine(std::string_view line) {
    std::string text(line);
    text += '\n';
    std::size_t written = 0;
    while (written < text.size()) {
        // On false, part of the line may already have gone out.
        if (!waitFor(out_, POLLOUT) && !waitWithinGrace(out_, POLLOUT)) return false;
        ssize_t put = write(out_, text.data() + written, std::min<std::size_t>(text.size() - written, PIPE_BUF));
        if (put < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (put <= 0) return false;
        written += std::size_t(put);
    }
    return true;
}

bool LineChannel::waitFor(int fd, short events) {
    while (!stopRequested()) {
        pollfd watched[2] = {{fd, events, 0}, {stopDescriptor(), POLLIN, 0}};
        int ready = poll(watched, 2, -1);
        if (ready < 0 && errno != EINTR) return true; // the read or write itself reports the fault
        // A hang-up or error also sets revents, so the caller goes on to the read or write that
        // reveals it.
        if (ready > 0 && watched[0].revents != 0) return true;
    }
    return false;
}

// After a stop: the grace is counted from the first wait that saw it.
bool LineChannel::waitWithinGrace(int fd, short events) {
    using Clock = std::chrono::steady_clock;
    if (!graceEnds_) graceEnds_ = Clock::now() + stopGrace;
    for (;;) {
        // Rounded up, so that 0.4 ms left is still waited for as 1 ms instead of counting as 0 and
        // ending the grace early.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(*graceEnds_ - Clock::now()).count();
        if (left <= 0) return false;
        pollfd watched{fd, events, 0};
        int ready = poll(&watched, 1, int(left));
        if (ready < 0 && errno != EINTR) return true;
        if (ready > 0) return true;
    }
}

} // namespace app

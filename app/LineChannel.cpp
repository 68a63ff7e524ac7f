#include "app/LineChannel.h"

#include "app/StopSignals.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <poll.h>
#include <unistd.h>

namespace app {

std::optional<std::string> LineChannel::readLine() {
    while (!stopRequested()) {
        std::size_t end = buffer_.find('\n', start_);
        if (end != std::string::npos) {
            std::string line = buffer_.substr(start_, end - start_);
            start_ = end + 1;
            return line;
        }
        if (inputEnded_) {
            if (start_ == buffer_.size()) return std::nullopt;
            std::string last = buffer_.substr(start_);
            start_ = buffer_.size();
            return last;
        }
        buffer_.erase(0, start_);
        start_ = 0;
        if (!waitFor(in_, POLLIN)) return std::nullopt;
        char chunk[65536];
        ssize_t got = read(in_, chunk, sizeof chunk);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) inputEnded_ = true;
        else buffer_.append(chunk, std::size_t(got));
    }
    return std::nullopt;
}

// Pieces of at most PIPE_BUF bytes: once a pipe polls writable, such a piece never blocks.
bool LineChannel::writeLine(std::string_view line) {
    std::string text(line);
    text += '\n';
    std::size_t written = 0;
    while (written < text.size()) {
        if (!waitFor(out_, POLLOUT)) return false;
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
        if (ready > 0 && watched[0].revents != 0) return true;
    }
    return false;
}

} // namespace app

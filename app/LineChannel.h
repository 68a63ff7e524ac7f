// Lines in from one file descriptor and out to another, for the driver's commands and answers and
// the run's log. Every wait polls the stop signals too, so a stop ends a wait for a command at any
// moment; an answer being written when the stop comes still gets a short while to go out.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace app {

class LineChannel {
public:
    static constexpr std::size_t defaultMaxLineBytes = std::size_t(4) << 20; // 4 MB
    // How long answers may still take to be written once a stop was asked for, all together.
    static constexpr std::chrono::milliseconds stopGrace{250};

    LineChannel(int in, int out, std::size_t maxLineBytes = defaultMaxLineBytes)
        : in_(in), out_(out), maxLineBytes_(maxLineBytes) {}

    struct Line {
        std::string text;     // without its end ("\r" is kept)
        bool tooLong = false; // longer than maxLineBytes(): its text is dropped, the rest of it skipped
    };
    // The next line; none at the end of the input, when reading fails or once a stop was asked for.
    // A last line without an end is a line.
    std::optional<Line> readLine();
    // The error number of the read that failed, once one has: no line came because of it.
    int readError() const { return readError_; }
    // Writes the line and an end; false when it could not be written whole, or not within the
    // grace once a stop came.
    bool writeLine(std::string_view line);
    std::size_t maxLineBytes() const { return maxLineBytes_; }

private:
    bool waitFor(int fd, short events); // false when a stop came first
    bool waitWithinGrace(int fd, short events);
    void dropHandedOut();

    int in_;
    int out_;
    std::size_t maxLineBytes_;
    std::string buffer_;      // read but not yet handed out, from start_
    std::size_t start_ = 0;   // where the next line begins in buffer_
    std::size_t scanned_ = 0; // buffer_ holds no line end before this
    bool skipping_ = false;   // the rest of a line that was too long is being thrown away
    bool inputEnded_ = false;
    int readError_ = 0;
    std::optional<std::chrono::steady_clock::time_point> graceEnds_;
};

} // namespace app

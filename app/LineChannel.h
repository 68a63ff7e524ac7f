// Lines in from one file descriptor and out to another, for the driver's commands and answers and
// the run's log. Every wait polls the stop signals too, so a stop ends a wait for a command or
// for a slow reader at any moment.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

class LineChannel {
public:
    LineChannel(int in, int out) : in_(in), out_(out) {}

    // The next line without its end ("\r" is kept); none at the end of the input, when reading
    // fails or once a stop was asked for. A last line without an end is a line.
    std::optional<std::string> readLine();
    // Writes the line and an end; false when it could not be written whole or a stop came first.
    bool writeLine(std::string_view line);

private:
    bool waitFor(int fd, short events); // false when a stop came first

    int in_;
    int out_;
    std::string buffer_;    // read but not yet handed out, from start_
    std::size_t start_ = 0; // where the next line begins in buffer_
    bool inputEnded_ = false;
};

} // namespace app

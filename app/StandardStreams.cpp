#include "app/StandardStreams.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace app {

// open() takes the lowest free number, which is the closed one as the lower ones are open by now.
void keepStandardStreamsOpen() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        int opened = open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

} // namespace app

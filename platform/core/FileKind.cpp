/*
 * Turns the type bits of a mode into a phrase; a symbolic link matches no test and gets the
 * fallback.
 */
#include "platform/core/FileKind.h"

#include <sys/stat.h>

namespace engine {

const char* fileKindName(mode_t mode) {
    if (S_ISREG(mode)) return "a regular file";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

} // namespace engine

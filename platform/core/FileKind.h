// What kind of thing a path names, in words for a message ("a pipe", "a device"), for the places
// that take only a regular file.
#pragma once

#include <sys/types.h>

namespace engine {

// `mode` as stat(2) reports it.
const char* fileKindName(mode_t mode);

} // namespace engine

// How long the long simulated runs are: whole under a plain build, shortened under the sanitizers,
// which look for memory and threading faults that a few matches find as well as forty.
#pragma once

namespace testscale {

#ifdef ARENA_SANITIZED
inline constexpr bool sanitized = true;
#else
inline constexpr bool sanitized = false;
#endif

// The count a test runs: all of it normally, the shortened count under the sanitizers.
constexpr int count(int whole, int shortened) { return sanitized ? shortened : whole; }

} // namespace testscale

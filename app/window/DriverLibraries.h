// Keeps the libraries the OpenGL driver brought in loaded until the process ends. The window's
// library unloads its driver when the last window goes, and a driver unloaded that way strands
// the allocations its own globals still held, which a leak checker then reports as ours.
#pragma once

namespace app {

void keepDriverLibrariesLoaded(); // call once the OpenGL context exists

} // namespace app

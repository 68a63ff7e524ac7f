// Marks every shared library loaded so far as never to be unloaded (RTLD_NODELETE).
#include "app/window/DriverLibraries.h"

#if defined(__EMSCRIPTEN__)
namespace app {
void keepDriverLibrariesLoaded() {} // the browser's WebGL is no library of the process
} // namespace app
#else
#include <dlfcn.h>
#include <link.h>

namespace app {

namespace {

int keepLoaded(dl_phdr_info* library, size_t, void*) {
    if (!library->dlpi_name || !*library->dlpi_name) return 0; // the executable itself
    // A library already loaded is only marked by this call; the handle it adds stays open.
    dlopen(library->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

} // namespace

void keepDriverLibrariesLoaded() { dl_iterate_phdr(keepLoaded, nullptr); }

} // namespace app
#endif

// The OpenGL entry points: through libepoxy on the desktop, WebGL2's ES 3.0 in the browser.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// True for desktop OpenGL, false for OpenGL ES (and WebGL2).
inline bool glIsDesktop() {
#if defined(__EMSCRIPTEN__)
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

// The context's version times ten, e.g. 33 for 3.3 and 30 for ES 3.0.
inline int glVersion() {
#if defined(__EMSCRIPTEN__)
    return 30;
#else
    return epoxy_gl_version();
#endif
}

} // namespace engine

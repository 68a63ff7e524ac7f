# The browser build's libraries, built by scripts/web.sh from Debian's sources into
# ARENA_WEB_PREFIX, under the names the desktop build finds them by. The header-only ones are
# Debian's own, linked into the prefix folder by folder.
set(ARENA_WEB_PREFIX "" CACHE PATH "The libraries built for the browser (scripts/web.sh makes it)")
if(NOT EXISTS "${ARENA_WEB_PREFIX}/lib/libsqlite3.a")
  message(FATAL_ERROR "ARENA_WEB_PREFIX='${ARENA_WEB_PREFIX}' holds no browser libraries: build with scripts/web.sh")
endif()
set(web_include ${ARENA_WEB_PREFIX}/include)
set(web_lib ${ARENA_WEB_PREFIX}/lib)
# No threads: a threaded wasm needs SharedArrayBuffer, which only a cross-origin isolated page in a
# secure context has. The emulated publisher reports from the page's event loop instead.

function(arena_web_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "INCLUDES;LIBS;DEFINES;OPTIONS")
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${arg_LIBS}" INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}"
    INTERFACE_LINK_OPTIONS "${arg_OPTIONS}")
endfunction()

arena_web_library(SQLite::SQLite3 INCLUDES ${web_include} LIBS ${web_lib}/libsqlite3.a)
arena_web_library(nlohmann_json::nlohmann_json INCLUDES ${web_include})
arena_web_library(CLI11::CLI11 INCLUDES ${web_include})
arena_web_library(glm::glm INCLUDES ${web_include})
arena_web_library(tomlplusplus::tomlplusplus INCLUDES ${web_include})
arena_web_library(Threads::Threads)
arena_web_library(PkgConfig::BULLET INCLUDES ${web_include}/bullet
  LIBS ${web_lib}/libBulletDynamics.a ${web_lib}/libBulletCollision.a ${web_lib}/libLinearMath.a)
set(RECAST_INCLUDE_DIR ${web_include})
set(RECAST_LIBRARY ${web_lib}/libRecast.a)
set(DETOUR_LIBRARY ${web_lib}/libDetour.a)
arena_web_library(SDL2::SDL2 INCLUDES ${web_include}/SDL2 LIBS ${web_lib}/libSDL2.a)
arena_web_library(PkgConfig::IMGUI INCLUDES ${web_include}/imgui DEFINES IMGUI_IMPL_OPENGL_ES3
  LIBS ${web_lib}/libimgui.a)
arena_web_library(PkgConfig::STB INCLUDES ${web_include})
arena_web_library(ZLIB::ZLIB INCLUDES ${web_include} LIBS ${web_lib}/libz.a)
# WebGL2 is ES 3.0; the browser's context is asked for by the window.
arena_web_library(arena_gl OPTIONS -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
# libc++ 13 has coroutines only as the TS (platform/core/Coroutine.h). The game's errors are C++
# exceptions, thrown and caught by WebAssembly's own instructions: without them every call that may
# throw would go out to a JavaScript trampoline and back. Browsers since 2022 have them; the page
# tells one that has not.
add_compile_options(-fcoroutines-ts -Wno-deprecated-experimental-coroutine -fwasm-exceptions)
add_link_options(-fwasm-exceptions)

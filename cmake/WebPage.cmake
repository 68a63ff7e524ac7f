# The browser build's output in the build folder: index.html (web/index.html), arena.js, its
# wasm, and arena.data with the font subset, the web app manifest with its icons (drawn here), and
# the service worker stamped with the build's digest, served by `scripts/web.sh serve`.
find_program(ARENA_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(web_font ${CMAKE_BINARY_DIR}/data/fonts/cjk.ttf)
add_custom_command(OUTPUT ${web_font}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/data/fonts
  COMMAND ${ARENA_PYTHON} ${CMAKE_SOURCE_DIR}/web/font-subset.py /usr/share/fonts/truetype/wqy/wqy-microhei.ttc
          ${web_font} ${CMAKE_SOURCE_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/web/font-subset.py ${CMAKE_SOURCE_DIR}/content/strings.toml
  COMMENT "Picking the game's characters out of the CJK font")
add_custom_target(arena_web_font DEPENDS ${web_font})

set(web_pages index.html bench.html manifest.webmanifest)
set(web_page_outputs)
foreach(page IN LISTS web_pages)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${page}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${page} ${CMAKE_BINARY_DIR}/${page}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${page})
  list(APPEND web_page_outputs ${CMAKE_BINARY_DIR}/${page})
endforeach()
set(web_icons ${CMAKE_BINARY_DIR}/icon-192.png ${CMAKE_BINARY_DIR}/icon-512.png ${CMAKE_BINARY_DIR}/favicon.ico)
add_custom_command(OUTPUT ${web_icons}
  COMMAND ${ARENA_PYTHON} ${CMAKE_SOURCE_DIR}/web/icons.py ${CMAKE_BINARY_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/web/icons.py
  COMMENT "Drawing the page's icons")
add_custom_target(arena_web_pages ALL DEPENDS ${web_page_outputs} ${web_icons})

add_executable(arena app/window/web/WebMain.cpp)
target_link_libraries(arena PRIVATE arena_app arena_warnings)
add_dependencies(arena arena_web_font)
set_target_properties(arena PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(arena PRIVATE
  -sENVIRONMENT=web -sINVOKE_RUN=0 -sEXIT_RUNTIME=0 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sUSE_SDL=0
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json # SDL2's audio calls them
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_arena_drive,_arena_max_line_bytes,_arena_profile_busy_message,_arena_render_scale"
  "-sEXPORTED_RUNTIME_METHODS=ccall,callMain,FS,IDBFS,UTF8ToString,stringToUTF8,lengthBytesUTF8,addRunDependency,removeRunDependency"
  --preload-file ${CMAKE_BINARY_DIR}/data/fonts@/fonts)
set_property(TARGET arena APPEND PROPERTY LINK_DEPENDS ${web_font})

add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sw.js
  COMMAND ${ARENA_PYTHON} ${CMAKE_SOURCE_DIR}/web/stamp-worker.py ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_BINARY_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/web/stamp-worker.py ${web_page_outputs} ${web_icons} arena
  COMMENT "Stamping the service worker with the build's digest")
add_custom_target(arena_web_worker ALL DEPENDS ${CMAKE_BINARY_DIR}/sw.js)

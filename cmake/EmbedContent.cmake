# Writes the content files into a C++ source as byte arrays: cmake -DOUTPUT=file.cpp
# -DITEMS=items.toml -DROOMS=rooms.toml -DSTRINGS=strings.toml -P EmbedContent.cmake
function(bytes_of file variable)
  file(READ ${file} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  set(${variable} "${bytes}" PARENT_SCOPE)
endfunction()

bytes_of(${ITEMS} items)
bytes_of(${ROOMS} rooms)
bytes_of(${STRINGS} strings)
file(WRITE ${OUTPUT}.tmp "// Generated from content/ at build time; edit content/items.toml, rooms.toml and strings.toml instead.
#include \"scenes/content/EmbeddedContent.h\"

namespace scenes {
namespace {
constexpr unsigned char items[] = {${items} 0};
constexpr unsigned char rooms[] = {${rooms} 0};
constexpr unsigned char strings[] = {${strings} 0};
} // namespace
std::string_view embeddedItemsToml() { return {reinterpret_cast<const char*>(items), sizeof items - 1}; }
std::string_view embeddedRoomsToml() { return {reinterpret_cast<const char*>(rooms), sizeof rooms - 1}; }
std::string_view embeddedStringsToml() { return {reinterpret_cast<const char*>(strings), sizeof strings - 1}; }
} // namespace scenes
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)

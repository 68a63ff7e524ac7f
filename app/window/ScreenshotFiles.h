// A screenshot's two files, the PNG and beside it FILE.json (what was drawn where), written whole
// or not at all: each goes to a temporary name in the same folder, every write and the close are
// checked, and only then is it renamed over the old one. A picture cut short by a full disk or a
// file-size limit never replaces a good earlier one, and nothing partial is left behind.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace app {

// 8-bit RGBA pixels, rows from the top, each `rowBytes` apart.
struct ScreenshotPicture {
    int width = 0;
    int height = 0;
    const unsigned char* rgba = nullptr;
    int rowBytes = 0;
};

// Writes `picture` to `file` and `listing` to FILE.json. On failure tells `errors` which file could
// not be written and why, and returns false; the files that were there before are left as they were,
// unless the PNG was replaced and its listing then could not be, when the new PNG is removed too.
bool writeScreenshotFiles(const std::filesystem::path& file, const ScreenshotPicture& picture,
                          const std::string& listing, std::ostream& errors);

} // namespace app

// A screenshot's two files, the PNG and beside it FILE.json (what was drawn where), written whole
// or not at all: each goes to a temporary name in the same folder, every write and the close are
// checked, and only then is it renamed over the old one. A picture cut short by a full disk or a
// file-size limit never replaces a good earlier one, and nothing partial is left behind. The
// picture is compressed into its file as its rows are read, a band at a time, so that however large
// it is, it is never held whole.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace app {

// 8-bit RGBA pixels, read a band of rows at a time: `readRows(first, count, into)` puts rows
// first to first + count - 1 (from the top) into `into`, width * 4 bytes each, the top one first.
struct ScreenshotPicture {
    int width = 0;
    int height = 0;
    std::function<void(int first, int count, unsigned char* into)> readRows;
};

// True when FILE and FILE.json can both be written: each is not there yet, or is a regular file with
// write permission, or a link to one (written through, the link stays). A folder, a pipe, a device,
// a read-only file or a link to nothing stays as it is: `errors` is told which, and it returns false.
bool screenshotNamesFree(const std::filesystem::path& file, std::ostream& errors);

// Writes `picture` to `file` and `listing` to FILE.json, after removing the temporary files that
// runs killed mid-write left at these names. On failure tells `errors` which file could
// not be written and why, and returns false; the files that were there before are left as they were,
// unless the PNG was replaced and its listing then could not be, when the new PNG is removed too.
bool writeScreenshotFiles(const std::filesystem::path& file, const ScreenshotPicture& picture,
                          const std::string& listing, std::ostream& errors);

} // namespace app

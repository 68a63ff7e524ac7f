#include "app/window/ScreenshotFiles.h"

#include "app/window/PngStream.h"
#include "platform/core/FileKind.h"
#include "platform/core/PrintableText.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t bandBytes = std::size_t(1) << 20; // about this much of the picture is read at once

std::string describe(int error) { return std::strerror(error); }

// A file written in full at a temporary name beside its final one; removed unless kept.
class TemporaryFile {
public:
    explicit TemporaryFile(const fs::path& final)
        : final_(final), path_(final.parent_path() / ("." + final.filename().string() + "." +
                                                      std::to_string(::getpid()) + ".tmp")) {}
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (created_ && !kept_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // A leftover of an earlier process with our id is stale: it goes.
    std::optional<std::string> create() {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno == EEXIST && ::unlink(path_.c_str()) == 0)
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0) return describe(errno);
        created_ = true;
        return std::nullopt;
    }
    // False once a write failed; failure() then says why.
    bool append(const void* bytes, std::size_t size) {
        const char* from = static_cast<const char*>(bytes);
        for (std::size_t done = 0; done < size && !failure_;) {
            ssize_t put = ::write(fd_, from + done, size - done);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) failure_ = describe(put < 0 ? errno : ENOSPC);
            else done += std::size_t(put);
        }
        return !failure_;
    }
    // The bytes reach the disk, or the reason they did not.
    std::optional<std::string> finish() {
        if (failure_) return failure_;
        if (::fsync(fd_) != 0 && errno != EINVAL) return describe(errno);
        int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) return describe(errno);
        return std::nullopt;
    }
    std::optional<std::string> moveIntoPlace() {
        if (::rename(path_.c_str(), final_.c_str()) != 0) return describe(errno);
        kept_ = true;
        return std::nullopt;
    }

private:
    fs::path final_;
    fs::path path_;
    int fd_ = -1;
    bool created_ = false;
    bool kept_ = false;
    std::optional<std::string> failure_;
};

bool refuse(std::ostream& errors, const fs::path& file, const std::string& why) {
    errors << "arena: the screenshot file " << engine::printable(file.string()) << " could not be written: " << why
           << '\n';
    return false;
}

// The picture read a band at a time and compressed into the file as it comes.
std::optional<std::string> writePng(TemporaryFile& into, const ScreenshotPicture& picture) {
    if (picture.width <= 0 || picture.height <= 0 || !picture.readRows) return "the picture could not be encoded";
    if (auto failed = into.create()) return failed;
    std::size_t rowBytes = std::size_t(picture.width) * 4;
    int bandRows = int(std::max<std::size_t>(1, bandBytes / rowBytes));
    std::vector<unsigned char> band(std::size_t(std::min(bandRows, picture.height)) * rowBytes);
    PngStream png(picture.width, picture.height,
                  [&](const unsigned char* bytes, std::size_t size) { return into.append(bytes, size); });
    bool written = true;
    for (int first = 0; first < picture.height && written; first += bandRows) {
        int count = std::min(bandRows, picture.height - first);
        picture.readRows(first, count, band.data());
        for (int row = 0; row < count && written; ++row) written = png.addRow(band.data() + std::size_t(row) * rowBytes);
    }
    written = written && png.finish();
    if (auto failed = into.finish()) return failed;
    if (!written) return "the picture could not be encoded";
    return std::nullopt;
}

std::optional<std::string> writeText(TemporaryFile& into, const std::string& text) {
    if (auto failed = into.create()) return failed;
    into.append(text.data(), text.size());
    return into.finish();
}

} // namespace

// A folder in the way would only show at the rename, after the PNG had been replaced; a pipe or a
// device would be replaced by a regular file.
bool screenshotNamesFree(const fs::path& file, std::ostream& errors) {
    for (const fs::path& each : {file, fs::path(file.string() + ".json")}) {
        struct stat facts {};
        if (::stat(each.c_str(), &facts) == 0 && !S_ISREG(facts.st_mode))
            return refuse(errors, each, std::string("it is ") + engine::fileKindName(facts.st_mode));
    }
    return true;
}

bool writeScreenshotFiles(const fs::path& file, const ScreenshotPicture& picture, const std::string& listing,
                          std::ostream& errors) {
    fs::path listingFile = file.string() + ".json";
    if (!screenshotNamesFree(file, errors)) return false;
    TemporaryFile pngFile(file), jsonFile(listingFile);
    if (auto failed = writePng(pngFile, picture)) return refuse(errors, file, *failed);
    if (auto failed = writeText(jsonFile, listing)) return refuse(errors, listingFile, *failed);
    if (auto failed = pngFile.moveIntoPlace()) return refuse(errors, file, *failed);
    if (auto failed = jsonFile.moveIntoPlace()) {
        ::unlink(file.c_str()); // a picture without its own listing would mislead
        return refuse(errors, listingFile, *failed);
    }
    return true;
}

} // namespace app

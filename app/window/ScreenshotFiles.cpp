#include "app/window/ScreenshotFiles.h"

#include "app/window/PngStream.h"
#include "platform/core/FileKind.h"
#include "platform/core/PrintableText.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csignal>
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

// ".NAME.PID.tmp", beside NAME.
std::string temporaryName(const fs::path& final, pid_t pid) {
    return "." + final.filename().string() + "." + std::to_string(pid) + ".tmp";
}

// The temporary files of earlier runs that were killed mid-write: names of `final`'s temporary form
// whose process is gone. A process still running may be writing its own, which stays.
void removeStaleTemporaries(const fs::path& final) {
    std::string prefix = "." + final.filename().string() + ".";
    std::error_code failed;
    fs::path folder = final.parent_path().empty() ? fs::path(".") : final.parent_path();
    for (auto it = fs::directory_iterator(folder, failed); !failed && it != fs::directory_iterator(); it.increment(failed)) {
        std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() + 4 || !name.starts_with(prefix) || !name.ends_with(".tmp")) continue;
        std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        pid_t pid = pid_t(std::stol(digits));
        if (pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH && it->is_regular_file(failed))
            ::unlink(it->path().c_str());
        failed.clear();
    }
}

// A file written in full at a temporary name beside its final one; removed unless kept.
class TemporaryFile {
public:
    // `mode`, when given, is the replaced file's permissions, which the new file keeps.
    explicit TemporaryFile(const fs::path& final, std::optional<mode_t> mode = std::nullopt)
        : final_(final), path_(final.parent_path() / temporaryName(final, ::getpid())), mode_(mode) {}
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
        if (mode_ && ::fchmod(fd_, *mode_) != 0) return describe(errno);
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
    std::optional<mode_t> mode_;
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

// Where a screenshot's name puts its bytes: a link is followed to the file it names, which is
// replaced while the link stays a link. A folder in the way would only show at the rename, after the
// PNG had been replaced; a pipe or a device would be replaced by a regular file; a file without write
// permission is not ours to replace. Each of these, and a link to nothing, is refused.
struct Destination {
    fs::path path;
    std::optional<mode_t> mode; // the permissions of the file that is there, if one is
};

std::optional<std::string> destinationOf(const fs::path& file, Destination& into) {
    into = {file, std::nullopt};
    struct stat facts {};
    if (::lstat(file.c_str(), &facts) != 0) return std::nullopt; // created; a folder not there fails then
    if (S_ISLNK(facts.st_mode)) {
        if (::stat(file.c_str(), &facts) != 0) return "it is a link to nothing that is there";
        if (!S_ISREG(facts.st_mode)) return std::string("it is ") + engine::fileKindName(facts.st_mode);
        char* real = ::realpath(file.c_str(), nullptr);
        if (!real) return describe(errno);
        into.path = real;
        std::free(real);
    }
    if (!S_ISREG(facts.st_mode)) return std::string("it is ") + engine::fileKindName(facts.st_mode);
    if ((facts.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(into.path.c_str(), W_OK) != 0)
        return "it is read-only";
    into.mode = facts.st_mode & 07777;
    return std::nullopt;
}

// Both destinations, or false with the message of the first that cannot be written.
bool destinationsOf(const fs::path& file, Destination& picture, Destination& listing, std::ostream& errors) {
    fs::path listingFile = file.string() + ".json";
    if (auto refused = destinationOf(file, picture)) return refuse(errors, file, *refused);
    if (auto refused = destinationOf(listingFile, listing)) return refuse(errors, listingFile, *refused);
    if (picture.path == listing.path) return refuse(errors, listingFile, "it is the picture's own file");
    return true;
}

} // namespace

bool screenshotNamesFree(const fs::path& file, std::ostream& errors) {
    Destination picture, listing;
    return destinationsOf(file, picture, listing, errors);
}

bool writeScreenshotFiles(const fs::path& file, const ScreenshotPicture& picture, const std::string& listing,
                          std::ostream& errors) {
    fs::path listingFile = file.string() + ".json";
    Destination pictureAt, listingAt;
    if (!destinationsOf(file, pictureAt, listingAt, errors)) return false;
    removeStaleTemporaries(pictureAt.path);
    removeStaleTemporaries(listingAt.path);
    TemporaryFile pngFile(pictureAt.path, pictureAt.mode), jsonFile(listingAt.path, listingAt.mode);
    if (auto failed = writePng(pngFile, picture)) return refuse(errors, file, *failed);
    if (auto failed = writeText(jsonFile, listing)) return refuse(errors, listingFile, *failed);
    if (auto failed = pngFile.moveIntoPlace()) return refuse(errors, file, *failed);
    if (auto failed = jsonFile.moveIntoPlace()) {
        ::unlink(pictureAt.path.c_str()); // a picture without its own listing would mislead
        return refuse(errors, listingFile, *failed);
    }
    return true;
}

} // namespace app

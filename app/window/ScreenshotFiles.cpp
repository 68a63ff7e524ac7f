#include "app/window/ScreenshotFiles.h"

#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

namespace {

namespace fs = std::filesystem;

std::string describe(int error) { return std::strerror(error); }

std::optional<std::string> encodePng(const ScreenshotPicture& picture) {
    std::string png;
    auto append = [](void* into, void* data, int size) {
        static_cast<std::string*>(into)->append(static_cast<const char*>(data), std::size_t(size));
    };
    if (!picture.rgba || picture.width <= 0 || picture.height <= 0) return std::nullopt;
    if (!stbi_write_png_to_func(append, &png, picture.width, picture.height, 4, picture.rgba, picture.rowBytes))
        return std::nullopt;
    return png;
}

// A file written in full at a temporary name beside its final one; removed unless kept.
class TemporaryFile {
public:
    explicit TemporaryFile(const fs::path& final)
        : final_(final), path_(final.parent_path() / ("." + final.filename().string() + "." +
                                                      std::to_string(::getpid()) + ".tmp")) {}
    ~TemporaryFile() {
        if (!kept_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // The bytes reach the disk, or the reason they did not.
    std::optional<std::string> write(const std::string& bytes) {
        int fd = create();
        if (fd < 0) return describe(errno);
        std::size_t done = 0;
        while (done < bytes.size()) {
            ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                int error = put < 0 ? errno : ENOSPC;
                ::close(fd);
                return describe(error);
            }
            done += std::size_t(put);
        }
        if (::fsync(fd) != 0 && errno != EINVAL) {
            int error = errno;
            ::close(fd);
            return describe(error);
        }
        if (::close(fd) != 0) return describe(errno);
        return std::nullopt;
    }
    std::optional<std::string> moveIntoPlace() {
        if (::rename(path_.c_str(), final_.c_str()) != 0) return describe(errno);
        kept_ = true;
        return std::nullopt;
    }

private:
    // A leftover of an earlier process with our id is stale: it goes.
    int create() {
        int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST && ::unlink(path_.c_str()) == 0)
            fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return fd;
    }

    fs::path final_;
    fs::path path_;
    bool kept_ = false;
};

bool refuse(std::ostream& errors, const fs::path& file, const std::string& why) {
    errors << "arena: the screenshot file " << file.string() << " could not be written: " << why << '\n';
    return false;
}

} // namespace

bool writeScreenshotFiles(const fs::path& file, const ScreenshotPicture& picture, const std::string& listing,
                          std::ostream& errors) {
    fs::path listingFile = file.string() + ".json";
    std::optional<std::string> png = encodePng(picture);
    if (!png) return refuse(errors, file, "the picture could not be encoded");
    // A folder in the way would only show at the rename, after the PNG had been replaced.
    for (const fs::path& each : {file, listingFile}) {
        std::error_code ignored;
        if (fs::is_directory(each, ignored)) return refuse(errors, each, "it is a folder");
    }
    TemporaryFile pngFile(file), jsonFile(listingFile);
    if (auto failed = pngFile.write(*png)) return refuse(errors, file, *failed);
    if (auto failed = jsonFile.write(listing)) return refuse(errors, listingFile, *failed);
    if (auto failed = pngFile.moveIntoPlace()) return refuse(errors, file, *failed);
    if (auto failed = jsonFile.moveIntoPlace()) {
        ::unlink(file.c_str()); // a picture without its own listing would mislead
        return refuse(errors, listingFile, *failed);
    }
    return true;
}

} // namespace app

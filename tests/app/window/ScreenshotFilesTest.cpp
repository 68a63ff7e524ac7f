// A screenshot's PNG and FILE.json are written whole or not at all, and a failure says which file.
#include "app/window/ScreenshotFiles.h"
#include "support/FileContents.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using testing_support::runArena;
using testing_support::runProcess;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;


// Gives the plain names of one folder's direct entries, hidden ones included, so a leftover
// temporary file, whose name starts with a dot, shows up in every comparison. The set sorts them,
// because a directory iterator promises no order.
std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (auto& each : fs::directory_iterator(dir)) names.insert(each.path().filename().string());
    return names;
}

// Smooth runs broken by noise, so that every row filter has its turn.
struct Pixels {
    int width, height;
    std::vector<unsigned char> rgba;
    // The bytes depend only on the size, so each run writes the same picture. The default size
    // gives 48 bytes, 12 pixels.
    explicit Pixels(int w = 4, int h = 3) : width(w), height(h), rgba(std::size_t(4 * w * h)) {
        std::uint32_t noise = 1;
        for (std::size_t i = 0; i < rgba.size(); ++i) {
            // The unsigned arithmetic wraps by definition. The noise advances on ramp bytes too,
            // so a byte's value depends on its index alone.
            noise = noise * 1664525u + 1013904223u;
            // Out of every 97 pixels the first 50 are a ramp and the other 47 noise. The ramp
            // wraps at 256: byte 37 gives 259, stored as 3. At a width of 520 the pattern shifts
            // by 35 pixels from row to row (520 % 97), so the runs do not line up in columns. The
            // 4x3 picture ends before the noise begins.
            rgba[i] = static_cast<unsigned char>((i / 4) % 97 < 50 ? i * 7 : noise >> 24);
        }
    }
    app::ScreenshotPicture picture() const {
        // The reader copies rows first to first + count - 1 into a buffer that must hold count * 4
        // * width bytes. It captures this, so the Pixels object must outlive the picture made from
        // it.
        return {width, height, [this](int first, int count, unsigned char* into) {
                    std::size_t rowBytes = std::size_t(4 * width);
                    std::copy_n(rgba.data() + std::size_t(first) * rowBytes, std::size_t(count) * rowBytes, into);
                }};
    }
};

// The small picture fits one band of rows; the large one takes several bands and compressed chunks.
TEST(ScreenshotFiles, WritesAPngThatReadsBackAndItsListingAndLeavesNoTemporaryFile) {
    for (auto [w, h] : {std::pair{4, 3}, std::pair{520, 600}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        TempDir dir;
        Pixels pixels(w, h);
        std::ostringstream errors;
        // Stops the test on failure, since there would be no file to read back.
        ASSERT_TRUE(app::writeScreenshotFiles(dir.file("shot.png"), pixels.picture(), "[1]\n", errors))
            << errors.str();
        int width = 0, height = 0, channels = 0;
        // The last argument makes stb return four channels whatever the file stores, so the buffer
        // can be compared with rgba byte for byte, alpha included.
        unsigned char* read = stbi_load(dir.file("shot.png").c_str(), &width, &height, &channels, 4);
        ASSERT_NE(read, nullptr) << stbi_failure_reason();
        EXPECT_EQ(width, w);
        EXPECT_EQ(height, h);
        EXPECT_TRUE(std::vector<unsigned char>(read, read + pixels.rgba.size()) == pixels.rgba);
        stbi_image_free(read);
        EXPECT_EQ(testing_support::fileContents(dir.file("shot.png.json")), "[1]\n");
        EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"shot.png", "shot.png.json"}));
    }
}

// Each case leaves a good earlier picture in place and a message that names the file that failed.
TEST(ScreenshotFiles, AFailedWriteLeavesTheEarlierPictureAndNothingPartial) {
    // The arrange functions are plain pointers, so their lambdas capture nothing and get the
    // folder as an argument. The named field is the file, relative to that folder, whose path the
    // error must contain.
    struct Case {
        const char* what;
        void (*arrange)(const TempDir&);
        const char* named;
    };
    const Case cases[] = {
        {"the listing's name is taken by a folder",
         [](const TempDir& dir) {
             // The earlier listing has to go first, as a folder cannot be created over a file. The
             // picture itself could still be written here, yet it must stay unchanged: the two
             // files succeed or fail together.
             fs::remove(dir.file("shot.png.json"));
             fs::create_directory(dir.file("shot.png.json"));
         },
         "shot.png.json"},
        {"the picture's name is taken by a folder",
         [](const TempDir& dir) {
             fs::remove(dir.file("shot.png"));
             fs::create_directory(dir.file("shot.png"));
         },
         "shot.png"},
        {"the picture's name is taken by a pipe",
         [](const TempDir& dir) {
             // Opening a pipe for writing blocks until a reader appears, so a writer that simply
             // opened this name would hang, and one that renamed a new file over it would change
             // its type.
             fs::remove(dir.file("shot.png"));
             ::mkfifo(dir.file("shot.png").c_str(), 0600);
         },
         "shot.png"},
        {"the listing's name is taken by a pipe",
         [](const TempDir& dir) {
             fs::remove(dir.file("shot.png.json"));
             ::mkfifo(dir.file("shot.png.json").c_str(), 0600);
         },
         "shot.png.json"},
        {"the picture's name links to a device",
         [](const TempDir& dir) {
             fs::remove(dir.file("shot.png"));
             // The device accepts every write, so a writer that only watched for write errors
             // would report success with no picture kept.
             fs::create_symlink("/dev/null", dir.file("shot.png"));
         },
         "shot.png"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        TempDir dir;
        // Each stream is a temporary that closes at the end of its statement, so the text is on
        // disk before the case is arranged.
        std::ofstream(dir.file("shot.png")) << "earlier picture";
        std::ofstream(dir.file("shot.png.json")) << "earlier listing";
        each.arrange(dir);
        // Taken after arrange, so the obstacle itself belongs to the state that must survive.
        auto before = namesIn(dir.path());
        // symlink_status looks at the name itself and does not follow it, so a link replaced by a
        // regular file is noticed.
        auto pictureType = fs::symlink_status(dir.file("shot.png")).type();
        auto listingType = fs::symlink_status(dir.file("shot.png.json")).type();
        std::ostringstream errors;
        Pixels pixels;
        EXPECT_FALSE(app::writeScreenshotFiles(dir.file("shot.png"), pixels.picture(), "[]\n", errors));
        // The path is joined directly to the message, so a complaint about shot.png.json cannot
        // pass for one about shot.png.
        EXPECT_NE(errors.str().find(dir.file(each.named) + " could not be written"), std::string::npos)
            << errors.str();
        EXPECT_EQ(namesIn(dir.path()), before);
        EXPECT_EQ(fs::symlink_status(dir.file("shot.png")).type(), pictureType);
        EXPECT_EQ(fs::symlink_status(dir.file("shot.png.json")).type(), listingType);
        // Folders, pipes and the device link are left out here; reading a pipe without a writer
        // would block. In each case one of the two names is still a regular file, so one of these
        // content checks runs.
        if (fs::is_regular_file(dir.file("shot.png"))) {
            EXPECT_TRUE(testing_support::fileContents(dir.file("shot.png")) == "earlier picture") << "shot.png was changed";
        }
        if (fs::is_regular_file(dir.file("shot.png.json"))) {
            EXPECT_TRUE(testing_support::fileContents(dir.file("shot.png.json")) == "earlier listing") << "shot.png.json was changed";
        }
    }
}

// A process id that no process has: a child that has exited and been reaped.
pid_t goneProcess() {
    // The child leaves through _exit so that it runs none of the test program's exit handlers and
    // flushes none of its copied buffers. The wait matters as well: an exited child keeps its
    // process id until it is reaped.
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// For example, shot.png and process 4321 give .shot.png.4321.tmp. This has to match the names the
// writer uses, or the leftovers case below would plant files that the writer does not recognise.
std::string temporaryOf(const std::string& name, pid_t pid) {
    return "." + name + "." + std::to_string(pid) + ".tmp";
}

// Compares the first four bytes of the PNG signature only; the pixels are checked by the test that
// reads a picture back. The hex escape ends before the P, which is no hex digit.
bool holdsAPicture(const std::string& file) { return testing_support::fileContents(file).starts_with("\x89PNG"); }

// A link is written through and stays a link; a link to nothing and a read-only file are refused and
// stay as they were; a replaced file keeps its permissions; what runs killed mid-write left at these
// names goes, while a running process's own temporary file stays.
TEST(ScreenshotFiles, LinksPermissionsAndLeftoversOfKilledRuns) {
    // The written field is the result expected from the writer, and check runs whether the write
    // was expected to succeed or to be refused.
    struct Case {
        const char* what;
        void (*arrange)(const TempDir&);
        bool written;
        void (*check)(const TempDir&);
    };
    const Case cases[] = {
        {"both names link to files in another folder",
         [](const TempDir& dir) {
             fs::create_directory(dir.file("elsewhere"));
             std::ofstream(dir.file("elsewhere/real.png")) << "earlier picture";
             std::ofstream(dir.file("elsewhere/real.json")) << "earlier listing";
             fs::create_symlink(dir.file("elsewhere/real.png"), dir.file("shot.png"));
             // This link is relative while the picture's is absolute. A relative target counts
             // from the link's own folder, not from the process's working directory.
             fs::create_symlink("elsewhere/real.json", dir.file("shot.png.json"));
         },
         true,
         [](const TempDir& dir) {
             EXPECT_TRUE(fs::is_symlink(dir.file("shot.png")));
             EXPECT_TRUE(fs::is_symlink(dir.file("shot.png.json")));
             EXPECT_TRUE(holdsAPicture(dir.file("elsewhere/real.png"))) << "the linked picture was not written";
             EXPECT_EQ(testing_support::fileContents(dir.file("elsewhere/real.json")), "[]\n");
             // No temporary file may stay behind in the folder the links point into either.
             EXPECT_EQ(namesIn(dir.file("elsewhere")), (std::set<std::string>{"real.png", "real.json"}));
         }},
        {"the picture's name links to nothing",
         [](const TempDir& dir) { fs::create_symlink(dir.file("missing.png"), dir.file("shot.png")); }, false,
         [](const TempDir& dir) {
             EXPECT_TRUE(fs::is_symlink(dir.file("shot.png")));
             EXPECT_FALSE(fs::exists(dir.file("missing.png")));
         }},
        {"the picture is read-only",
         [](const TempDir& dir) {
             std::ofstream(dir.file("shot.png")) << "earlier picture";
             // Renaming a new file over this one needs write permission on the folder only, so the
             // file's own mode would not stop a replacement by itself.
             fs::permissions(dir.file("shot.png"), fs::perms::owner_read | fs::perms::group_read);
         },
         false,
         [](const TempDir& dir) {
             EXPECT_EQ(testing_support::fileContents(dir.file("shot.png")), "earlier picture");
             EXPECT_EQ(fs::status(dir.file("shot.png")).permissions(), fs::perms::owner_read | fs::perms::group_read);
         }},
        {"the replaced picture keeps its permissions",
         [](const TempDir& dir) {
             std::ofstream(dir.file("shot.png")) << "earlier picture";
             // Owner-only access differs from what a newly created file commonly gets, so a
             // replacement that did not copy the mode would show.
             fs::permissions(dir.file("shot.png"), fs::perms::owner_read | fs::perms::owner_write);
         },
         true,
         [](const TempDir& dir) {
             EXPECT_EQ(fs::status(dir.file("shot.png")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
         }},
        {"killed runs left temporary files",
         [](const TempDir& dir) {
             pid_t gone = goneProcess();
             std::ofstream(dir.file(temporaryOf("shot.png", gone))) << "half a picture";
             std::ofstream(dir.file(temporaryOf("shot.png.json", gone))) << "half a listing";
             // The parent process is alive for the whole test and is not the one writing, so its
             // file stands for another run still at work.
             std::ofstream(dir.file(temporaryOf("shot.png", ::getppid()))) << "a running process's";
             std::ofstream(dir.file(temporaryOf("other.png", gone))) << "another name's";
         },
         true,
         [](const TempDir& dir) {
             std::set<std::string> names = namesIn(dir.path());
             // The check cannot know the gone process's id, as it shares no variables with
             // arrange. It therefore drops that name by its prefix, and the count of four below
             // proves that the file is still there: picture, listing, the parent's file and this
             // one.
             std::erase_if(names, [](const std::string& name) { return name.starts_with(".other.png."); });
             EXPECT_EQ(names, (std::set<std::string>{"shot.png", "shot.png.json", temporaryOf("shot.png", ::getppid())}));
             EXPECT_EQ(namesIn(dir.path()).size(), 4u) << "another name's leftover is not this run's to remove";
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        TempDir dir;
        each.arrange(dir);
        std::ostringstream errors;
        Pixels pixels;
        EXPECT_EQ(app::writeScreenshotFiles(dir.file("shot.png"), pixels.picture(), "[]\n", errors), each.written)
            << errors.str();
        if (!each.written) {
            EXPECT_NE(errors.str().find(dir.file("shot.png") + " could not be written"), std::string::npos)
                << errors.str();
        }
        each.check(dir);
    }
}

TEST(ScreenshotFiles, AFolderThatIsNotThereIsAFailureNamingTheFile) {
    TempDir dir;
    std::ostringstream errors;
    Pixels pixels;
    EXPECT_FALSE(app::writeScreenshotFiles(dir.file("gone/shot.png"), pixels.picture(), "[]\n", errors));
    EXPECT_NE(errors.str().find("gone/shot.png could not be written"), std::string::npos) << errors.str();
}

// A file-size limit cuts the PNG short: the game exits 1 naming it, and the earlier files stay.
TEST(ScreenshotFiles, APlayWhosePictureIsCutByAFileSizeLimitFailsAndKeepsTheEarlierPicture) {
    TempDir dir;
    std::ofstream(dir.file("shot.png")) << "earlier picture";
    std::ofstream(dir.file("shot.png.json")) << "earlier listing";
    // The limit is 16384 bytes for any file the game writes, so the test relies on the PNG being
    // larger. Exceeding it also raises SIGXFSZ, which ends a process by default, so exiting with 1
    // requires the game to outlive that signal and handle the failed write.
    auto result = runProcess({"/usr/bin/prlimit", "--fsize=16384", ARENA_BINARY, "play", "--profile", ":memory:",
                              "--screenshot", dir.file("shot.png"), "--frames", "2"});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.err.find(dir.file("shot.png") + " could not be written"), std::string::npos) << result.err;
    EXPECT_TRUE(testing_support::fileContents(dir.file("shot.png")) == "earlier picture") << "shot.png was changed";
    EXPECT_TRUE(testing_support::fileContents(dir.file("shot.png.json")) == "earlier listing") << "shot.png.json was changed";
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"shot.png", "shot.png.json"}));
}

// The picture goes from the framebuffer into its file a band of rows at a time: a large screenshot
// costs the framebuffer's own memory (its colour and depth, two frames' worth) and little more, not
// the copies of the whole picture that reading it back whole and encoding it in memory would make.
TEST(ScreenshotFiles, ALargeScreenshotHoldsNoFullCopyOfItsPictureBesidesTheFramebuffer) {
#if defined(__SANITIZE_ADDRESS__)
    // The skip returns from the test at once, so the measurement below is compiled but does not
    // run.
    GTEST_SKIP() << "the sanitizer's allocator and shadow memory make a peak resident set say nothing of the game's";
#endif
    // Each size runs in a game process of its own, so the large run's peak is not mixed with the
    // small one's.
    auto peakAt = [](const std::string& size) {
        TempDir dir;
        auto result = runArena({"play", "--profile", ":memory:", "--size", size, "--frames", "1", "--screenshot",
                                dir.file("shot.png")});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result.peakKilobytes;
    };
    // Four bytes a pixel make 16384 KB for one 2048x2048 frame.
    constexpr long frameKilobytes = 2048L * 2048 * 4 / 1024;
    // Subtracting the small run removes the memory that does not depend on picture size, such as
    // the program itself.
    long grown = peakAt("2048x2048") - peakAt("256x256");
    // The limit is 49152 KB. Two frames' worth of framebuffer grows by 2 * (16384 - 256) = 32256
    // KB between the sizes, which leaves 16896 KB for everything else.
    EXPECT_LT(grown, frameKilobytes * 3) << "peak grew by " << grown << " KB, a frame is " << frameKilobytes << " KB";
}

} // namespace

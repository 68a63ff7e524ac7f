// A screenshot's PNG and FILE.json are written whole or not at all, and a failure says which file.
#include "app/window/ScreenshotFiles.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

using testing_support::runArena;
using testing_support::runProcess;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (auto& each : fs::directory_iterator(dir)) names.insert(each.path().filename().string());
    return names;
}

struct Pixels {
    int width = 4, height = 3;
    std::vector<unsigned char> rgba = std::vector<unsigned char>(std::size_t(4 * 4 * 3), 0);
    Pixels() {
        for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<unsigned char>(i * 7);
    }
    app::ScreenshotPicture picture() const { return {width, height, rgba.data(), 4 * width}; }
};

TEST(ScreenshotFiles, WritesAPngThatReadsBackAndItsListingAndLeavesNoTemporaryFile) {
    TempDir dir;
    Pixels pixels;
    std::ostringstream errors;
    ASSERT_TRUE(app::writeScreenshotFiles(dir.file("shot.png"), pixels.picture(), "[1]\n", errors)) << errors.str();
    int width = 0, height = 0, channels = 0;
    unsigned char* read = stbi_load(dir.file("shot.png").c_str(), &width, &height, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 3);
    EXPECT_EQ(std::vector<unsigned char>(read, read + pixels.rgba.size()), pixels.rgba);
    stbi_image_free(read);
    EXPECT_EQ(contents(dir.file("shot.png.json")), "[1]\n");
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"shot.png", "shot.png.json"}));
}

// Each case leaves a good earlier picture in place and a message that names the file that failed.
TEST(ScreenshotFiles, AFailedWriteLeavesTheEarlierPictureAndNothingPartial) {
    struct Case {
        const char* what;
        void (*arrange)(const TempDir&);
        const char* named;
    };
    const Case cases[] = {
        {"the listing's name is taken by a folder",
         [](const TempDir& dir) {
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
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        TempDir dir;
        std::ofstream(dir.file("shot.png")) << "earlier picture";
        std::ofstream(dir.file("shot.png.json")) << "earlier listing";
        each.arrange(dir);
        auto before = namesIn(dir.path());
        std::ostringstream errors;
        Pixels pixels;
        EXPECT_FALSE(app::writeScreenshotFiles(dir.file("shot.png"), pixels.picture(), "[]\n", errors));
        EXPECT_NE(errors.str().find(dir.file(each.named) + " could not be written"), std::string::npos)
            << errors.str();
        EXPECT_EQ(namesIn(dir.path()), before);
        if (fs::is_regular_file(dir.file("shot.png"))) {
            EXPECT_TRUE(contents(dir.file("shot.png")) == "earlier picture") << "shot.png was changed";
        }
        if (fs::is_regular_file(dir.file("shot.png.json"))) {
            EXPECT_TRUE(contents(dir.file("shot.png.json")) == "earlier listing") << "shot.png.json was changed";
        }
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
    auto result = runProcess({"/usr/bin/prlimit", "--fsize=16384", ARENA_BINARY, "play", "--profile", ":memory:",
                              "--screenshot", dir.file("shot.png"), "--frames", "2"});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.err.find(dir.file("shot.png") + " could not be written"), std::string::npos) << result.err;
    EXPECT_TRUE(contents(dir.file("shot.png")) == "earlier picture") << "shot.png was changed";
    EXPECT_TRUE(contents(dir.file("shot.png.json")) == "earlier listing") << "shot.png.json was changed";
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"shot.png", "shot.png.json"}));
}

} // namespace

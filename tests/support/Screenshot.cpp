/*
 * Runs the game to take a screenshot, then loads the picture together with the JSON list of what
 * was drawn, so tests can find an item's rectangle and count pixels inside it. The counting
 * methods take rectangles as left, top, right, bottom, with the right and bottom edges excluded,
 * and stop at the picture's edge.
 */
#include "support/Screenshot.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace testing_support {

int Picture::brightPixelsIn(const nlohmann::json& rect) const {
    int bright = 0;
    for (int y = int(rect[1]); y < int(rect[3]) && y < height; ++y)
        for (int x = int(rect[0]); x < int(rect[2]) && x < width; ++x) {
            const unsigned char* p = at(x, y);
            // The strongest channel decides, so a pure red of 150 counts as bright while a grey of
            // 140 does not.
            if (std::max({p[0], p[1], p[2]}) > 140) ++bright;
        }
    return bright;
}

// Counts pixels whose given channel, 0 to 2, beats both others by more than the margin. For
// channel 0 and margin 20, (100, 79, 60) counts and (100, 80, 60) does not.
int Picture::pixelsLeaningTo(const nlohmann::json& rect, int channel, int margin) const {
    int count = 0;
    for (int y = std::max(int(rect[1]), 0); y < int(rect[3]) && y < height; ++y)
        for (int x = std::max(int(rect[0]), 0); x < int(rect[2]) && x < width; ++x) {
            const unsigned char* p = at(x, y);
            if (p[channel] > p[(channel + 1) % 3] + margin && p[channel] > p[(channel + 2) % 3] + margin) ++count;
        }
    return count;
}

// Compares the area both pictures cover, each addressed with its own width. The three channel
// differences are summed, so 10 in each makes 30 and is not counted, while 31 is.
int Picture::pixelsDifferingFrom(const Picture& other, const nlohmann::json& rect) const {
    int count = 0;
    for (int y = std::max(int(rect[1]), 0); y < int(rect[3]) && y < height && y < other.height; ++y)
        for (int x = std::max(int(rect[0]), 0); x < int(rect[2]) && x < width && x < other.width; ++x) {
            const unsigned char *p = at(x, y), *q = other.pixels.get() + 4 * (y * other.width + x);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30) ++count;
        }
    return count;
}

// Returns a copy of the first entry matching both kind and path, in the list's order.
std::optional<nlohmann::json> Picture::item(const std::string& kind, const std::string& path) const {
    for (const auto& each : drawn)
        if (each["kind"] == kind && each["path"] == path) return each;
    return std::nullopt;
}

const std::string enterFreeRoom = "{\"op\":\"frames\",\"n\":60}\n"
                                  "{\"op\":\"click\",\"path\":\"Canvas/RoomMenu/OpenRooms\"}\n"
                                  "{\"op\":\"click\",\"path\":\"Canvas/RoomMenu/RoomsPanel/Room0\"}\n";

Picture screenshotOf(const TempDir& dir, const std::string& commands, int frames, const std::string& png,
                     const std::vector<std::string>& more) {
    std::string commandFile = dir.file("commands.jsonl");
    // The temporary stream is destroyed at the end of this statement, so the commands are on disk
    // before the game starts.
    std::ofstream(commandFile) << commands;
    std::vector<std::string> args{"play",     "--profile", dir.file("F"),          "--screenshot",
                                  png,        "--frames",  std::to_string(frames), "--commands",
                                  commandFile};
    args.insert(args.end(), more.begin(), more.end());
    auto result = runArena(args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    Picture picture;
    int channels = 0;
    // Asking for 4 channels gives four bytes a pixel whatever the file holds, which the pixel
    // arithmetic relies on.
    picture.pixels = {stbi_load(png.c_str(), &picture.width, &picture.height, &channels, 4), stbi_image_free};
    EXPECT_TRUE(picture.pixels) << "no picture at " << png;
    std::ifstream list(png + ".json");
    nlohmann::json file = nlohmann::json::parse(list, nullptr, false);
    // The list must state the same size as the picture, or its rectangles would not match the
    // pixels.
    EXPECT_EQ(file["screen"], nlohmann::json::array({picture.width, picture.height})) << file.dump();
    picture.drawn = file["items"];
    EXPECT_TRUE(picture.drawn.is_array());
    return picture;
}

} // namespace testing_support

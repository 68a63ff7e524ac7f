// The window's picture taken off screen by `arena play --screenshot`, read back with its companion
// list of what was drawn where, and questions a test asks of its pixels.
#pragma once

#include "support/ChildProcess.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, nullptr};
    nlohmann::json drawn; // the companion file's items

    const unsigned char* at(int x, int y) const { return pixels.get() + 4 * (y * width + x); }
    // Pixels in the rectangle that stand out from the dark background: drawn text, a bar, a figure.
    int brightPixelsIn(const nlohmann::json& rect) const;
    // Pixels in the rectangle whose colour leans to one channel (0 red, 1 green, 2 blue) by a margin.
    int pixelsLeaningTo(const nlohmann::json& rect, int channel, int margin = 50) const;
    // Pixels of the rectangle that differ from the other picture's.
    int pixelsDifferingFrom(const Picture& other, const nlohmann::json& rect) const;
    std::optional<nlohmann::json> item(const std::string& kind, const std::string& path) const;
};

// The menu's first minute, then the free room paid through its buttons: commands for `--commands`.
extern const std::string enterFreeRoom;

// Runs `arena play` on a profile in `dir` with the commands, `frames` frames and the further
// arguments, writing the picture to `png`; reads the picture and its list back.
Picture screenshotOf(const TempDir& dir, const std::string& commands, int frames, const std::string& png,
                     const std::vector<std::string>& more = {});

} // namespace testing_support

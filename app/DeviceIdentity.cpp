#include "app/DeviceIdentity.h"

#include <cstdio>
#include <fstream>
#include <random>

namespace app {

namespace {

std::string freshIdentifier() {
    std::random_device entropy;
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string identifier;
    for (int i = 0; i < 32; ++i) identifier += "0123456789abcdef"[nibble(entropy)];
    return identifier;
}

bool looksLikeIdentifier(const std::string& text) {
    if (text.size() != 32) return false;
    for (char each : text)
        if (!std::isxdigit(static_cast<unsigned char>(each))) return false;
    return true;
}

} // namespace

std::string installationIdentifier(const std::filesystem::path& profile) {
    if (profile == ":memory:") return freshIdentifier();
    std::filesystem::path file = profile.parent_path() / "device-id";
    std::string stored;
    if (std::ifstream in(file); in >> stored && looksLikeIdentifier(stored)) return stored;
    std::string made = freshIdentifier();
    std::filesystem::path partial = file;
    partial += ".partial";
    if (std::ofstream out(partial); out << made << '\n') {
        out.close();
        std::error_code ignored;
        std::filesystem::rename(partial, file, ignored); // whole or not at all
    }
    return made;
}

} // namespace app

// Fuzz target: the bytes are one content file's text (the first byte picks items.toml, rooms.toml or
// strings.toml; the other two stay the built-in ones), checked as the game checks a designer's
// folder. The content is taken or refused with ContentError, never a crash or another exception,
// and no refusal carries a raw control character that could act on a terminal or forge a line.
#include "scenes/GameScenes.h"
#include "scenes/content/GameContent.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "content fuzz: %s\n", what.c_str());
    __builtin_trap();
}

void checkPrintable(const std::string& problem) {
    for (unsigned char c : problem)
        if (c < 0x20 || c == 0x7f) fail("a raw control character in \"" + problem + "\"");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const scenes::ContentFiles builtIn = scenes::builtInContentFiles();
    scenes::ContentFiles files = builtIn;
    scenes::ContentFile* edited[] = {&files.items, &files.rooms, &files.strings};
    edited[data[0] % 3]->text.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        scenes::parseContent(files, scenes::playSceneIndexes);
    } catch (const scenes::ContentError& refused) {
        if (refused.problems().empty()) fail("refused without a problem");
        for (const auto& problem : refused.problems()) checkPrintable(problem);
    } catch (const std::exception& other) {
        fail(std::string("not a content problem: ") + other.what());
    }
    return 0;
}

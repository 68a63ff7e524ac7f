// Every `sh` example in docs/ runs as written: the examples of a page one after another, as a reader
// follows it, in a fresh directory where build/arena is the built game and the home directory is
// empty; each command must succeed and print, in order, the texts its "# -> TEXT" comments give.
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

using testing_support::runProcess;
using testing_support::TempDir;

namespace {

struct Command {
    int line = 0; // in the document, where the command starts
    std::string text;
    std::vector<std::string> expected;
};

struct Page {
    std::string name; // "docs/file.md"
    std::vector<Command> commands;
};

constexpr std::string_view expectMark = "# -> ";

std::string trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t"), last = text.find_last_not_of(" \t");
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first, last - first + 1));
}

// Where a command stands at the end of a line: inside a quote, or continued by a backslash.
struct Reading {
    char quote = 0;
    bool continues = false;
};

// Scans one line of a command; answers where a "# -> " comment outside quotes starts, if any.
std::optional<std::size_t> scan(const std::string& line, Reading& reading) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (reading.quote == '\'') {
            if (c == '\'') reading.quote = 0;
        } else if (c == '\\') {
            ++i;
        } else if (reading.quote == '"') {
            if (c == '"') reading.quote = 0;
        } else if (c == '\'' || c == '"') {
            reading.quote = c;
        } else if (c == '#' && (i == 0 || line[i - 1] == ' ') && line.compare(i, expectMark.size(), expectMark) == 0) {
            return i;
        } else if (c == '#' && (i == 0 || line[i - 1] == ' ')) {
            break; // a plain comment ends the line
        }
    }
    std::string bare = trimmed(line);
    reading.continues = reading.quote != 0 || (!bare.empty() && bare.back() == '\\');
    return std::nullopt;
}

// One line of a block: a continuation of the command being read, an expectation of the last
// command, or the start of a new one. A trailing "# -> TEXT" is the expectation of its command.
void readBlockLine(std::string line, int number, std::vector<Command>& commands, Reading& reading) {
    std::string bare = trimmed(line);
    if (!reading.continues && bare.rfind(expectMark, 0) == 0) {
        if (!commands.empty()) commands.back().expected.push_back(bare.substr(expectMark.size()));
        return;
    }
    if (!reading.continues && (bare.empty() || bare[0] == '#')) return;
    if (!reading.continues) commands.push_back({number, {}, {}});
    std::optional<std::size_t> mark = scan(line, reading);
    if (mark) {
        commands.back().expected.push_back(trimmed(line.substr(*mark + expectMark.size())));
        line = line.substr(0, *mark);
        std::string kept = trimmed(line);
        reading.continues = reading.quote != 0 || (!kept.empty() && kept.back() == '\\');
    }
    commands.back().text += line + "\n";
}

Page examplesIn(const std::filesystem::path& document) {
    Page page{"docs/" + document.filename().string(), {}};
    std::ifstream in(document);
    std::string line;
    bool inBlock = false;
    Reading reading;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!inBlock && trimmed(line) == "```sh") inBlock = true;
        else if (inBlock && trimmed(line) == "```") inBlock = false, reading = {};
        else if (inBlock) readBlockLine(line, number, page.commands, reading);
    }
    return page;
}

// A script that runs the commands one after another, each one's output into its own file.
std::string scriptFor(const Page& page, const TempDir& dir) {
    std::ostringstream script;
    script << "set -o pipefail\ncd '" << dir.path() << "'\nexport HOME='" << dir.path() << "/home'\n"
           << "unset XDG_DATA_HOME\n";
    for (std::size_t i = 0; i < page.commands.size(); ++i)
        script << "if ! {\n"
               << page.commands[i].text << "} > .out-" << i << "; then echo 'the command at line "
               << page.commands[i].line << " failed' >&2; exit 1; fi\n";
    return script.str();
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DocExamples, EveryShellExampleInTheDocsRunsAsWrittenAndPrintsWhatItsCommentsSay) {
    std::size_t commands = 0;
    for (auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ARENA_SOURCE_DIR) / "docs")) {
        if (entry.path().extension() != ".md") continue;
        Page page = examplesIn(entry.path());
        if (page.commands.empty()) continue;
        SCOPED_TRACE(page.name);
        commands += page.commands.size();
        TempDir dir;
        std::filesystem::create_directories(dir.file("home"));
        std::filesystem::create_directory(dir.file("build"));
        std::filesystem::create_symlink(ARENA_BINARY, dir.file("build/arena"));
        std::ofstream(dir.file("examples.sh")) << scriptFor(page, dir);
        auto result = runProcess({"/bin/bash", dir.file("examples.sh")});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        for (std::size_t i = 0; i < page.commands.size(); ++i) {
            std::string out = fileText(dir.file(".out-" + std::to_string(i)));
            std::size_t at = 0;
            for (const std::string& expected : page.commands[i].expected) {
                std::size_t found = out.find(expected, at);
                EXPECT_NE(found, std::string::npos)
                    << "line " << page.commands[i].line << " should print, in order, " << expected << "\n"
                    << out;
                if (found != std::string::npos) at = found + expected.size();
            }
        }
    }
    EXPECT_GE(commands, 8u) << "the docs' examples were not found";
}

} // namespace

// The browser's entry: the page (web/index.html) loads the profile's folder from IndexedDB, takes
// the profile's Web Lock and then calls main with the profile's name. The game runs one frame per
// animation frame on the wall clock; window.arena.drive(line) reaches the same driver as
// `arena drive`, between frames.
#include "app/Driver.h"
#include "app/GameSession.h"
#include "app/window/GameWindow.h"
#include "app/window/WallClock.h"
#include "platform/settings/SettingsFileBusy.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <iostream>
#include <memory>
#include <string>

// The page shows what kept the game from starting.
EM_JS(void, showFailure, (const char* text), { Module.arenaFailed(UTF8ToString(text)); });

namespace {

// The profiles live in this folder, which the page keeps in IndexedDB.
constexpr const char* profileFolder = "/profiles";

struct WebGame {
    app::GameSession session;
    app::GameWindow window;
    app::Driver driver;
    std::uint64_t savedWrites = 0; // the settings' write count last handed to IndexedDB
    bool drawn = false;

    WebGame(const app::SessionOptions& options, const app::WindowOptions& windowOptions)
        : session(options, std::cerr), window(session.engine(), windowOptions), driver(session) {
        session.engine().setClock(std::make_unique<app::WallClock>());
    }
};

WebGame* game = nullptr;

// Once a frame's writes are committed to the file, the page copies the folder to IndexedDB.
void syncCommittedWrites(WebGame& web) {
    engine::SettingsStore& settings = web.session.engine().settings();
    if (settings.writeCount() == web.savedWrites || settings.hasPendingWrites()) return;
    web.savedWrites = settings.writeCount();
    EM_ASM(Module.arenaSyncProfile());
}

void frame() {
    if (!game) return;
    game->window.frame();
    syncCommittedWrites(*game);
    if (!game->drawn) {
        game->drawn = true;
        EM_ASM(Module.arenaFirstFrame());
    }
}

void fail(const std::string& message) {
    std::cerr << "arena: " << message << '\n';
    showFailure(message.c_str());
}

} // namespace

extern "C" {

// One driver line in, its answer line out (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* arena_drive(const char* line) {
    static std::string answer;
    if (!game) return R"({"ok":false,"error":"the game has not started"})";
    answer = game->driver.answerLine(line);
    syncCommittedWrites(*game);
    return answer.c_str();
}

// The message the desktop's file lock gives, for a profile another tab holds.
EMSCRIPTEN_KEEPALIVE const char* arena_profile_busy_message(const char* name) {
    static std::string message;
    message = engine::SettingsFileBusy::of(std::string(profileFolder) + "/" + name + ".sqlite").what();
    return message.c_str();
}
}

// argv[1]: the profile's name, checked by the page; argv[2], argv[3]: the canvas's pixels.
int main(int argc, char** argv) {
    if (argc < 4) {
        fail("the page gave no profile name and canvas size");
        return 1;
    }
    app::SessionOptions options;
    options.profile = std::string(profileFolder) + "/" + argv[1] + ".sqlite";
    options.screen = options.screen.resizedTo(std::atoi(argv[2]), std::atoi(argv[3]));
    app::WindowOptions window;
    window.width = options.screen.width;
    window.height = options.screen.height;
    try {
        game = new WebGame(options, window); // lives as long as the page
    } catch (const std::exception& failure) {
        fail(failure.what());
        return 1;
    }
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}

// The browser's entry: the page (web/index.html) takes the profile for its tab, loads the
// profile's folder from IndexedDB and then calls main with the profile's name. The game runs one
// frame per animation frame on the wall clock; window.arena.drive(line) reaches the same driver as
// `arena drive`, between frames.
#include "app/Driver.h"
#include "app/GameSession.h"
#include "app/LineChannel.h"
#include "app/window/GameWindow.h"
#include "app/window/WallClock.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Vibration.h"
#include "platform/settings/SettingsFileBusy.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <iostream>
#include <memory>
#include <string>

// The page shows what kept the game from starting.
EM_JS(void, showFailure, (const char* text), { Module.arenaFailed(UTF8ToString(text)); });

// The page's attention, watched from the start: a page hidden or blurred is away (and stays away
// for the next frame's look even when it came back before a frame ran, as a hidden page runs
// none), and a phone held upright (the page's notice to turn it shows then) is upright.
EM_JS(void, watchAttention, (), {
    const away = { blurred: false, missed: false, upright: matchMedia("(orientation: portrait) and (pointer: coarse)") };
    const leave = () => { away.missed = true; };
    addEventListener("blur", () => { away.blurred = true; leave(); });
    addEventListener("focus", () => { away.blurred = false; });
    document.addEventListener("visibilitychange", () => { if (document.hidden) leave(); });
    Module.arenaAway = away;
});
// Bit 0: shown and focused; bit 1: held upright.
EM_JS(int, pageAttention, (), {
    const away = Module.arenaAway;
    const focused = !document.hidden && !away.blurred && !away.missed;
    away.missed = false;
    return (focused ? 1 : 0) | (away.upright.matches ? 2 : 0);
});

// Whether the page has keys to press: a screen touched by fingers alone (no mouse or trackpad, as
// on a phone or a tablet) has none; a browser with a fine pointer is taken to have a keyboard too.
EM_JS(int, pageHasKeyboard, (), {
    return navigator.maxTouchPoints > 0 && !matchMedia("(any-pointer: fine)").matches ? 0 : 1;
});

// A phone's vibration motor: navigator.vibrate where the browser has it, on a screen touched by a
// finger (a desktop browser may answer the call but has nothing to vibrate). 1 when it vibrates.
EM_JS(int, vibratePhone, (int milliseconds), {
    if (!navigator.vibrate || !matchMedia("(pointer: coarse)").matches) return 0;
    return navigator.vibrate(milliseconds) ? 1 : 0;
});

namespace {

// The profiles live in this folder, which the page keeps in IndexedDB.
constexpr const char* profileFolder = "/profiles";
// The most frames in a row that leave their picture to the next while a copy is stored.
constexpr int maxHeldPictures = 3;

struct WebGame {
    app::GameSession session;
    app::GameWindow window;
    app::Driver driver;
    std::uint64_t savedWrites = 0; // the settings' write count last handed to IndexedDB
    bool drawn = false;    // the first picture is drawn
    int heldPictures = maxHeldPictures; // pictures left to the next frame since the last copy started

    WebGame(const app::SessionOptions& options, const app::WindowOptions& windowOptions)
        : session(options, std::cerr), window(session.engine(), windowOptions), driver(session) {
        session.engine().setClock(std::make_unique<app::WallClock>());
        session.engine().device().keyboard = pageHasKeyboard() != 0;
        engine::vibration(session.engine()).setMotor([](int milliseconds) { return vibratePhone(milliseconds) != 0; });
        emscripten_set_visibilitychange_callback(this, false, &WebGame::visibilityChanged);
        EmscriptenVisibilityChangeEvent now{};
        if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS) muteWhileHidden(now);
    }

    // Nothing is heard from a page that is not shown (another tab, the phone's screen off).
    void muteWhileHidden(const EmscriptenVisibilityChangeEvent& event) {
        engine::audioSystem(session.engine()).setMuted(event.hidden != 0);
    }
    static EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
        static_cast<WebGame*>(self)->muteWhileHidden(*event);
        return EM_FALSE;
    }
};

WebGame* game = nullptr;

// Once a frame's writes are committed to the file, the page copies the folder to IndexedDB, at
// once; true when a copy was started.
bool syncCommittedWrites(WebGame& web) {
    engine::SettingsStore& settings = web.session.engine().settings();
    if (settings.writeCount() == web.savedWrites || settings.hasPendingWrites()) return false;
    web.savedWrites = settings.writeCount();
    EM_ASM(Module.arenaSyncProfile());
    return true;
}

// A frame that starts a copy to IndexedDB leaves its picture to the next, and so do the frames
// after it while the copy is under way, a few at most: the page then waits for the next animation
// frame with nothing to do, and IndexedDB's answer that the copy is stored comes in that wait
// rather than after a whole picture is drawn. A slow copy keeps no more pictures than that
// (maxHeldPictures).
void frame() {
    if (!game) return;
    const int attention = pageAttention();
    game->window.attend((attention & 1) != 0, (attention & 2) != 0);
    bool drawn = true;
    game->window.frame(true, [&drawn] {
        if (syncCommittedWrites(*game)) game->heldPictures = 0;
        else if (!EM_ASM_INT(return Module.arenaCopying() ? 1 : 0)) game->heldPictures = maxHeldPictures;
        drawn = game->heldPictures >= maxHeldPictures;
        if (!drawn) ++game->heldPictures;
        return drawn;
    });
    if (drawn && !game->drawn) {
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

// The longest driver line, in UTF-8 bytes, as `arena drive` takes it.
EMSCRIPTEN_KEEPALIVE std::size_t arena_max_line_bytes() { return app::LineChannel::defaultMaxLineBytes; }

// One driver line of `length` bytes in, its answer line out (valid until the next call). The page
// copies no line longer than arena_max_line_bytes(): it passes no text, and the line is refused.
EMSCRIPTEN_KEEPALIVE const char* arena_drive(const char* line, std::size_t length) {
    static std::string answer;
    if (!line || length > app::LineChannel::defaultMaxLineBytes)
        answer = app::tooLongLineAnswer(app::LineChannel::defaultMaxLineBytes);
    else if (!game)
        answer = R"({"ok":false,"error":"the game has not started"})";
    else {
        answer = game->driver.answerLine(std::string_view(line, length));
        syncCommittedWrites(*game);
    }
    return answer.c_str();
}

// The share of the screen's resolution the world is drawn at, as the frame times chose it so far.
EMSCRIPTEN_KEEPALIVE float arena_render_scale() { return game ? game->window.renderScale() : 1.0f; }

// What a tab waiting for a profile another tab holds tells the player: the name as they gave it.
EMSCRIPTEN_KEEPALIVE const char* arena_profile_busy_message(const char* name) {
    static std::string message;
    message = engine::SettingsFileBusy::waitingFor(name).what();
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
    watchAttention();
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}

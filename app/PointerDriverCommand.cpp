/*
 * Plays a finger on the screen through the engine's event system, as press, moves and release
 * within one call and with no frame stepped between. Both commands check their fields and then
 * that a scene is loaded before they press, so a refused command leaves no finger down. The answer
 * names what the press hit or what blocked it, as object paths or null, and whether the release
 * made a click.
 */
#include "app/PointerDriverCommand.h"

#include "app/CommandFields.h"
#include "app/Driver.h"
#include "app/ObjectPath.h"
#include "platform/core/PrintableText.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollView.h"

#include <string>

namespace app {

namespace {

using nlohmann::json;

// Each step is one move event inside a single command, so this bounds the work of one drag.
constexpr long mostDragSteps = 10'000;

json pathOrNull(const engine::GameObject* object) { return object ? json(objectPath(*object)) : json(nullptr); }

// A point of the screen, named by its two fields ("x","y" or "x0","y0" ...).
glm::vec2 screenPoint(Driver& driver, const json& command, const char* xName, const char* yName) {
    const double x = numberField(command, xName);
    const double y = numberField(command, yName);
    const engine::Screen& screen = driver.engine().screen();
    // The far edges are excluded: on a 1280x720 screen x may be 0 or 1279.5 but not 1280.
    if (x < 0 || y < 0 || x >= screen.width || y >= screen.height)
        throw CommandError("the point (" + engine::printableNumber(x) + ", " + engine::printableNumber(y) + ") is off the " +
                           std::to_string(screen.width) + "x" + std::to_string(screen.height) + " screen");
    return {float(x), float(y)};
}

void needScene(Driver& driver) {
    if (!driver.engine().started()) throw CommandError("no scene is loaded yet: advance a frame first");
}

} // namespace

json runTapCommand(Driver& driver, const json& command) {
    const glm::vec2 point = screenPoint(driver, command, "x", "y");
    needScene(driver);
    engine::EventSystem& events = engine::eventSystem(driver.engine());
    const engine::EventSystem::Hit hit = events.press(point);
    // The path is made before the release, since a click may rename, move or remove the object.
    const json target = pathOrNull(hit.target);
    engine::GameObject* clicked = events.release(point);
    return {{"target", target}, {"blocked", pathOrNull(hit.blocker)}, {"clicked", clicked != nullptr}};
}

json runDragCommand(Driver& driver, const json& command) {
    const glm::vec2 from = screenPoint(driver, command, "x0", "y0");
    const glm::vec2 to = screenPoint(driver, command, "x1", "y1");
    const long steps = command.contains("steps") ? wholeNumberField(command, "steps", 1, mostDragSteps) : 10;
    needScene(driver);
    engine::EventSystem& events = engine::eventSystem(driver.engine());
    const engine::EventSystem::Hit hit = events.press(from);
    // Counting from 1 leaves out the pressed point and ends exactly on the target: from x 100 to
    // 200 in 4 steps the moves go to 125, 150, 175 and 200.
    for (long step = 1; step <= steps; ++step) events.move(from + (to - from) * (float(step) / float(steps)));
    // Asked before the release, which ends the drag.
    engine::ScrollView* scroll = events.dragging() ? events.scrolling() : nullptr;
    engine::GameObject* clicked = events.release(to);
    json answer = {{"target", pathOrNull(hit.target)},
                   {"blocked", pathOrNull(hit.blocker)},
                   {"clicked", clicked != nullptr},
                   {"scrolled", scroll ? pathOrNull(&scroll->gameObject()) : json(nullptr)}};
    // Read after the release, so it is the offset at which the finger left the view; without a
    // scrolled view the key is missing.
    if (scroll) answer["offset"] = json::array({scroll->offset.x, scroll->offset.y});
    return answer;
}

} // namespace app

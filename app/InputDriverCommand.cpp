/*
 * Turns one JSON command into calls on the engine's input state and answers with what that state
 * then holds. The "op" text picks a handler, which checks the fields it needs through small shared
 * readers, calls the input's setters and builds its answer from the input's getters. A field that
 * breaks a rule ends the command by an exception carrying the message, so handlers need no error
 * returns. Nothing is kept here between commands; whatever persists lives in the input object
 * passed in.
 */
#include "app/InputDriverCommand.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace app {

namespace {

using nlohmann::json;

// Being [[noreturn]] lets the checks below dereference an iterator right after a refused end(),
// and lets a function that returns a value end on a refusal.
[[noreturn]] void refuse(const std::string& why) { throw std::runtime_error(why); }

// Pixels and pointer movements far beyond any screen; within it, sums and squares of them stay finite
// as floats, so no infinity or NaN reaches a camera or a transform.
constexpr double largestInput = 1e6;

float finiteNumber(const json& object, const char* name, float otherwise) {
    auto it = object.find(name);
    if (it == object.end()) return otherwise;
    // The range is tested as a double, before narrowing: 1e300 would not fit a float. The negated
    // <= also refuses a NaN, which a plain > would let through.
    if (!it->is_number() || !(std::fabs(it->get<double>()) <= largestInput))
        refuse(std::string("\"") + name + "\" must be a number from -1000000 to 1000000");
    return it->get<float>();
}

engine::TouchPhase phaseOf(const json& touch) {
    auto it = touch.find("phase");
    if (it == touch.end()) return engine::TouchPhase::Moved;
    if (!it->is_string()) refuse("\"phase\" must be a text");
    std::string phase = it->get<std::string>();
    if (phase == "began") return engine::TouchPhase::Began;
    if (phase == "moved") return engine::TouchPhase::Moved;
    if (phase == "stationary") return engine::TouchPhase::Stationary;
    if (phase == "ended") return engine::TouchPhase::Ended;
    if (phase == "canceled") return engine::TouchPhase::Canceled;
    refuse("\"phase\" must be \"began\", \"moved\", \"stationary\", \"ended\" or \"canceled\"");
}

// A finger's id: a whole number from 0 to 1000; its place in the list when left out.
int fingerOf(const json& touch, std::size_t place) {
    // The default can collide with an id given earlier: if the first touch has "finger" 1 and the
    // second has none, the second gets place 1 and the list is refused as a duplicate.
    auto it = touch.find("finger");
    if (it == touch.end()) return int(place);
    if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 1000)
        refuse("\"finger\" must be a whole number from 0 to 1000");
    return it->get<int>();
}

json touches(engine::Input& input, const json& command) {
    auto list = command.find("touches");
    if (list == command.end() || !list->is_array()) refuse("\"touches\" must be a list (empty to lift every finger)");
    if (list->size() > 10) refuse("at most 10 touches");
    std::vector<engine::Touch> made;
    for (const json& each : *list) {
        if (!each.is_object())
            refuse("a touch is an object with \"x\", \"y\" and optionally \"finger\", \"dx\", \"dy\", \"phase\"");
        engine::Touch touch;
        touch.fingerId = fingerOf(each, made.size());
        if (std::any_of(made.begin(), made.end(), [&](const engine::Touch& t) { return t.fingerId == touch.fingerId; }))
            refuse("two touches of finger " + std::to_string(touch.fingerId) + ": each finger is listed once");
        touch.position = {finiteNumber(each, "x", 0.0f), finiteNumber(each, "y", 0.0f)};
        touch.deltaPosition = {finiteNumber(each, "dx", 0.0f), finiteNumber(each, "dy", 0.0f)};
        touch.phase = phaseOf(each);
        made.push_back(touch);
    }
    // Reached only once the whole list has passed, so a bad touch anywhere in it leaves the
    // input's touches as they were.
    input.setTouches(made);
    return {{"touchCount", input.touchCount()}};
}

std::string textField(const json& command, const char* name) {
    auto it = command.find(name);
    if (it == command.end() || !it->is_string() || it->get<std::string>().empty())
        refuse(std::string("\"") + name + "\" must be a text");
    return it->get<std::string>();
}

json key(engine::Input& input, const json& command) {
    std::string name = textField(command, "key");
    auto held = command.find("held");
    // Unlike the flags of a move, "held" has no default: leaving it out is refused rather than
    // read as a release.
    if (held == command.end() || !held->is_boolean()) refuse("\"held\" must be true or false");
    input.setKey(name, held->get<bool>());
    return {{"key", name}, {"held", input.getKey(name)}};
}

json axis(engine::Input& input, const json& command) {
    std::string name = textField(command, "axis");
    // Checked here because finiteNumber would quietly turn a missing value into 0.
    if (!command.contains("value")) refuse("missing \"value\"");
    input.setAxis(name, finiteNumber(command, "value", 0.0f));
    return {{"axis", name}, {"value", input.getAxis(name)}};
}

bool flag(const json& command, const char* name) {
    auto it = command.find(name);
    if (it == command.end()) return false;
    if (!it->is_boolean()) refuse(std::string("\"") + name + "\" must be true or false");
    return it->get<bool>();
}

// Narrows the wide range of finiteNumber to -1 to 1: 1.5 passes the first check and is refused by
// the second. A missing part counts as 0.
float part(const json& command, const char* name) {
    float value = finiteNumber(command, name, 0.0f);
    if (std::fabs(value) > 1.0f) refuse(std::string("\"") + name + "\" must be a number from -1 to 1");
    return value;
}

json move(engine::Input& input, const json& command) {
    // Built afresh for each command, so fields left out go in as 0 or false instead of carrying
    // over from the previous move. Only "x" and "y" are limited to -1 to 1; the look values may go
    // as far as a million.
    engine::MoveCommand held;
    held.add({{part(command, "x"), part(command, "y")}, {finiteNumber(command, "lookX", 0.0f), finiteNumber(command, "lookY", 0.0f)},
              flag(command, "run"), flag(command, "fire"), flag(command, "aim")});
    input.holdCommand(held);
    const engine::MoveCommand& now = input.heldCommand();
    return {{"x", now.move.x}, {"y", now.move.y}, {"lookX", now.look.x}, {"lookY", now.look.y},
            {"run", now.run},  {"fire", now.fire}, {"aim", now.aim}};
}

// The window's attention as a host reports it: focused (shown and focused) and upright.
json window(engine::Input& input, const json& command) {
    if (!command.contains("focused") && !command.contains("upright")) refuse("give \"focused\" or \"upright\"");
    // The presence test matters: flag reads a missing field as false, so without it a command
    // giving only "upright" would also take the focus away.
    if (command.contains("focused")) input.setFocused(flag(command, "focused"));
    if (command.contains("upright")) input.setUpright(flag(command, "upright"));
    return {{"focused", input.focused()}, {"upright", input.upright()}};
}

} // namespace

json runInputCommand(engine::Input& input, const json& command) {
    // A missing "op" becomes an empty text and ends in the refusal below; one that is not a text
    // makes the JSON library throw its own type error.
    std::string op = command.value("op", "");
    if (op == "touch") return touches(input, command);
    if (op == "key") return key(input, command);
    if (op == "axis") return axis(input, command);
    if (op == "move") return move(input, command);
    if (op == "window") return window(input, command);
    refuse("not an input command: " + op);
}

} // namespace app

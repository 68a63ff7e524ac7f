#include "app/Driver.h"

#include "app/ObjectInspector.h"
#include "app/ObjectPath.h"
#include "app/HitDriverCommand.h"
#include "app/InputDriverCommand.h"
#include "app/NativeDriverCommand.h"
#include "app/StopSignals.h"
#include "platform/ui/Widgets.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace app {

namespace {

using nlohmann::json;

// A command that cannot be carried out; its message becomes the error answer.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const json& field(const json& command, const char* name) {
    auto it = command.find(name);
    if (it == command.end()) throw CommandError(std::string("missing \"") + name + "\"");
    return *it;
}

std::string stringField(const json& command, const char* name) {
    const json& value = field(command, name);
    if (!value.is_string()) throw CommandError(std::string("\"") + name + "\" must be a string");
    return value.get<std::string>();
}

double numberField(const json& command, const char* name) {
    const json& value = field(command, name);
    if (!value.is_number()) throw CommandError(std::string("\"") + name + "\" must be a number");
    double number = value.get<double>();
    if (!std::isfinite(number)) throw CommandError(std::string("\"") + name + "\" must be finite");
    return number;
}

// Longest stretch one command may advance, so that a typo cannot hang the driver for hours.
constexpr double maxSecondsPerCommand = 24 * 3600;
constexpr long maxFramesPerCommand = 10'000'000;

std::int32_t int32Value(const json& value) {
    if (!value.is_number_integer()) throw CommandError("an int setting needs a whole number");
    auto wide = value.get<std::int64_t>();
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        throw CommandError("the number is outside the 32-bit range");
    if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max())
        throw CommandError("the number is outside the 32-bit range");
    return std::int32_t(wide);
}

} // namespace

const std::map<std::string, Driver::Command, std::less<>> Driver::commands_ = {
    {"frames", &Driver::frames},
    {"seconds", &Driver::seconds},
    {"click", &Driver::click},
    {"set", &Driver::set},
    {"get", &Driver::get},
    {"tree", &Driver::tree},
    {"scene", &Driver::scene},
    {"pref", &Driver::pref},
    {"setpref", &Driver::setpref},
    {"log", &Driver::log},
    {"timescale", &Driver::timescale},
    {"device", &Driver::device},
    {"native", &Driver::native},
    {"hit", &Driver::hit},
    {"touch", &Driver::input},
    {"key", &Driver::input},
    {"axis", &Driver::input},
    {"quit", &Driver::quit},
};

Driver::Driver(GameSession& session) : session_(session), engine_(session.engine()) {}

json Driver::answer(std::string_view line) {
    json command = json::parse(line, nullptr, false);
    if (command.is_discarded()) return {{"ok", false}, {"error", "the line is not JSON"}};
    if (!command.is_object()) return {{"ok", false}, {"error", "a command is a JSON object"}};
    auto op = command.find("op");
    if (op == command.end() || !op->is_string()) return {{"ok", false}, {"error", "missing \"op\""}};
    auto handler = commands_.find(op->get<std::string>());
    if (handler == commands_.end()) return {{"ok", false}, {"error", "unknown op \"" + op->get<std::string>() + "\""}};
    try {
        json reply = (this->*handler->second)(command);
        if (!reply.contains("ok")) reply["ok"] = true;
        return reply;
    } catch (const std::exception& failure) {
        return {{"ok", false}, {"error", failure.what()}};
    }
}

json Driver::clock() const { return {{"frame", engine_.time().frameCount}, {"time", engine_.time().time}}; }

engine::GameObject& Driver::objectAt(const json& command) {
    std::string path = stringField(command, "path");
    if (!engine_.started()) throw CommandError("no scene is loaded yet: advance a frame first");
    engine::GameObject* object = resolveObjectPath(engine_, path);
    if (!object) throw CommandError("no object at \"" + path + "\"");
    return *object;
}

// A person can only use what is shown.
engine::GameObject& Driver::usableObjectAt(const json& command) {
    engine::GameObject& object = objectAt(command);
    if (!object.activeInHierarchy())
        throw CommandError("\"" + objectPath(object) + "\" is not active in the hierarchy");
    return object;
}

json Driver::frames(const json& command) {
    double n = numberField(command, "n");
    if (n < 0 || n != std::floor(n) || n > double(maxFramesPerCommand))
        throw CommandError("\"n\" must be a whole number from 0 to 10000000");
    engine_.loadFirstScene();
    for (long i = 0; i < long(n) && !stopRequested(); ++i) engine_.step();
    return clock();
}

json Driver::seconds(const json& command) {
    double s = numberField(command, "s");
    if (s < 0 || s > maxSecondsPerCommand) throw CommandError("\"s\" must be from 0 to 86400");
    engine_.loadFirstScene();
    if (s == 0) return clock();
    double until = engine_.time().unscaledTime + s - 1e-9; // sums of frame times drift in the last bits
    do engine_.step();
    while (engine_.time().unscaledTime < until && !stopRequested());
    return clock();
}

json Driver::click(const json& command) {
    engine::GameObject& object = usableObjectAt(command);
    auto* button = object.getComponent<engine::Button>();
    if (!button) throw CommandError("\"" + objectPath(object) + "\" has no button");
    if (!button->interactable) throw CommandError("\"" + objectPath(object) + "\" is not interactable");
    button->click();
    return {};
}

json Driver::set(const json& command) {
    engine::GameObject& object = usableObjectAt(command);
    const json& value = field(command, "value");
    if (auto* slider = object.getComponent<engine::Slider>()) {
        if (!value.is_number()) throw CommandError("a slider takes a number");
        slider->setValue(value.get<float>());
        return {{"value", slider->value()}};
    }
    if (auto* toggle = object.getComponent<engine::Toggle>()) {
        if (!value.is_boolean()) throw CommandError("a toggle takes true or false");
        toggle->setIsOn(value.get<bool>());
        return {{"isOn", toggle->isOn()}};
    }
    if (auto* input = object.getComponent<engine::InputField>()) {
        if (!value.is_string()) throw CommandError("an input field takes a text");
        input->setText(value.get<std::string>());
        return {{"text", input->text()}};
    }
    throw CommandError("\"" + objectPath(object) + "\" has no slider, toggle or input field");
}

json Driver::get(const json& command) { return describeObject(objectAt(command)); }

json Driver::tree(const json&) {
    return {{"scene", describeScene(engine_.activeScene())}, {"kept", describeScene(engine_.keptScene())["roots"]}};
}

json Driver::scene(const json&) {
    return {{"buildIndex", engine_.activeScene().buildIndex()}, {"name", engine_.activeScene().name()}};
}

json Driver::pref(const json& command) {
    std::string key = stringField(command, "key");
    auto value = engine_.settings().get(key);
    if (!value) return {{"type", nullptr}, {"value", nullptr}};
    return std::visit(
        [](auto& held) -> json {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::int32_t>) return {{"type", "int"}, {"value", held}};
            else if constexpr (std::is_same_v<T, float>) return {{"type", "float"}, {"value", held}};
            else return {{"type", "string"}, {"value", held}};
        },
        *value);
}

json Driver::setpref(const json& command) {
    std::string key = stringField(command, "key");
    std::string type = stringField(command, "type");
    const json& value = field(command, "value");
    auto& settings = engine_.settings();
    if (type == "int") settings.setInt(key, int32Value(value));
    else if (type == "float") {
        if (!value.is_number()) throw CommandError("a float setting needs a number");
        double number = value.get<double>();
        if (!std::isfinite(number) || std::fabs(number) > double(std::numeric_limits<float>::max()))
            throw CommandError("the number does not fit a 32-bit float");
        settings.setFloat(key, float(number));
    } else if (type == "string") {
        if (!value.is_string()) throw CommandError("a string setting needs a text");
        settings.setString(key, value.get<std::string>());
    } else throw CommandError("\"type\" must be \"int\", \"float\" or \"string\"");
    return {};
}

json Driver::log(const json&) { return {{"lines", engine_.log().takeNew()}}; }

json Driver::timescale(const json&) { return {{"timeScale", engine_.time().timeScale}}; }

json Driver::device(const json& command) {
    std::optional<engine::Reachability> reachability;
    std::optional<engine::PlatformKind> platform;
    if (command.contains("reachability")) {
        reachability = engine::parseReachability(stringField(command, "reachability"));
        if (!reachability) throw CommandError("\"reachability\" must be \"none\", \"carrier\" or \"lan\"");
    }
    if (command.contains("platform")) {
        platform = engine::parsePlatform(stringField(command, "platform"));
        if (!platform) throw CommandError("\"platform\" must be \"desktop\" or \"android\"");
    }
    if (reachability) engine_.device().reachability = *reachability;
    if (platform) session_.setPlatform(*platform);
    const auto& facts = engine_.device();
    return {{"reachability", toString(facts.reachability)},
            {"platform", toString(facts.platform)},
            {"uniqueIdentifier", facts.uniqueIdentifier}};
}

json Driver::native(const json& command) {
    if (engine_.device().platform != engine::PlatformKind::Android)
        throw CommandError("no native device: the game runs on the desktop platform");
    return engine::runNativeCommand(session_.nativeDevice(), command);
}

json Driver::input(const json& command) { return runInputCommand(engine_.input(), command); }

json Driver::hit(const json& command) { return runHitCommand(usableObjectAt(command), command); }

json Driver::quit(const json&) {
    quit_ = true;
    engine::QuitOutcome outcome = session_.quit();
    if (!outcome.saved) return {{"ok", false}, {"saved", false}, {"error", outcome.message}};
    return {{"saved", true}};
}

void runDriver(GameSession& session, LineChannel& channel) {
    Driver driver(session);
    while (!driver.quitRequested()) {
        std::optional<std::string> line = channel.readLine();
        if (!line) return;
        if (line->find_first_not_of(" \t\r") == std::string::npos) continue;
        json reply = driver.answer(*line);
        if (!channel.writeLine(reply.dump(-1, ' ', false, json::error_handler_t::replace))) return;
    }
}

} // namespace app

/*
 * Answers JSON commands, one per line, by acting on a running game session. A line passes from
 * runDriver to answerLine, answer, replyTo and carryOut, which finds the op in the ops_ table and
 * runs its handler; the reply gains its "ok", "id" and save state on the way back. Handlers refuse
 * by throwing, and carryOut turns the exception into an error answer. Game time stands still
 * between commands: frames run through step, which frames, seconds and until drive. Those three
 * load the first scene themselves, while ops that look up objects refuse until it is loaded.
 */
#include "app/Driver.h"

#include "app/CommandFields.h"
#include "app/CommandText.h"
#include "app/ObjectInspector.h"
#include "app/ObjectPath.h"
#include "app/FieldDriverCommand.h"
#include "app/HitDriverCommand.h"
#include "app/InputDriverCommand.h"
#include "app/NativeDriverCommand.h"
#include "app/PointerDriverCommand.h"
#include "app/StopSignals.h"
#include "app/AdNetworkDriverCommand.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Vibration.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiLayout.h"
#include "platform/core/Culture.h"
#include "platform/core/PrintableText.h"
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <sstream>

namespace app {

namespace {

using nlohmann::json;

// Longest stretch one command may advance, so that a typo cannot hang the driver for hours.
constexpr double maxSecondsPerCommand = 24 * 3600;
constexpr long maxFramesPerCommand = 10'000'000;

// The unsigned check comes before the range check because a value past the 64-bit signed maximum
// wraps when read as int64: 18446744073709551615 would read as -1 and pass for a valid setting. A
// number written with a fraction, such as 7.0, is no integer to the parser and is refused too.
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

// An error quotes what the command gave (a path, a name, a key): its control characters, C1 ones
// too, which JSON leaves as they are, are written as escapes.
json printableError(json reply) {
    // Replies without an "error" text pass through unchanged.
    if (auto error = reply.find("error"); error != reply.end() && error->is_string())
        *error = engine::printable(error->get<std::string>());
    return reply;
}

// The line parsed, or discarded when it is no JSON. `twice` names the first key given twice in one
// object: the parser would keep the last silently, so such a line is no command.
json parseCommand(std::string_view line, std::optional<std::string>& twice) {
    // A stack with one key set per open object, so the same key may appear in different objects:
    // {"a":{"x":1},"b":{"x":2}} passes, while {"x":1,"x":2} sets `twice` to x. Once set, `twice`
    // stays at the first repeated key.
    std::vector<std::set<std::string>> keys; // of each object open at this point
    auto watch = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) keys.emplace_back();
        else if (event == json::parse_event_t::object_end && !keys.empty()) keys.pop_back();
        else if (event == json::parse_event_t::key && !keys.empty() && !keys.back().insert(parsed.get<std::string>()).second &&
                 !twice)
            twice = parsed.get<std::string>();
        // True keeps the parsed value in the tree; the callback watches and filters nothing out.
        return true;
    };
    // The last argument turns off exceptions, so malformed text comes back as a discarded value
    // that replyTo tests for.
    return json::parse(line, watch, false);
}

// Keeps the error short when the key is huge: past 64 bytes the rest is replaced by three dots.
std::string quotedKey(const std::string& key) {
    constexpr std::size_t shown = 64;
    return "\"" + (key.size() <= shown ? key : key.substr(0, shown) + "...") + "\"";
}

} // namespace

// One line an op, in the order "help" lists them.
const std::vector<Driver::Op> Driver::ops_ = {
    {"frames", &Driver::frames, R"({"op":"frames","n":N})"},
    {"seconds", &Driver::seconds, R"({"op":"seconds","s":S})"},
    {"until", &Driver::until,
     R"({"op":"until","scene":N,"max":FRAMES} or {"op":"until","path":P,"active":B,"max":FRAMES})"},
    {"click", &Driver::click, R"({"op":"click","path":P,"force":B})"},
    {"tap", runTapCommand, R"({"op":"tap","x":X,"y":Y})"},
    {"drag", runDragCommand, R"({"op":"drag","x0":X0,"y0":Y0,"x1":X1,"y1":Y1,"steps":N})"},
    {"set", &Driver::set, R"({"op":"set","path":P,"value":V})"},
    {"setactive", &Driver::setactive, R"({"op":"setactive","path":P,"active":B})"},
    {"get", &Driver::get, R"({"op":"get","path":P})"},
    {"find", &Driver::find, R"({"op":"find","name":N} or {"op":"find","component":C})"},
    {"tree", &Driver::tree, R"({"op":"tree"})"},
    {"scene", &Driver::scene, R"({"op":"scene"})"},
    {"pref", &Driver::pref, R"({"op":"pref","key":K})"},
    {"setpref", &Driver::setpref, R"({"op":"setpref","key":K,"type":"int|float|string","value":V})"},
    {"log", &Driver::log, R"({"op":"log"})"},
    {"audio", &Driver::audio, R"({"op":"audio"})"},
    {"capture", &Driver::capture, R"({"op":"capture","wave":FILE})"},
    {"timescale", &Driver::timescale, R"({"op":"timescale"})"},
    {"device", &Driver::device, R"({"op":"device","reachability":R,"platform":P,"culture":C})"},
    {"native", &Driver::native, R"({"op":"native",...})"},
    {"setfield", &Driver::setfield, R"({"op":"setfield","path":P,"component":C,"field":F,"value":V})"},
    {"hit", &Driver::hit, R"({"op":"hit","path":P,"damage":D,"attacker":A,"part":NAME})"},
    {"touch", &Driver::input, R"({"op":"touch","touches":[{"finger":F,"x":X,"y":Y,"dx":DX,"dy":DY,"phase":PHASE},...]})"},
    {"key", &Driver::input, R"({"op":"key","key":NAME,"held":B})"},
    {"axis", &Driver::input, R"({"op":"axis","axis":NAME,"value":V})"},
    {"move", &Driver::input, R"({"op":"move","x":X,"y":Y,"lookX":LX,"lookY":LY,"run":B,"fire":B,"aim":B})"},
    {"window", &Driver::input, R"({"op":"window","focused":B,"upright":B})"},
    {"adnetwork", &Driver::adnetwork, R"({"op":"adnetwork",...})"},
    {"help", &Driver::help, R"({"op":"help"})"},
    {"quit", &Driver::quit, R"({"op":"quit"})"},
};

// The session and its engine are held by reference and must outlive the driver. An empty
// `afterFrame` is allowed; step tests for it.
Driver::Driver(GameSession& session, std::function<void()> afterFrame)
    : session_(session), engine_(session.engine()), afterFrame_(std::move(afterFrame)) {}

// The frame-running handlers come through here, so the hook sees each frame they run, including
// those in the middle of a long command.
void Driver::step() {
    engine_.step();
    if (afterFrame_) afterFrame_();
}

// While the settings cannot be saved, every answer says so and why, whatever its command did:
// a script must not take what it was told as kept.
json Driver::answer(std::string_view line) {
    // The command is carried out first and the failure read afterwards, because carryOut commits
    // the settings and a save that fails there belongs in this very answer. A reply that already
    // has "saved", as quit's does, keeps its own.
    json reply = replyTo(line);
    const std::optional<std::string>& failure = engine_.saveFailure();
    if (failure && reply.is_object() && !reply.contains("saved")) {
        reply["saved"] = false;
        reply["saveError"] = engine::printable(*failure);
    }
    return reply;
}

// Refusals made here, before carryOut, carry no "id". The depth check has to precede parsing,
// since its purpose is to keep a deep tree from being built at all.
json Driver::replyTo(std::string_view line) {
    if (nestingDepth(line) > maxCommandDepth)
        return {{"ok", false},
                {"error", "the line nests deeper than " + std::to_string(maxCommandDepth) + " levels"}};
    // The parser reads a NUL as the end of its input: what follows one would pass unread.
    if (line.find('\0') != std::string_view::npos)
        return {{"ok", false}, {"error", "the line is not JSON: it holds a NUL byte"}};
    std::optional<std::string> twice;
    // For {"op":"scene","id":1E400} this first parse is discarded because the id overflows a
    // double. The second parse reads the same line with id 0, and the command runs as usual.
    json command = parseCommand(line, twice);
    if (command.is_discarded())
        if (std::optional<std::string> withoutId = withNumberIdAsZero(line))
        {
            // The failed parse may already have recorded a repeated key; the second one starts
            // from the beginning and finds it again if it is there.
            twice.reset();
            command = parseCommand(*withoutId, twice); // answerLine echoes the id's own text
        }
    if (command.is_discarded()) return {{"ok", false}, {"error", "the line is not JSON"}};
    if (!command.is_object()) return {{"ok", false}, {"error", "a command is a JSON object"}};
    if (twice)
        return printableError(
            {{"ok", false}, {"error", "a command is one JSON object: the key " + quotedKey(*twice) + " is given twice"}});
    // Errors from carryOut come back as replies and not as exceptions, so they get their "id" as
    // well, and a script can match a failure to its command.
    json reply = carryOut(command);
    if (auto id = command.find("id"); id != command.end()) reply["id"] = *id;
    return reply;
}

// As the answer's line, its "id" exactly as the command wrote it.
std::string Driver::answerLine(std::string_view line) {
    // The reply's own "id" is a parsed value, which may have lost digits or be the 0 that stood in
    // for 1E400. So the object is written field by field, with the id's text copied from the line.
    // An "id" in the reply means the line did parse, which is what topLevelFieldText needs.
    json reply = answer(line);
    std::optional<std::string_view> id = reply.contains("id") ? topLevelFieldText(line, "id") : std::nullopt;
    // The replace handler writes a replacement character for bytes that are not UTF-8; the default
    // handler would throw here, outside carryOut's try block, and end the driver.
    if (!reply.is_object() || !id) return reply.dump(-1, ' ', false, json::error_handler_t::replace);
    std::string text = "{";
    for (auto& [key, value] : reply.items()) {
        if (text.size() > 1) text += ',';
        text += json(key).dump() + ':';
        text += key == "id" ? std::string(*id) : value.dump(-1, ' ', false, json::error_handler_t::replace);
    }
    return text + '}';
}

// A missing or unknown op returns early, before the settings are committed, as nothing has run by
// then.
json Driver::carryOut(const json& command) {
    auto op = command.find("op");
    if (op == command.end() || !op->is_string()) return {{"ok", false}, {"error", "missing \"op\""}};
    auto name = op->get<std::string>();
    auto handler = std::find_if(ops_.begin(), ops_.end(), [&](const Op& each) { return each.name == name; });
    if (handler == ops_.end())
        return printableError({{"ok", false}, {"error", "unknown op \"" + name + "\"; {\"op\":\"help\"} lists them"}});
    json reply;
    try {
        // Handlers that return {} give a JSON null; assigning "ok" below turns it into an object.
        // A handler that stopped short sets "ok" to false itself, which is why the field is added
        // only when absent.
        reply = handler->run(*this, command);
        if (!reply.contains("ok")) reply["ok"] = true;
    } catch (const std::exception& failure) {
        // The whole reply is replaced, so nothing half built by the handler leaks into the error
        // answer. Settings written before the exception are still committed below.
        reply = {{"ok", false}, {"error", failure.what()}};
    }
    // What the command wrote is saved now, as a frame's writes are at its end: the next line may
    // be long in coming.
    engine_.commitSettings();
    return printableError(std::move(reply));
}

// The condition is tested before a frame runs, so one that already holds costs no frame and `most`
// of 0 tests it once. With `most` of 2 it is tested up to three times: before the first frame,
// between the two and after the second. False means that the frames ran out or a stop was
// requested; callers tell the two apart.
bool Driver::runFramesUntil(const std::function<bool()>& done, long most) {
    engine_.loadFirstScene();
    for (long ran = 0;; ++ran) {
        if (done()) return true;
        if (ran == most || stopRequested()) return false;
        step();
    }
}

json Driver::clock() const { return {{"frame", engine_.time().frameCount}, {"time", engine_.time().time}}; }

// Never returns a null object: a missing path, an unloaded scene and an unknown object each throw,
// and carryOut makes the answer. Inactive objects are accepted here, which get, setactive and
// setfield rely on; usableObjectAt adds the stricter test.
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

// The frames run are measured from the engine's own counter, with the first scene loaded before
// the starting count is read.
json Driver::frames(const json& command) {
    long n = wholeNumberField(command, "n", 0, maxFramesPerCommand);
    engine_.loadFirstScene();
    long first = engine_.time().frameCount;
    // The condition never holds, so runFramesUntil serves as a plain counted loop and its result
    // says nothing. A stop shows as fewer frames than asked.
    runFramesUntil([] { return false; }, n);
    long ran = engine_.time().frameCount - first;
    if (ran == n) return clock();
    // A stopped command still tells where the clock stands, next to its error. The same pattern is
    // used in seconds and until.
    json stopped = clock();
    stopped["ok"] = false;
    stopped["error"] = "stopped after " + std::to_string(ran) + " of " + std::to_string(n) + " frames";
    return stopped;
}

// Measured in unscaled time, so the command also ends while the game is paused with a time scale
// of 0.
json Driver::seconds(const json& command) {
    double s = numberField(command, "s");
    if (s < 0 || s > maxSecondsPerCommand) throw CommandError("\"s\" must be from 0 to 86400");
    engine_.loadFirstScene();
    // Zero seconds loads the first scene but runs no frame; the loop below would run one.
    if (s == 0) return clock();
    // The small allowance keeps rounding in the summed frame times from costing one frame more
    // than asked.
    double until = engine_.time().unscaledTime + s - engine::timeEpsilon;
    double from = engine_.time().unscaledTime;
    // Whole frames are run, so the clock may pass the target: if frames last 0.02 s, a request for
    // 0.05 runs three and ends near 0.06.
    do step();
    while (engine_.time().unscaledTime < until && !stopRequested());
    // Reaching the target counts as success even if a stop was requested during the last frame.
    if (engine_.time().unscaledTime >= until) return clock();
    json stopped = clock();
    stopped["ok"] = false;
    // A stream prints 1.5 where std::to_string would print 1.500000.
    std::ostringstream what;
    what << "stopped after " << engine_.time().unscaledTime - from << " of " << s << " seconds";
    stopped["error"] = what.str();
    return stopped;
}

// Fails with the frame reached when the condition still does not hold after "max" frames.
json Driver::until(const json& command) {
    long most = wholeNumberField(command, "max", 0, maxFramesPerCommand);
    bool byScene = command.contains("scene"), byPath = command.contains("path");
    // Equal flags mean both fields or neither, and either case leaves no single condition to wait
    // for.
    if (byScene == byPath) throw CommandError("\"until\" takes either \"scene\" or \"path\" and \"active\"");
    std::function<bool()> holds;
    // Describes the condition for the error text. It is set beside `holds` in each branch, so the
    // two must be changed together.
    std::string wanted;
    if (byScene) {
        // The number and, below, the path are captured by value, because the condition is run
        // after these locals have gone out of scope.
        long buildIndex = wholeNumberField(command, "scene", -1, std::numeric_limits<int>::max());
        // Its behaviours have started once its first frame has run.
        holds = [this, buildIndex] {
            return engine_.started() && engine_.activeScene().buildIndex() == buildIndex &&
                   engine_.activeScene().framesRun() > 0;
        };
        wanted = "scene " + std::to_string(buildIndex) + " is loaded and started";
    } else {
        std::string path = stringField(command, "path");
        bool active = boolField(command, "active");
        holds = [this, path, active] {
            engine::GameObject* object = engine_.started() ? resolveObjectPath(engine_, path) : nullptr;
            // An absent object counts as not active. Waiting for "active":false therefore succeeds
            // when the path names nothing, at once if it never existed, so a mistyped path goes
            // unnoticed there.
            return (object && object->activeInHierarchy()) == active;
        };
        wanted = "\"" + path + "\" is " + (active ? "active" : "not active") + " in the hierarchy";
    }
    if (runFramesUntil(holds, most)) return clock();
    json failed = clock();
    failed["ok"] = false;
    // Both ways of failing return false from runFramesUntil; the stop flag decides which one is
    // told.
    failed["error"] =
        stopRequested() ? "stopped before " + wanted : "after " + std::to_string(most) + " frames, still not " + wanted;
    return failed;
}

// The tests go from the object itself to what surrounds it: active, has a button, interactable, on
// the screen, not covered. The first that fails gives the error, and the button is pressed only
// after the last.
json Driver::click(const json& command) {
    engine::GameObject& object = usableObjectAt(command);
    auto* button = object.getComponent<engine::Button>();
    if (!button) throw CommandError("\"" + objectPath(object) + "\" has no button");
    if (!button->interactable) throw CommandError("\"" + objectPath(object) + "\" is not interactable");
    engine::UiLayout& layout = engine::uiLayout(engine_);
    // Earlier commands may have moved or switched objects without a frame running since, so the
    // layout is brought up to date before isShown is asked.
    layout.layout();
    if (!layout.isShown(object))
        throw CommandError("\"" + objectPath(object) + "\" is not shown: it lies off the screen or is scrolled out of view");
    // "force" lifts the cover test alone; an inactive, non-interactable or off-screen button is
    // still refused. A value that is no boolean is an error, not a false.
    const bool force = command.contains("force") && boolField(command, "force");
    if (engine::GameObject* cover = engine::eventSystem(engine_).coverOf(object); cover && !force)
        throw CommandError("\"" + objectPath(object) + "\" is covered by \"" + objectPath(*cover) +
                           "\", which takes every touch over it (\"force\":true presses it all the same)");
    // No frame runs here. What the click leaves to later frames shows only after a command that
    // advances them.
    button->click();
    return {};
}

json Driver::set(const json& command) {
    engine::GameObject& object = usableObjectAt(command);
    const json& value = field(command, "value");
    // The first widget found decides how the value is read: slider, then toggle, then input field.
    // The answer gives the value read back from the widget, which may differ from the one sent.
    if (auto* slider = object.getComponent<engine::Slider>()) {
        // Tested after narrowing to float: 1e39 is a finite double but becomes infinite as a
        // float, and is refused.
        if (!value.is_number() || !std::isfinite(value.get<float>()))
            throw CommandError("a slider takes a number within the 32-bit float range");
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
        if (!input->interactable) throw CommandError("\"" + objectPath(object) + "\" is not interactable");
        input->setText(value.get<std::string>()); // as if typed, then the field left
        input->endEdit();
        return {{"text", input->text()}};
    }
    throw CommandError("\"" + objectPath(object) + "\" has no slider, toggle or input field");
}

// As the scene editor switches it: the object's own flag, its hooks run as for any switch.
json Driver::setactive(const json& command) {
    // Looked up without the active test, since an inactive object could otherwise never be
    // switched on.
    engine::GameObject& object = objectAt(command);
    object.setActive(boolField(command, "active"));
    // The two can differ: an object switched on under an inactive parent answers "active" true and
    // "activeInHierarchy" false.
    return {{"active", object.activeSelf()}, {"activeInHierarchy", object.activeInHierarchy()}};
}

json Driver::get(const json& command) {
    engine::GameObject& object = objectAt(command);
    engine::uiLayout(engine_).layout(); // rectangles as the fields stand now
    return describeObject(object);
}

namespace {

// Depth first, a parent before its children, which gives the hierarchy order that find promises.
// Children are visited even when the parent does not match.
void collectPaths(const engine::GameObject& object, const std::function<bool(const engine::GameObject&)>& wanted,
                  json& paths) {
    if (wanted(object)) paths.push_back(objectPath(object));
    for (auto& child : object.children()) collectPaths(*child, wanted, paths);
}

} // namespace

// Every object, active or not, in hierarchy order: the loaded scene's, then those kept across loads.
json Driver::find(const json& command) {
    bool byName = command.contains("name"), byComponent = command.contains("component");
    if (byName == byComponent) throw CommandError("\"find\" takes either \"name\" or \"component\"");
    if (!engine_.started()) throw CommandError("no scene is loaded yet: advance a frame first");
    std::function<bool(const engine::GameObject&)> wanted;
    // The text is read while the lambda is made, so a missing or wrongly typed field throws before
    // any object is visited. Names are compared whole, with case.
    if (byName)
        wanted = [name = stringField(command, "name")](const engine::GameObject& object) {
            return object.name() == name;
        };
    else
        wanted = [type = stringField(command, "component")](const engine::GameObject& object) {
            // Compares the component's own type name, so asking for a base type does not find the
            // types derived from it.
            return std::any_of(object.components().begin(), object.components().end(),
                               [&](auto& component) { return component->typeName() == type; });
        };
    json paths = json::array();
    for (auto* scene : {&engine_.activeScene(), &engine_.keptScene()})
        for (auto& root : scene->roots()) collectPaths(*root, wanted, paths);
    // No match gives an empty list and still "ok": true.
    return {{"paths", paths}};
}

json Driver::tree(const json&) {
    return {{"scene", describeScene(engine_.activeScene())}, {"kept", describeScene(engine_.keptScene())["roots"]}};
}

json Driver::scene(const json&) {
    return {{"buildIndex", engine_.activeScene().buildIndex()}, {"name", engine_.activeScene().name()}};
}

json Driver::pref(const json& command) {
    std::string key = stringField(command, "key");
    auto value = engine_.settings().get(key);
    // An absent key is no error. The null type sets it apart from a stored 0 or empty string.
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
    // The type comes from the command and the value must fit it; nothing is converted, so "int"
    // with "7" in quotes is refused. carryOut commits the write after the handler returns.
    if (type == "int") settings.setInt(key, int32Value(value));
    else if (type == "float") {
        if (!value.is_number()) throw CommandError("a float setting needs a number");
        double number = value.get<double>();
        // Compared as a double before the cast, because converting a double beyond float's range
        // is undefined behaviour.
        if (!std::isfinite(number) || std::fabs(number) > double(std::numeric_limits<float>::max()))
            throw CommandError("the number does not fit a 32-bit float");
        settings.setFloat(key, float(number));
    } else if (type == "string") {
        if (!value.is_string()) throw CommandError("a string setting needs a text");
        settings.setString(key, value.get<std::string>());
    } else throw CommandError("\"type\" must be \"int\", \"float\" or \"string\"");
    return {};
}

json Driver::log(const json&) {
    engine::EngineLog& log = engine_.log();
    // Read before takeNew, since the count concerns the lines lost since the previous taking.
    // "dropped" is then added only when it is not zero.
    const std::size_t dropped = log.droppedSinceTaken();
    json reply = {{"lines", log.takeNew()}};
    if (dropped > 0) reply["dropped"] = dropped;
    return reply;
}

namespace {
// A loudness as a person reads it: four decimals, so a slider's 0.7 reads 0.7.
double heard(float level) { return std::round(double(level) * 1e4) / 1e4; }
} // namespace

// The plays since the previous ask, with the music playing and the vibrations asked.
json Driver::audio(const json&) {
    engine::AudioSystem& audio = engine::audioSystem(engine_);
    json reply;
    json played = json::array();
    // Taking the plays removes them from the recording, so each is told in one answer. The music
    // and volumes below are the present state and repeat from one ask to the next.
    for (const engine::PlayedClip& each : audio.recording().takeNew())
        played.push_back({{"clip", each.clip}, {"time", each.time}, {"volume", heard(each.volume)}, {"pan", heard(each.pan)}});
    reply["played"] = played;
    // Levels go through heard because a float 0.7 widened to a double reads 0.699999988; rounded
    // to four decimals it is 0.7 again.
    reply["music"] = {{"track", audio.musicTrack()}, {"volume", heard(audio.musicLevel())}};
    reply["volumes"] = {
        {"music", heard(audio.musicVolume())}, {"effects", heard(audio.effectsVolume())}, {"muted", audio.muted()}};
    json vibrations = json::array();
    for (const engine::VibrationAsk& each : engine::vibration(engine_).takeNew())
        vibrations.push_back(
            {{"reason", each.reason}, {"milliseconds", each.milliseconds}, {"time", each.time}, {"felt", each.felt}});
    reply["vibrations"] = vibrations;
    return reply;
}

// Without "wave": starts a capture of the mixed samples (a capture running starts over). With it:
// writes what was captured to that WAV file and ends the capture.
json Driver::capture(const json& command) {
    engine::AudioSystem& audio = engine::audioSystem(engine_);
    if (!command.contains("wave")) {
        audio.startCapture();
        return {{"capturing", true}};
    }
    std::string file = stringField(command, "wave");
    engine::CaptureOutput* capture = audio.capture();
    if (!capture) throw CommandError("no capture is running: start one with {\"op\":\"capture\"}");
    // A failed write throws before stopCapture, so the capture keeps running and a second command
    // can write it to another file.
    if (!capture->writeWave(file)) throw CommandError("the capture could not be written to \"" + file + "\"");
    float peak = 0.0f;
    for (float sample : capture->samples()) peak = std::max(peak, std::abs(sample));
    // Two samples make one moment of sound, hence the division by 2: 96000 samples at a rate of
    // 48000 last 1 second. The reply is built before stopCapture, as `capture` is the audio
    // system's and is not used after it.
    json reply = {{"wave", file},
                  {"seconds", double(capture->samples().size()) / 2.0 / capture->sampleRate()},
                  {"peak", peak}};
    audio.stopCapture();
    return reply;
}

json Driver::timescale(const json&) { return {{"timeScale", engine_.time().timeScale}}; }

json Driver::device(const json& command) {
    // An unknown field is refused because the command is also valid with no fields, as a plain
    // query; a misspelt name would otherwise look like a change that was made.
    for (auto& [name, value] : command.items())
        if (name != "op" && name != "id" && name != "reachability" && name != "platform" && name != "culture")
            throw CommandError("\"device\" has no field \"" + name + "\": it takes \"reachability\", \"platform\" and \"culture\"");
    // Everything is parsed into these before anything is applied, so a bad "culture" leaves the
    // reachability and platform given beside it unchanged.
    std::optional<engine::Reachability> reachability;
    std::optional<engine::PlatformKind> platform;
    std::optional<std::string> culture;
    if (command.contains("reachability")) {
        reachability = engine::parseReachability(stringField(command, "reachability"));
        if (!reachability) throw CommandError("\"reachability\" must be \"none\", \"carrier\" or \"lan\"");
    }
    if (command.contains("platform")) {
        platform = engine::parsePlatform(stringField(command, "platform"));
        if (!platform) throw CommandError("\"platform\" must be \"desktop\" or \"android\"");
    }
    if (command.contains("culture")) {
        culture = engine::parseCultureName(stringField(command, "culture"));
        if (!culture) throw CommandError("\"culture\" must be a culture name such as \"de-DE\", \"en-US\" or \"invariant\"");
    }
    if (reachability) engine_.device().reachability = *reachability;
    // The platform is changed through the session, while the other two are written to the engine's
    // device facts.
    if (platform) session_.setPlatform(*platform);
    if (culture) engine::setCulture(engine_.device(), *culture);
    // The answer gives the facts as they stand after the changes, including those the command did
    // not mention.
    const auto& facts = engine_.device();
    return {{"reachability", toString(facts.reachability)},
            {"platform", toString(facts.platform)},
            {"culture", engine::displayCultureName(facts.culture)},
            {"uniqueIdentifier", facts.uniqueIdentifier},
            {"keyboard", facts.keyboard}};
}

json Driver::native(const json& command) {
    if (engine_.device().platform != engine::PlatformKind::Android)
        throw CommandError("no native device: the game runs on the desktop platform");
    return engine::runNativeCommand(session_.nativeDevice(), command);
}

// Serves five ops of the table: touch, key, axis, move and window. The whole command is passed on,
// its "op" included.
json Driver::input(const json& command) { return runInputCommand(engine_.input(), command); }

json Driver::setfield(const json& command) { return runSetFieldCommand(engine_, objectAt(command), command); }

// Needs an active object, unlike setfield, which also reaches inactive ones.
json Driver::hit(const json& command) { return runHitCommand(usableObjectAt(command), command); }

json Driver::adnetwork(const json& command) { return runAdNetworkCommand(engine::AdNetwork::current(), command); }

json Driver::help(const json&) {
    // Built from the same table that carryOut searches, so an op added there is listed without
    // further work.
    json ops = json::array();
    for (const Op& each : ops_) ops.push_back({{"op", each.name}, {"form", each.form}});
    return {{"ops", ops}};
}

json Driver::quit(const json&) {
    // Set before the session quits, so the loop ends whether or not the profile could be saved.
    // The answer is still written first, because runDriver tests the flag at the top of its next
    // round.
    quit_ = true;
    engine::QuitOutcome outcome = session_.quit();
    // Carries its own "saved" and message, which keeps answer from adding the general save failure
    // to it.
    if (!outcome.saved) return {{"ok", false}, {"saved", false}, {"error", outcome.message}};
    return {{"saved", true}};
}

// Such a line never reaches the driver, so its answer is made apart and has no "id".
std::string tooLongLineAnswer(std::size_t maxLineBytes) {
    return json{{"ok", false}, {"error", "the line is longer than " + std::to_string(maxLineBytes) + " bytes; it was skipped"}}
        .dump();
}

// Reads and answers in strict turn until a quit, the end of the input or an answer that cannot be
// written. It returns nothing about which it was; a caller who needs to know asks the channel for
// its read error.
void runDriver(GameSession& session, LineChannel& channel, std::function<void()> afterFrame) {
    Driver driver(session, std::move(afterFrame));
    while (!driver.quitRequested()) {
        std::optional<LineChannel::Line> line = channel.readLine();
        if (!line) return;
        if (line->tooLong) {
            if (!channel.writeLine(tooLongLineAnswer(channel.maxLineBytes()))) return;
            continue;
        }
        // Blank lines get no answer, so a script that counts answers must not count them. The
        // carriage return is included for input with CRLF line ends.
        if (line->text.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (!channel.writeLine(driver.answerLine(line->text))) return;
    }
}

} // namespace app

// Reads the whole command first and applies it only when every field is valid, so a malformed
// command changes nothing. Fields apply in a fixed order: channel, report plan, deliver, release,
// then the read-backs (calls, clearCalls, pending, failures).
#include "app/NativeDriverCommand.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

using nlohmann::json;
using Sdk = EmulatedPublisherSdk;

// readCode() spells out these names in its error text, so a new entry has to be added there too,
// and the array's size raised.
constexpr std::array<std::pair<std::string_view, std::int32_t>, 5> codeNames = {{{"ERROR", Sdk::errorCode},
                                                                                 {"SUCC", Sdk::succCode},
                                                                                 {"SHOW", Sdk::showCode},
                                                                                 {"CLOSE", Sdk::closeCode},
                                                                                 {"CLICK", Sdk::clickCode}}};
// "id" is the driver's: it comes back in the answer.
constexpr std::array<std::string_view, 12> knownFields = {
    "op", "id", "channel", "method", "report", "delayMs", "deliver", "release", "calls", "clearCalls", "pending", "failures"};
// The message in parse() states this bound as a plain number, so the two have to change together.
constexpr std::int32_t maxDelayMs = 60'000;

// Carries the text for the answer: runNativeCommand() catches it and puts what() into "error".
struct BadCommand : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What the report field asks for: a list of codes (empty = no fill) or manual delivery.
struct ReportField {
    // When this is set, readReport() leaves `codes` empty.
    bool manual = false;
    std::vector<std::int32_t> codes;
};

// A checked command that has not been applied. An empty optional means the field was left out and
// its setting stays as it is, which differs from a given 0 or an empty list.
struct NativeCommand {
    std::optional<std::int32_t> channel;
    // These views point at the names in Sdk::requestMethods, not at the command's JSON text.
    std::vector<std::string_view> methods; // the plans that report/delayMs change
    std::optional<ReportField> report;
    std::optional<std::chrono::milliseconds> delay;
    std::optional<std::int32_t> deliver;
    bool release = false, calls = false, clearCalls = false, pending = false, failures = false;
};

std::int32_t readInt32(const json& value, std::string_view field) {
    if (!value.is_number_integer()) throw BadCommand(std::string(field) + " must be an integer");
    constexpr auto low = std::numeric_limits<std::int32_t>::min(), high = std::numeric_limits<std::int32_t>::max();
    // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed number would
    // become -1 and pass. 2147483647 is the largest value accepted.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= std::uint64_t{high}
                          : value.get<std::int64_t>() >= low && value.get<std::int64_t>() <= high;
    if (!fits) throw BadCommand(std::string(field) + " must fit in 32 bits");
    return value.get<std::int32_t>();
}

// A result code by name ("SUCC") or by integer (any, so that out-of-range codes can be sent).
std::int32_t readCode(const json& value, std::string_view field) {
    // Anything that is not a text goes to readInt32(), so a null or a fraction gets the integer
    // message, not the one about unknown names.
    if (!value.is_string()) return readInt32(value, field);
    const auto name = value.get<std::string>();
    for (const auto& [known, code] : codeNames) {
        if (name == known) return code;
    }
    throw BadCommand(std::string(field) + ": unknown result code \"" + name + "\" (ERROR, SUCC, SHOW, CLOSE, CLICK)");
}

// Only a missing field means false; a null or a 1 is refused.
bool readFlag(const json& command, std::string_view field) {
    const auto found = command.find(field);
    if (found == command.end()) return false;
    if (!found->is_boolean()) throw BadCommand(std::string(field) + " must be true or false");
    return found->get<bool>();
}

ReportField readReport(const json& value) {
    if (value == "manual") return {.manual = true, .codes = {}};
    // The default report has no codes and is not manual, so "none" and an empty list ask for the
    // same thing.
    if (value == "none") return {};
    if (!value.is_array()) throw BadCommand("report must be a list of result codes, \"manual\" or \"none\"");
    ReportField report;
    for (const auto& code : value) report.codes.push_back(readCode(code, "report"));
    return report;
}

// Without "method" the plans of all request methods are chosen. A name that is given has to match
// one of them exactly and chooses that one alone.
std::vector<std::string_view> readMethods(const json& command) {
    const auto found = command.find("method");
    if (found == command.end()) return {Sdk::requestMethods.begin(), Sdk::requestMethods.end()};
    const auto name = found->is_string() ? found->get<std::string>() : std::string();
    for (const auto method : Sdk::requestMethods) {
        if (name == method) return {method};
    }
    throw BadCommand("method must be one of showVideo, showBanner, showInter, showInterVideo");
}

// A misspelt field such as "delayMS" would otherwise be answered with ok and do nothing. A new
// field has to be added to knownFields before parse() can accept it.
void rejectUnknownFields(const json& command) {
    for (const auto& [key, value] : command.items()) {
        if (std::find(knownFields.begin(), knownFields.end(), key) == knownFields.end()) {
            throw BadCommand("unknown field \"" + key + "\"");
        }
    }
}

// Works on the JSON alone and does not touch the sdk, so it may throw at any point without leaving
// a half-applied command.
NativeCommand parse(const json& command) {
    if (!command.is_object()) throw BadCommand("a native command must be a JSON object");
    rejectUnknownFields(command);
    // "op" may be left out, but when present it has to be "native".
    if (const auto op = command.find("op"); op != command.end() && *op != "native") {
        throw BadCommand("op must be \"native\"");
    }
    NativeCommand parsed;
    if (command.contains("channel")) parsed.channel = readInt32(command["channel"], "channel");
    if (command.contains("report")) parsed.report = readReport(command["report"]);
    if (command.contains("delayMs")) {
        const auto delay = readInt32(command["delayMs"], "delayMs");
        if (delay < 0 || delay > maxDelayMs) throw BadCommand("delayMs must be from 0 to 60000");
        parsed.delay = std::chrono::milliseconds(delay);
    }
    parsed.methods = readMethods(command);
    // The test looks at the command because parsed.methods is filled even when no method was
    // named. A method alone would choose a plan without changing anything in it.
    if (command.contains("method") && !parsed.report && !parsed.delay) {
        throw BadCommand("method goes with report or delayMs");
    }
    if (command.contains("deliver")) parsed.deliver = readCode(command["deliver"], "deliver");
    parsed.release = readFlag(command, "release");
    parsed.calls = readFlag(command, "calls");
    parsed.clearCalls = readFlag(command, "clearCalls");
    parsed.pending = readFlag(command, "pending");
    parsed.failures = readFlag(command, "failures");
    return parsed;
}

// Starts from a copy of each current plan and replaces only what was given: {"delayMs": 200}
// changes the spacing and keeps the codes and the manual flag.
void applyPlans(Sdk& sdk, const NativeCommand& command) {
    if (!command.report && !command.delay) return;
    for (const auto method : command.methods) {
        auto plan = sdk.reportPlan(method);
        if (command.report) {
            plan.manual = command.report->manual;
            plan.codes = command.report->codes;
        }
        if (command.delay) plan.spacing = *command.delay;
        sdk.setReportPlan(method, std::move(plan));
    }
}

// One name per waiting request, so a method requested twice is listed twice.
json pendingMethods(const Sdk& sdk) {
    auto names = json::array();
    for (const auto& request : sdk.pending()) names.push_back(request.method);
    return names;
}

// The order shows in the answer. "calls" is read before "clearCalls" empties the record, so one
// command can do both, and "pending" is read after deliver and release, so it lists what is still
// waiting.
json apply(Sdk& sdk, const NativeCommand& command) {
    json answer = {{"ok", true}};
    if (command.channel) {
        sdk.setChannel(*command.channel);
        answer["channel"] = *command.channel;
    }
    applyPlans(sdk, command);
    if (command.deliver) {
        const auto delivery = sdk.deliver(*command.deliver);
        // A delivery that falls short ends the command with a fresh answer: release and the
        // read-backs are skipped, while a channel or plans set above stay set. With 1 of 3
        // reached, the error reads "reached 1 of 3 pending proxies".
        if (delivery.delivered < delivery.targeted) {
            return {{"ok", false},
                    {"error", "delivery timed out: reached " + std::to_string(delivery.delivered) + " of " +
                                  std::to_string(delivery.targeted) + " pending proxies"}};
        }
        answer["delivered"] = delivery.delivered;
    }
    if (command.release) answer["released"] = sdk.releasePending();
    if (command.calls) answer["calls"] = sdk.calls();
    if (command.clearCalls) sdk.clearCalls();
    if (command.pending) answer["pending"] = pendingMethods(sdk);
    if (command.failures) answer["failures"] = sdk.reportFailures();
    return answer;
}

} // namespace

// parse() finishes before apply() begins, as its result is the argument. Standard exceptions from
// either one, including those of the JSON library, become an answer with ok false, so the driver
// gets a reply in both cases.
nlohmann::json runNativeCommand(EmulatedPublisherSdk& sdk, const nlohmann::json& command) {
    try {
        return apply(sdk, parse(command));
    } catch (const std::exception& error) {
        return {{"ok", false}, {"error", error.what()}};
    }
}

} // namespace engine

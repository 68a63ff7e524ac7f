// Reads the whole command first and applies it only when every field is valid, so a malformed
// command changes nothing. Fields apply in a fixed order: the settings, then answer, deliver and
// the state read-back.
#include "app/AdNetworkDriverCommand.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace app {

namespace {

using nlohmann::json;

// "id" is the driver's: it comes back in the answer.
constexpr std::array<std::string_view, 8> knownFields = {"op",     "id",      "fill",  "loadDelay",
                                                         "show",   "answer",  "deliver", "state"};
// parse() accepts only these spellings and deliver() branches on them. deliver() tests the first
// two by name and treats whatever is left as failedToLoad, so a name added here needs its own
// branch there.
constexpr std::array<std::string_view, 3> eventNames = {"rewarded", "closed", "failedToLoad"};
// In seconds, and itself still accepted. The error text in parse() spells the limit out as 3600,
// so the two change together.
constexpr double maxLoadDelay = 3600.0;

// Raised for a command that breaks a rule. runAdNetworkCommand catches it and returns its text as
// the "error" of the answer, so the wording is what the driver reads.
struct BadCommand : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A command after checking, before anything is applied. The optionals keep "not asked for" apart
// from a real value: answerWithVideo holding false means answer with a failure, while empty means
// leave the pending loads alone.
struct AdNetworkCommand {
    engine::AdNetworkSettings settings;
    std::optional<bool> answerWithVideo;
    std::optional<std::string> deliver;
    bool state = false;
};

// Callers check that the field is present first; at() would otherwise throw the JSON library's own
// error instead of a BadCommand.
std::string text(const json& command, const char* field) {
    const json& value = command.at(field);
    if (!value.is_string()) throw BadCommand(std::string(field) + " must be a text");
    return value.get<std::string>();
}

void rejectUnknownFields(const json& command) {
    for (const auto& [key, value] : command.items())
        if (std::find(knownFields.begin(), knownFields.end(), key) == knownFields.end())
            throw BadCommand("unknown field \"" + key + "\"");
}

// Starts from a copy of the current settings, so a field left out keeps its value: {"loadDelay":
// 2} changes the delay to 2 s and leaves fill and show as they were. Nothing here touches the
// network, which is why a throw at any field leaves it unchanged.
AdNetworkCommand parse(const json& command, const engine::AdNetworkSettings& current) {
    if (!command.is_object()) throw BadCommand("an adnetwork command must be a JSON object");
    rejectUnknownFields(command);
    // "op" may be missing, but when present it must match; a value that is not a text compares
    // unequal and is refused too.
    if (auto op = command.find("op"); op != command.end() && *op != "adnetwork")
        throw BadCommand("op must be \"adnetwork\"");
    AdNetworkCommand parsed{current, {}, {}, false};
    if (command.contains("fill")) {
        auto fill = engine::parseAdFill(text(command, "fill"));
        if (!fill) throw BadCommand("fill must be \"video\", \"failure\" or \"manual\"");
        parsed.settings.fill = *fill;
    }
    if (command.contains("loadDelay")) {
        const json& value = command["loadDelay"];
        // A value that is not a number becomes -1, which the range check below refuses with the
        // same message: "5" in quotes fails, 5 passes.
        double seconds = value.is_number() ? value.get<double>() : -1.0;
        if (!std::isfinite(seconds) || seconds < 0.0 || seconds > maxLoadDelay)
            throw BadCommand("loadDelay must be a number of seconds from 0 to 3600");
        parsed.settings.loadDelaySeconds = seconds;
    }
    if (command.contains("show")) {
        auto outcome = engine::parseAdShowOutcome(text(command, "show"));
        if (!outcome) throw BadCommand("show must be \"rewardedThenClosed\" or \"closedOnly\"");
        parsed.settings.show = *outcome;
    }
    if (command.contains("answer")) {
        std::string answer = text(command, "answer");
        if (answer != "video" && answer != "failure") throw BadCommand("answer must be \"video\" or \"failure\"");
        parsed.answerWithVideo = answer == "video";
    }
    if (command.contains("deliver")) {
        std::string event = text(command, "deliver");
        if (std::find(eventNames.begin(), eventNames.end(), event) == eventNames.end())
            throw BadCommand("deliver must be \"rewarded\", \"closed\" or \"failedToLoad\"");
        parsed.deliver = event;
    }
    if (command.contains("state")) {
        if (!command["state"].is_boolean()) throw BadCommand("state must be true or false");
        parsed.state = command["state"].get<bool>();
    }
    return parsed;
}

// Expects a name parse() has already checked against eventNames.
bool deliver(engine::AdNetwork& network, const std::string& event) {
    if (event == "rewarded") return network.deliverRewarded();
    if (event == "closed") return network.deliverClosed();
    return network.deliverFailedToLoad();
}

json stateOf(const engine::AdNetwork& network) {
    engine::AdNetworkState state = network.state();
    return {{"applicationId", state.applicationId},
            {"loads", state.loads},
            {"loadRequests", state.loadRequests},
            {"pendingLoads", state.pendingLoads},
            {"loaded", state.loaded},
            {"shows", state.shows},
            {"handlers",
             {{"rewarded", state.rewardedHandlers},
              {"closed", state.closedHandlers},
              {"failedToLoad", state.failedToLoadHandlers}}}};
}

} // namespace

json runAdNetworkCommand(engine::AdNetwork& network, const json& command) {
    try {
        AdNetworkCommand parsed = parse(command, network.settings());
        // Needs the network as well as the command, so it stands outside parse(), yet still before
        // setSettings: a refused deliver leaves the settings as they were.
        if (parsed.deliver && !network.bound()) throw BadCommand("no game is running to receive the event");
        network.setSettings(parsed.settings);
        json reply{{"ok", true},
                   {"fill", engine::toString(parsed.settings.fill)},
                   {"loadDelay", parsed.settings.loadDelaySeconds},
                   {"show", engine::toString(parsed.settings.show)}};
        if (parsed.answerWithVideo) reply["answered"] = network.answerPendingLoads(*parsed.answerWithVideo);
        if (parsed.deliver) {
            deliver(network, *parsed.deliver);
            reply["delivered"] = *parsed.deliver;
        }
        // Read last, so the counts include what answer and deliver in the same command have just
        // done.
        if (parsed.state) reply["state"] = stateOf(network);
        return reply;
    } catch (const std::exception& failure) {
        return {{"ok", false}, {"error", failure.what()}};
    }
}

} // namespace app

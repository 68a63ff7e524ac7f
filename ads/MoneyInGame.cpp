// The coin panel's labels and its pack buttons.
#include "ads/MoneyInGame.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "profile/DecimalText.h"

#include <string_view>

namespace Kelp {

namespace {

// The text after the first `count` characters (UTF-8 code points); empty when it has no more.
std::string_view afterCharacters(std::string_view text, std::size_t count) {
    // Each pass steps over one lead byte and its continuation bytes (10xxxxxx), so a character of
    // several bytes counts once. For "gold1000" and a count of 4, `at` ends at 4 and "1000" is
    // left.
    std::size_t at = 0;
    for (std::size_t seen = 0; seen < count; ++seen) {
        if (at >= text.size()) return {};
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    // `at` never passes the end, so a text of exactly `count` characters gives an empty view and
    // not an exception.
    return text.substr(at);
}

constexpr std::size_t ignoredCharacters = 4; // the pack identifier's letters

} // namespace

void MoneyInGame::onEnable() {
    engine::GameObject* shared = engine().find(Vorrel::objectName);
    // Null when the object or its component is absent; buy() then reports it at the press.
    VorrelPush = shared ? shared->getComponent<Vorrel>() : nullptr;
    // Walks the addresses of the references, since a label may be unset and must be tested before
    // it is written.
    for (auto* label : {&Gold1000, &Gold5000, &Gold10000, &Gold100000})
        if (*label) (*label)->text = packLabel;
}

void MoneyInGame::buy(const std::string& ID) {
    std::string_view amount = afterCharacters(ID, ignoredCharacters);
    auto value = profile::parseDecimal(amount);
    if (!value) {
        engine().reportError("MoneyInGame: \"" + ID +
                             "\" is no pack identifier (four characters, then a decimal amount); no video requested");
        return;
    }
    if (!VorrelPush) {
        engine().reportError("MoneyInGame: no active \"" + std::string(Vorrel::objectName) +
                             "\" with a Vorrel; no video requested");
        return;
    }
    // The amount is not compared with the packs here; Vorrel::grant does that once a video has
    // succeeded.
    VorrelPush->GetCoins(*value);
}

void MoneyInGame::describe(engine::Fields& fields) const {
    fields.add("VorrelPush", VorrelPush)
        .add("Gold1000", Gold1000)
        .add("Gold5000", Gold5000)
        .add("Gold10000", Gold10000)
        .add("Gold100000", Gold100000);
}

} // namespace Kelp

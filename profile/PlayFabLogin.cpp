// The profile store's start-up, parsing and saving. Everything that differs between the eight
// categories comes from the table in ItemCategory.h.
#include "profile/PlayFabLogin.h"
#include "profile/SoundOptions.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/PrintableText.h"
#include "profile/DecimalText.h"
#include "profile/ExperienceRule.h"
#include "profile/ItemCategory.h"

#include <optional>
#include <ranges>
#include <variant>

namespace profile {

namespace {

constexpr std::array cosmetics{Category::Skin, Category::Hair, Category::Beard, Category::Helmet, Category::Acess};
constexpr std::array weapons{Category::Pistol, Category::Rifle, Category::Knife};
// The equipped weapons are read at start-up in this order.
constexpr std::array weaponStartupOrder{Category::Rifle, Category::Knife, Category::Pistol};

std::string ownershipText(const std::vector<bool>& flags) {
    std::string text;
    for (bool owned : flags) text += owned ? '1' : '0';
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string shortened(const std::string& text) {
    constexpr std::size_t shown = 64;
    return text.size() <= shown ? text : text.substr(0, shown) + "...";
}

} // namespace

engine::Ref<PlayFabLogin> PlayFabLogin::playerInstance;

PlayFabLogin::PlayFabLogin() {
    for (const ItemCategory& category : itemCategories) (this->*category.flags).assign(category.items, false);
}

PlayFabLogin* PlayFabLogin::find(const engine::Engine& engine) {
    engine::GameObject* object = engine.find(objectName);
    return object ? object->getComponent<PlayFabLogin>() : nullptr;
}

// ---- start-up ---------------------------------------------------------------------------------

void PlayFabLogin::start() {
    takeUsernameLabel();
    engine().keepAcrossLoads(gameObject());
    registerOrLeave();
    for (Category weapon : weaponStartupOrder) loadEquipped(itemCategory(weapon));
    for (Category cosmetic : cosmetics) loadEquipped(itemCategory(cosmetic));
    loadCoins();
    writeFirstRunSoundOptions(engine());
    applySoundOptions(engine(), storedSoundOptions(engine()));
    if (engine().settings().hasKey(keys::SKINSDATA)) loadExistingProfile();
    else writeNewProfile();
    loadExperience();
    if (username.empty()) {
        if (UsernamePanel) UsernamePanel->setActive(true);
        else engine().reportError("PlayFabLogin: no name-entry panel (UsernamePanel) is configured");
    }
}

void PlayFabLogin::takeUsernameLabel() {
    engine::GameObject* label = engine().find(usernameObjectName);
    UsuarioTexto = label ? label->getComponent<engine::Text>() : nullptr;
    if (UsuarioTexto) UsuarioTexto->text = defaultUsername;
    else engine().reportError("PlayFabLogin: no active object \"Username\" with a text label");
}

// The engine destroys the object at the end of the frame; start-up goes on until then. The store
// that stays is handed this scene's name label and panel, since the scene's controls now reach it.
void PlayFabLogin::registerOrLeave() {
    if (!playerInstance) {
        playerInstance = this;
        return;
    }
    engine().destroy(gameObject());
    if (playerInstance.get() == this) return;
    playerInstance->UsuarioTexto = UsuarioTexto;
    playerInstance->UsernamePanel = UsernamePanel;
}

void PlayFabLogin::loadEquipped(const ItemCategory& category) {
    auto& settings = engine().settings();
    std::string& field = this->*category.equipped;
    if (category.equippedBy == Equipped::ByIndex) {
        if (settings.hasKey(category.equippedKey)) {
            field = std::to_string(storedInt(category.equippedKey));
        } else {
            settings.setInt(category.equippedKey, parseDecimal(category.equippedDefault).value());
            field = category.equippedDefault;
        }
        return;
    }
    if (!settings.hasKey(category.equippedKey))
        settings.setString(category.equippedKey, std::string(category.equippedDefault));
    field = storedString(category.equippedKey);
}

void PlayFabLogin::loadCoins() {
    auto& settings = engine().settings();
    if (!settings.hasKey(keys::COINS)) settings.setInt(keys::COINS, 0);
    coinString = std::to_string(storedInt(keys::COINS));
}

// Only "SKINSDATA" tells an existing profile; a missing ownership string reads as empty and leaves
// its flags as they were.
void PlayFabLogin::loadExistingProfile() {
    for (Category cosmetic : cosmetics) loadOwnership(itemCategory(cosmetic));
    username = storedString(keys::USERNAME);
    for (Category weapon : weapons) loadOwnership(itemCategory(weapon));
}

// The name stays empty, so the name-entry panel is shown.
void PlayFabLogin::writeNewProfile() {
    auto& settings = engine().settings();
    for (const ItemCategory& category : itemCategories) {
        settings.setString(category.ownershipKey, std::string(category.firstRunOwnership));
        loadOwnership(category);
    }
    settings.setInt(keys::XP, 0);
    settings.setInt(keys::LEVEL, 1);
}

void PlayFabLogin::loadOwnership(const ItemCategory& category) {
    this->*category.ownership = storedString(category.ownershipKey);
    parseOwnership(category);
}

// A malformed string keeps what could be read from it; the field then holds the string rebuilt
// from the flags, so the next save writes one digit per item.
void PlayFabLogin::parseOwnership(const ItemCategory& category) {
    std::string& field = this->*category.ownership;
    if (!parse(category, field)) field = ownershipText(this->*category.flags);
}

void PlayFabLogin::loadExperience() {
    XP = storedInt(keys::XP);
    Level = storedInt(keys::LEVEL);
    XPNextLevel = experienceToLeaveLevel(Level);
}

// ---- parsing ------------------------------------------------------------------------------------

void PlayFabLogin::GetSkins(const std::string& SkinsData) { parse(itemCategory(Category::Skin), SkinsData); }
void PlayFabLogin::GetHairs(const std::string& HairData) { parse(itemCategory(Category::Hair), HairData); }
void PlayFabLogin::GetBeards(const std::string& BeardData) { parse(itemCategory(Category::Beard), BeardData); }
void PlayFabLogin::GetHelmets(const std::string& HelmetData) { parse(itemCategory(Category::Helmet), HelmetData); }
void PlayFabLogin::GetAcess(const std::string& AcessData) { parse(itemCategory(Category::Acess), AcessData); }
void PlayFabLogin::GetPistol(const std::string& PistolData) { parse(itemCategory(Category::Pistol), PistolData); }
void PlayFabLogin::GetRifle(const std::string& RifleData) { parse(itemCategory(Category::Rifle), RifleData); }
void PlayFabLogin::GetKnife(const std::string& KnifeData) { parse(itemCategory(Category::Knife), KnifeData); }

// Any digit above 0 counts as owned; flags past the text's end keep their value. A character that
// is not a digit keeps its flag as it was, and counts as owned when the category was never read
// before (at start-up): a damaged character must never cost the player an item. Characters past
// the category's items are ignored. Either makes the text malformed, which is reported. Returns
// whether the text was well formed.
bool PlayFabLogin::parse(const ItemCategory& category, const std::string& text) {
    std::vector<bool>& flags = this->*category.flags;
    const auto which = static_cast<std::size_t>(category.category);
    const bool readBefore = ownershipRead_[which];
    ownershipRead_[which] = true;
    bool wellFormed = text.size() <= flags.size();
    for (std::size_t i = 0; i < text.size() && i < flags.size(); ++i) {
        if (isDigit(text[i])) flags[i] = text[i] > '0';
        else if (!readBefore) flags[i] = true;
        wellFormed = wellFormed && isDigit(text[i]);
    }
    if (!wellFormed) reportMalformed(category, text);
    return wellFormed;
}

void PlayFabLogin::reportMalformed(const ItemCategory& category, const std::string& text) {
    engine().reportError(
        "PlayFabLogin: the ownership string under \"" + std::string(category.ownershipKey) + "\" is malformed (\"" +
        shortened(text) + "\", " + std::to_string(text.size()) + " characters): it should be " +
        std::to_string(category.items) +
        " digits. Characters past the last item are ignored and a non-digit keeps the item as it was (owned "
        "when nothing was read before); the next save writes one digit per item");
}

// ---- reading typed settings ----------------------------------------------------------------------

// A key that holds another type reads as the type's default, as the settings store gives it;
// the fault in the stored data is reported.
std::int32_t PlayFabLogin::storedInt(const char* key) {
    checkStoredType(key, 0, "an int");
    return engine().settings().getInt(key);
}

std::string PlayFabLogin::storedString(const char* key) {
    checkStoredType(key, 2, "a string");
    return engine().settings().getString(key);
}

void PlayFabLogin::checkStoredType(const char* key, std::size_t expected, const char* expectedName) {
    const std::optional<engine::PrefValue> held = engine().settings().get(key);
    if (!held || held->index() == expected) return;
    std::string shown;
    if (const auto* i = std::get_if<std::int32_t>(&*held)) shown = "the int " + std::to_string(*i);
    else if (const auto* f = std::get_if<float>(&*held)) shown = "the float " + engine::printableNumber(*f);
    else shown = "the string \"" + shortened(std::get<std::string>(*held)) + "\"";
    engine().reportError("PlayFabLogin: the setting \"" + std::string(key) + "\" holds " + shown + ", not " +
                         expectedName + "; it reads as " + (expected == 0 ? "0" : "an empty string"));
}

// ---- saving -------------------------------------------------------------------------------------

void PlayFabLogin::SaveSkins() { save(itemCategory(Category::Skin), Write::Plain); }
void PlayFabLogin::SaveHair() { save(itemCategory(Category::Hair), Write::Plain); }
void PlayFabLogin::SaveBeard() { save(itemCategory(Category::Beard), Write::Plain); }
void PlayFabLogin::SaveHelmet() { save(itemCategory(Category::Helmet), Write::Plain); }
void PlayFabLogin::SaveAcess() { save(itemCategory(Category::Acess), Write::Plain); }
void PlayFabLogin::SavePistol() { save(itemCategory(Category::Pistol), Write::Plain); }
void PlayFabLogin::SaveRifle() { save(itemCategory(Category::Rifle), Write::Plain); }
void PlayFabLogin::SaveKnife() { save(itemCategory(Category::Knife), Write::Plain); }
void PlayFabLogin::SaveSkinsNoNet() { save(itemCategory(Category::Skin), Write::Offline); }
void PlayFabLogin::SaveHairNoNet() { save(itemCategory(Category::Hair), Write::Offline); }
void PlayFabLogin::SaveBeardNoNet() { save(itemCategory(Category::Beard), Write::Offline); }
void PlayFabLogin::SaveHelmetNoNet() { save(itemCategory(Category::Helmet), Write::Offline); }
void PlayFabLogin::SaveAcessNoNet() { save(itemCategory(Category::Acess), Write::Offline); }
void PlayFabLogin::SavePistolNoNet() { save(itemCategory(Category::Pistol), Write::Offline); }
void PlayFabLogin::SaveRifleNoNet() { save(itemCategory(Category::Rifle), Write::Offline); }
void PlayFabLogin::SaveKnifeNoNet() { save(itemCategory(Category::Knife), Write::Offline); }

// A category without flags leaves its field empty and writes nothing.
void PlayFabLogin::save(const ItemCategory& category, Write write) {
    const std::vector<bool>& flags = this->*category.flags;
    this->*category.ownership = ownershipText(flags);
    if (flags.empty()) return;
    if (write == Write::Plain) SetUserdata(coinString);
    else SetUserdataNoNet();
}

void PlayFabLogin::SetUserdata(const std::string& coins) {
    engine().log().log("SETADO");
    engine().log().log(coins);
    engine().settings().setInt(keys::SAVENONET, 0);
    writeProfile();
}

void PlayFabLogin::SetUserdataNoNet() {
    auto& settings = engine().settings();
    settings.setInt(keys::SAVENONET, 1);
    writeProfile();
    settings.setInt(keys::XP, XP);
    settings.setInt(keys::LEVEL, Level);
}

// The ownership strings in table order, then the equipped items from the knife back to the skin.
void PlayFabLogin::writeProfile() {
    for (const ItemCategory& category : itemCategories)
        engine().settings().setString(category.ownershipKey, this->*category.ownership);
    for (auto it = itemCategories.rbegin(); it != itemCategories.rend(); ++it) writeEquipped(*it);
}

// An equipped weapon index that is not a number leaves its stored value as it was.
void PlayFabLogin::writeEquipped(const ItemCategory& category) {
    const std::string& field = this->*category.equipped;
    auto& settings = engine().settings();
    if (category.equippedBy == Equipped::ByCode) return settings.setString(category.equippedKey, field);
    if (auto index = parseDecimal(field)) return settings.setInt(category.equippedKey, *index);
    engine().reportError("PlayFabLogin: the equipped item index \"" + shortened(field) + "\" for \"" +
                         category.equippedKey + "\" is not a number; the stored index is kept");
}

// ---- reloading and the name ---------------------------------------------------------------------

void PlayFabLogin::GetPlayerData() {
    if (storedInt(keys::SAVENONET) != 1) return;
    XP = storedInt(keys::XP);
    Level = storedInt(keys::LEVEL);
    for (const ItemCategory& category : itemCategories) this->*category.ownership = storedString(category.ownershipKey);
    coinString = std::to_string(storedInt(keys::COINS));
    username = storedString(keys::USERNAME);
    SetUserdata(coinString);
    for (const ItemCategory& category : itemCategories) parseOwnership(category);
}

void PlayFabLogin::GetUsername(const engine::Text& UsernameIn) { username = UsernameIn.text; }

void PlayFabLogin::OnclickLoginAndroid() {
    engine().settings().setString(keys::USERNAME, defaultUsername);
    if (UsuarioTexto) UsuarioTexto->text = engine().settings().getString(keys::USERNAME);
}

std::string PlayFabLogin::ReturnAndroidID() const { return engine().device().uniqueIdentifier; }

void PlayFabLogin::CheckUncheck(const engine::Toggle& toggle) { AutomaticLogin = toggle.isOn(); }

void PlayFabLogin::describe(engine::Fields& fields) const {
    fields.add("username", username).add("Level", Level).add("XP", XP).add("XPNextLevel", XPNextLevel);
    fields.add("UsernamePanel", UsernamePanel).add("UsuarioTexto", UsuarioTexto).add("AutomaticLogin", AutomaticLogin);
    fields.add("skinString", skinString).add("coinString", coinString).add("SkinAtivaString", SkinAtivaString);
    fields.add("hairString", hairString).add("HairAtivaString", HairAtivaString);
    fields.add("BeardString", BeardString).add("BeardAtivaString", BeardAtivaString);
    fields.add("helmetString", helmetString).add("HelmetAtivaString", HelmetAtivaString);
    fields.add("AcessString", AcessString).add("AcessAtivaString", AcessAtivaString);
    fields.add("PistolString", PistolString).add("PistolAtiva", PistolAtiva);
    fields.add("RifleAtiva", RifleAtiva).add("RifleString", RifleString);
    fields.add("KnifeAtiva", KnifeAtiva).add("KnifeString", KnifeString);
    fields.add("Skins", Skins).add("Hairs", Hairs).add("Beards", Beards).add("Helmets", Helmets);
    fields.add("Acess", Acess).add("Pistols", Pistols).add("Rifles", Rifles).add("Knifes", Knifes);
    fields.add("Loggedin", Loggedin);
}

} // namespace profile

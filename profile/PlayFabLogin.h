// The profile store: mirrors the player's profile (coins, experience and level, name, owned and
// equipped items of the eight categories) from the settings store, writes first-run defaults at
// start, offers the save operations, and outlives every scene. Found by name as
// "PlayFabLoginController"; every other behaviour keeps it in a field named PC.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace profile {

struct ItemCategory;

class PlayFabLogin : public engine::Behaviour {
public:
    static constexpr char objectName[] = "PlayFabLoginController";
    static constexpr char usernameObjectName[] = "Username"; // the label that start-up takes as UsuarioTexto
    static constexpr char defaultUsername[] = "玩家";        // "player"

    PlayFabLogin();

    std::string username;                          // empty: no name given yet
    int Level = 0;                                 // 1 on a new profile
    int XP = 0;                                    // experience gathered inside the current level
    int XPNextLevel = 0;                           // experience needed to leave the current level
    engine::Ref<engine::GameObject> UsernamePanel; // name-entry panel, shown at start when the name is empty
    engine::Ref<engine::Text> UsuarioTexto;        // the label of "Username", found at start
    bool AutomaticLogin = true;                    // set from a toggle; read by nothing else
    // Ownership strings and equipped items, mirrors of their keys (table in ItemCategory.h).
    std::string skinString;
    std::string coinString;      // "COINS" as decimal text; every writer of "COINS" updates it too
    std::string SkinAtivaString; // equipped cosmetics: item code
    std::string hairString;
    std::string HairAtivaString;
    std::string BeardString;
    std::string BeardAtivaString;
    std::string helmetString;
    std::string HelmetAtivaString;
    std::string AcessString;
    std::string AcessAtivaString;
    std::string PistolString;
    std::string PistolAtiva; // equipped weapons: item index as decimal text
    std::string RifleAtiva;
    std::string RifleString;
    std::string KnifeAtiva;
    std::string KnifeString;
    std::vector<bool> Skins, Hairs, Beards, Helmets, Acess, Pistols, Rifles, Knifes; // owned flag per item
    bool Loggedin = false; // configured in the scene; shops choose their save by it

    // The first instance that started; later instances destroy their own object. Reads empty
    // once that instance is destroyed.
    static engine::Ref<PlayFabLogin> playerInstance;
    // For tests that run engines side by side: forgets the registered instance.
    static void resetPlayerInstance() { playerInstance = nullptr; }
    // The profile store on the active object "PlayFabLoginController"; nullptr when there is none.
    static PlayFabLogin* find(const engine::Engine& engine);

    // Parse an ownership string into the category's flags.
    void GetSkins(const std::string& SkinsData);
    void GetHairs(const std::string& HairData);
    void GetBeards(const std::string& BeardData);
    void GetHelmets(const std::string& HelmetData);
    void GetAcess(const std::string& AcessData);
    void GetPistol(const std::string& PistolData);
    void GetRifle(const std::string& RifleData);
    void GetKnife(const std::string& KnifeData);

    // Rebuild one category's ownership string from its flags, then write the whole profile:
    // plainly (SetUserdata) or offline (SetUserdataNoNet).
    void SaveSkins();
    void SaveHair();
    void SaveBeard();
    void SaveHelmet();
    void SaveAcess();
    void SavePistol();
    void SaveRifle();
    void SaveKnife();
    void SaveSkinsNoNet();
    void SaveHairNoNet();
    void SaveBeardNoNet();
    void SaveHelmetNoNet();
    void SaveAcessNoNet();
    void SavePistolNoNet();
    void SaveRifleNoNet();
    void SaveKnifeNoNet();

    // Writes the profile with "SAVENONET" 0, logging "SETADO" and coins. Never "COINS", "XP",
    // "LEVEL" or "USERNAME".
    void SetUserdata(const std::string& coins);
    // Writes the profile with "SAVENONET" 1, then "XP" and "LEVEL". Never "COINS" or "USERNAME".
    void SetUserdataNoNet();
    // Only when the last write was offline: reloads the profile, writes it back plainly, parses it.
    void GetPlayerData();
    void GetUsername(const engine::Text& UsernameIn); // in memory only
    void OnclickLoginAndroid();
    std::string ReturnAndroidID() const;
    void CheckUncheck(const engine::Toggle& toggle);

    void describe(engine::Fields& fields) const override;

protected:
    void start() override;

private:
    enum class Write { Plain, Offline };

    void takeUsernameLabel();
    void registerOrLeave();
    void loadEquipped(const ItemCategory& category);
    void loadCoins();
    void loadExistingProfile();
    void writeNewProfile();
    void loadOwnership(const ItemCategory& category);
    void parseOwnership(const ItemCategory& category);
    void loadExperience();

    bool parse(const ItemCategory& category, const std::string& text);
    void save(const ItemCategory& category, Write write);
    void writeProfile();
    void writeEquipped(const ItemCategory& category);
    void reportMalformed(const ItemCategory& category, const std::string& text);
    std::int32_t storedInt(const char* key);
    std::string storedString(const char* key);
    void checkStoredType(const char* key, std::size_t expected, const char* expectedName);

    std::vector<bool> ownershipRead_ = std::vector<bool>(8); // per category: parsed at least once
};

} // namespace profile

// The match controller of a play scene ("RoomController"): applies the room chosen in the menu,
// switches on its bot spawners, keeps the match's tally, credits every kill of the player to the
// profile at once, and ends the match with the summary panel, the animated experience bar and the
// level-up pause. Its buttons leave for the menu, pay for another try, give up, or resume.
#pragma once

#include "match/RoomList.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayFabLogin.h"

#include <cstdint>
#include <vector>

namespace engine::character {
class Health;
}

namespace match {

class RoomController : public engine::Behaviour {
public:
    static constexpr char objectName[] = "RoomController";
    static constexpr int menuBuildIndex = 1;
    static constexpr double barStepSeconds = 0.009; // each step of the bar waits this much game time
    static constexpr float barStep = 0.1f;

    RoomController();

    bool End = false;               // the bar may take its next step
    std::int32_t Golds = 0;         // coins earned in this match
    std::int32_t Kills = 0;         // bots killed by the player in this match
    std::int32_t RoomMoney = 0;     // coins per kill, the room's GoldGain
    std::int32_t levelProgress = 0; // the profile's experience at match start
    std::int32_t Level = 0;         // the profile's level at match start, raised at each animated level-up
    std::int32_t XptoNext = 0;      // experience needed to leave Level
    std::int32_t XPGain = 0;        // experience shown by the bar: start plus every kill, less each level left
    engine::Ref<engine::GameObject> DeadPanel;
    engine::Ref<engine::GameObject> LevelUpPanel;
    engine::Ref<engine::GameObject> NoCoin;
    engine::Ref<engine::Text> KillText;
    engine::Ref<engine::Text> CoinsText;
    engine::Ref<engine::Text> PlayAgainText;
    engine::Ref<engine::Slider> Barprogress; // experience at match start, as a fraction of XptoNext
    engine::Ref<engine::Slider> Barupto;     // the animated bar
    std::int32_t XPRate = 0;                 // the room's experience multiplier
    engine::Ref<profile::PlayFabLogin> PC;
    engine::Ref<engine::character::Health> Player; // the player's character; the give-up button kills it
    std::vector<RoomList> RoomsList;               // index = room number
    engine::Ref<engine::MusicPlayer> Music;        // plays the chosen room's track

    void GiveCoinXP(int exp, int Coin);
    void EndGame();
    engine::Routine TempoUpto();
    void OnQuit();
    void OnHome();
    void RestartGame();
    void Play();

    // Credits one bot killed by the player: tally, coins and experience, the profile saved.
    void CreditKill();
    // Whether the give-up button ran in this frame: the player's death then is no arena's doing.
    bool gaveUpThisFrame() const;
    // The controller of the loaded play scene; nullptr when there is none.
    static RoomController* find(const engine::Engine& engine);

    void describe(engine::Fields& fields) const override;

protected:
    void start() override;
    void update() override;

private:
    const RoomList* room();
    int killExperience() const;
    bool actedThisFrame(long& stamp) const;
    void leaveMatch();

    bool roomFallbackReported_ = false;
    long quitFrame_ = -1;
    long restartFrame_ = -1;
};

} // namespace match

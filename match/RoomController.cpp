// The match controller: set-up, rewards, end of match and the experience bar's animation.
#include "match/RoomController.h"

#include "match/GeneralNumber.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Vibration.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "profile/Coins.h"
#include "profile/ExperienceRule.h"
#include "profile/ProfileKeys.h"
#include "shop/NomoneyPanel.h"

#include <string>

namespace match {

namespace {

// Tallies, like coin sums, stop at the 32-bit bounds instead of wrapping round.
constexpr auto plus = profile::coins::add;
using profile::coins::clamped;

} // namespace

RoomController::RoomController() {
    // The name is the key that update() hands to startRoutine(), so the two strings must stay the
    // same.
    registerRoutine("TempoUpto", [this] { return TempoUpto(); });
}

RoomController* RoomController::find(const engine::Engine& engine) {
    engine::GameObject* object = engine.find(objectName);
    return object ? object->getComponent<RoomController>() : nullptr;
}

// ---- set-up ------------------------------------------------------------------------------------

void RoomController::start() {
    // The profile is read once here. GiveCoinXP() changes PC during play, while levelProgress,
    // Level and XPGain keep the match's own copy for the bar at the end.
    PC = profile::PlayFabLogin::find(engine());
    if (PC) {
        levelProgress = PC->XP;
        Level = PC->Level;
        XPGain = PC->XP;
    } else {
        // Level and XPGain then keep their 0, and the match still runs with its tally.
        engine().reportError("RoomController: no active \"PlayFabLoginController\"; the match pays no profile");
    }
    // Worked out with or without a profile, because the bar's fractions here, in EndGame() and in
    // update() divide by it.
    XptoNext = profile::experienceToLeaveLevel(Level);
    if (Barprogress) Barprogress->setValue(float(levelProgress) / float(XptoNext));
    if (Barupto && Barprogress) Barupto->setValue(Barprogress->value());
    const RoomList* chosen = room();
    if (!chosen) return;
    RoomMoney = chosen->room.GoldGain;
    XPRate = chosen->room.XPRate;
    if (Music) {
        Music->track = chosen->room.music;
        Music->play();
    }
    // The bots come on last, once the pay per kill and the experience rate are set.
    if (chosen->BotSpawn) chosen->BotSpawn->setActive(true);
    else engine().reportError("RoomController: room \"" + chosen->room.RoomName + "\" has no BotSpawn group");
}

// The room stored under "ROOM" (room 0 when the key is missing). A number outside the list, kept
// from an older build, falls back to room 0, reported once.
const RoomList* RoomController::room() {
    // With no rooms the callers get nullptr: start() leaves the room's set-up out, and EndGame()
    // and RestartGame() take the fee as 0.
    if (RoomsList.empty()) {
        if (!roomFallbackReported_) engine().reportError("RoomController: RoomsList is empty");
        roomFallbackReported_ = true;
        return nullptr;
    }
    auto& settings = engine().settings();
    int number = settings.hasKey(profile::keys::ROOM) ? settings.getInt(profile::keys::ROOM) : 0;
    if (number < 0 || std::size_t(number) >= RoomsList.size()) {
        if (!roomFallbackReported_)
            engine().reportError("RoomController: the stored room " + std::to_string(number) + " is not one of the " +
                                 std::to_string(RoomsList.size()) + " rooms; playing room 0");
        roomFallbackReported_ = true;
        number = 0;
    }
    // Points into RoomsList, so it holds only as long as that vector is not changed.
    return &RoomsList[std::size_t(number)];
}

// ---- rewards -----------------------------------------------------------------------------------

// 50 x XPRate / Level, truncated; a kill pays at least 1, also when Level is 0.
int RoomController::killExperience() const {
    // The product is taken in 64 bits so that a large XPRate cannot overflow. XPRate 3 at level 4
    // gives 150 / 4 = 37; XPRate 1 at level 60 gives 0, which the next line raises to 1.
    std::int64_t q = Level == 0 ? 0 : std::int64_t(50) * XPRate / Level;
    return q > 0 ? clamped(q) : 1;
}

// The match's tally is raised before the profile is touched, so a kill counts on the summary even
// when GiveCoinXP() finds no profile. XPGain is not reduced at a level-up here; update() does that
// when the bar plays it back.
void RoomController::CreditKill() {
    Golds = plus(Golds, RoomMoney);
    Kills = plus(Kills, 1);
    int experience = killExperience();
    XPGain = plus(XPGain, experience);
    engine::playSound(*this, "coins");
    engine::playSound(*this, "kill");
    engine::vibration(engine()).vibrate("kill", 80);
    GiveCoinXP(experience, RoomMoney);
}

void RoomController::GiveCoinXP(int exp, int Coin) {
    auto& log = engine().log();
    if (!PC) {
        engine().reportError("RoomController: no profile store; the kill's coins and experience are lost");
        return;
    }
    log.log("Coin" + std::to_string(Coin));
    log.log("String" + PC->coinString);
    auto held = profile::coins::parse(PC->coinString);
    // Text that does not parse falls back to the stored COINS number, so the kill is still paid.
    if (!held) {
        engine().reportError("RoomController: the coin text \"" + PC->coinString + "\" is no number; using \"COINS\"");
        held = engine().settings().getInt(profile::keys::COINS);
    }
    // The new sum goes to both coinString and the COINS setting, which keeps the two in step.
    int n = plus(Coin, *held);
    PC->coinString = std::to_string(n);
    PC->XP = plus(PC->XP, exp);
    log.log("Coin" + std::to_string(Coin));
    log.log("String" + PC->coinString);
    log.log("XP" + std::to_string(PC->XP));
    log.log("Level" + std::to_string(PC->XPNextLevel));
    // At most one level is gained per call, and the rest carries over: 95 + 10 experience against
    // 100 leaves 5 on the next level. XP is reduced before XPNextLevel is replaced, since it must
    // lose the old level's need.
    if (PC->XP >= PC->XPNextLevel) {
        PC->Level = plus(PC->Level, 1);
        PC->XP = PC->XP - PC->XPNextLevel;
        PC->XPNextLevel = profile::experienceToLeaveLevel(PC->Level);
    }
    engine().settings().setInt(profile::keys::COINS, n);
    PC->SaveHairNoNet();
}

// ---- end of match ------------------------------------------------------------------------------

void RoomController::EndGame() {
    if (DeadPanel) DeadPanel->setActive(true);
    const RoomList* chosen = room();
    int fee = chosen ? chosen->room.GoldWaste : 0;
    // What another try takes from the coins, "-0" for a free room.
    if (PlayAgainText) PlayAgainText->text = "-" + std::to_string(fee);
    // Both bars go back to the experience at match start, from where update() animates Barupto
    // towards XPGain.
    if (Barprogress) Barprogress->setValue(float(levelProgress) / float(XptoNext));
    if (Barupto && Barprogress) Barupto->setValue(Barprogress->value());
    // Arms update(), which does nothing until End is set.
    End = true;
    if (KillText) KillText->text = std::to_string(Kills);
    if (CoinsText) CoinsText->text = std::to_string(Golds);
    if (PC) PC->SaveHairNoNet();
}

// One check of the bar each frame: a step towards XPGain / XptoNext, or the arrival.
void RoomController::update() {
    // End passes the turn between update() and TempoUpto(): the routine clears it while it waits
    // and sets it again for the next check.
    if (!End || !Barupto) return;
    float target = float(XPGain) / float(XptoNext);
    engine().log().log(generalNumber(target));
    engine().log().log(generalNumber(Barupto->value()));
    // A bar that reads exactly 1 counts as arrived even when the target lies above 1. Otherwise it
    // steps until it reaches or passes the target: from 0.4 towards 0.75 it stops at about 0.8.
    if (Barupto->value() != 1.0f && Barupto->value() < target) {
        startRoutine("TempoUpto");
        return;
    }
    // Arrived: no more checks unless the routine started below sets End again.
    End = false;
    if (XPGain < XptoNext) return;
    // Must use the need of the level being left, so it comes before XptoNext is replaced. With 117
    // gained and 100 needed, 17 remain for the next round of the bar.
    XPGain -= XptoNext;
    // With nothing left over the bar stays as it is and no further step is started.
    if (XPGain >= 1) {
        Barupto->setValue(0.0f);
        if (Barprogress) Barprogress->setValue(0.0f);
        startRoutine("TempoUpto");
    }
    Level = plus(Level, 1);
    engine().log().log("UPOU");
    engine::playSound(*this, "level-up");
    XptoNext = profile::experienceToLeaveLevel(Level);
    if (LevelUpPanel) LevelUpPanel->setActive(true);
    // TempoUpto() waits in game time, so the bar's next round stands still until Play() sets the
    // scale back to 1.
    engine().setTimeScale(0.0f);
}

engine::Routine RoomController::TempoUpto() {
    End = false;
    co_await engine::waitSeconds(barStepSeconds);
    End = true;
    if (Barupto) Barupto->setValue(Barupto->value() + barStep);
}

// ---- buttons -----------------------------------------------------------------------------------

// A second press in the frame of the first does nothing.
bool RoomController::actedThisFrame(long& stamp) const {
    // Each button passes its own stamp, so giving up does not block play-again in the same frame.
    // The stamps start at -1, which matches no frame.
    long frame = engine().time().frameCount;
    if (stamp == frame) return true;
    stamp = frame;
    return false;
}

// True already while Player->die() runs, because OnQuit() stamps the frame first.
bool RoomController::gaveUpThisFrame() const { return quitFrame_ == engine().time().frameCount; }

void RoomController::OnQuit() {
    if (actedThisFrame(quitFrame_)) return;
    if (Player) Player->die(""); // the player's death ends the match through the death hook
    // Called directly as well, so the summary also shows when Player is not set.
    EndGame();
}

// The level-up pause holds the time scale at 0; the next scene's timed routines would never run,
// so leaving the match sets it back to 1.
void RoomController::leaveMatch() { engine().setTimeScale(1.0f); }

void RoomController::OnHome() {
    leaveMatch();
    engine().loadScene(menuBuildIndex);
}

void RoomController::RestartGame() {
    if (actedThisFrame(restartFrame_)) return;
    const RoomList* chosen = room();
    int fee = chosen ? chosen->room.GoldWaste : 0;
    // Unlike GiveCoinXP(), there is no fallback to the setting: without a readable amount the
    // match is not restarted.
    auto held = PC ? profile::coins::parse(PC->coinString) : std::nullopt;
    if (!held) {
        engine().reportError("RoomController: the coin text is no number (or no profile store); play-again "
                             "charges nothing");
        return;
    }
    // Coins equal to the fee are enough, so a free room passes with 0 coins.
    if (*held < fee) {
        if (NoCoin) shop::NomoneyPanel::showWithPrice(*NoCoin, fee); // the full fee, not what is missing
        return;
    }
    auto& settings = engine().settings();
    settings.setInt(profile::keys::COINS, profile::coins::subtract(settings.getInt(profile::keys::COINS), fee));
    // PC is set here, since held has a value only when there is a profile.
    PC->coinString = std::to_string(settings.getInt(profile::keys::COINS));
    leaveMatch();
    engine().reloadScene();
}

void RoomController::Play() { engine().setTimeScale(1.0f); }

void RoomController::describe(engine::Fields& fields) const {
    nlohmann::json rooms = nlohmann::json::array();
    for (const RoomList& each : RoomsList)
        rooms.push_back({{"RoomName", each.room.RoomName},
                         {"XPRate", each.room.XPRate},
                         {"GoldGain", each.room.GoldGain},
                         {"Dificult", each.room.Dificult},
                         {"GoldWaste", each.room.GoldWaste},
                         {"music", each.room.music},
                         {"BotSpawn", fields.encode(each.BotSpawn)}});
    fields.add("End", End)
        .add("Golds", Golds)
        .add("Kills", Kills)
        .add("RoomMoney", RoomMoney)
        .add("levelProgress", levelProgress)
        .add("Level", Level)
        .add("XptoNext", XptoNext)
        .add("XPGain", XPGain)
        .add("DeadPanel", DeadPanel)
        .add("LevelUpPanel", LevelUpPanel)
        .add("NoCoin", NoCoin)
        .add("KillText", KillText)
        .add("CoinsText", CoinsText)
        .add("PlayAgainText", PlayAgainText)
        .add("Barprogress", Barprogress)
        .add("Barupto", Barupto)
        .add("XPRate", XPRate)
        .add("PC", PC)
        .add("Player", Player)
        .add("RoomsList", rooms)
        .add("Music", Music);
}

} // namespace match

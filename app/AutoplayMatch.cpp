/*
 * Advances one match by polling: afterFrame looks at the game once per call and takes whatever
 * step the flags allow, so nothing here waits in a loop. With a room set, the flags lead from
 * waiting for the menu, to paying (entered_ or failed_), to following the match controller, to
 * figures_ at the player's death, and to over_ once the summary has come to rest. Both failed_ and
 * over_ are final. Without a room those states stay unused and the autoplay brain is merely
 * switched on each frame.
 */
#include "app/AutoplayMatch.h"

#include "app/ObjectPath.h"
#include "app/RoomEntry.h"
#include "match/RoomController.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayFabLogin.h"
#include "scenes/content/GameContent.h"

namespace app {

namespace {

constexpr int summaryQuietFrames = 3; // frames without a step of the bar before the summary is told

// Null unless the object is active in the hierarchy, so a button on a hidden panel is not clicked.
engine::Button* usableButton(engine::Engine& engine, const std::string& path) {
    engine::GameObject* object = resolveObjectPath(engine, path);
    return object && object->activeInHierarchy() ? object->getComponent<engine::Button>() : nullptr;
}

std::string label(engine::Engine& engine, const std::string& path) {
    engine::GameObject* object = resolveObjectPath(engine, path);
    auto* text = object ? object->getComponent<engine::Text>() : nullptr;
    return text ? text->text : "?";
}

} // namespace

AutoplayMatch::AutoplayMatch(std::optional<int> room, engine::character::AutoplaySkill skill,
                             std::function<void(const std::string&)> say)
    : room_(room), skill_(skill), say_(std::move(say)) {}

void AutoplayMatch::afterFrame(engine::Engine& engine) {
    if (!room_) {
        switchOnAutoplay(engine, skill_);
        return;
    }
    if (failed_ || over_) return;
    if (!entered_) {
        if (menuReady(engine)) enter(engine);
        return;
    }
    follow(engine);
}

void AutoplayMatch::enter(engine::Engine& engine) {
    RoomEntry entry = enterRoomThroughMenu(engine, *room_);
    std::string room = "room " + std::to_string(*room_);
    if (!entry.paid) {
        // There is no second attempt: the flag stops later frames before they reach this method.
        failed_ = true;
        say_(room + " was not entered: " + entry.problem);
        return;
    }
    entered_ = true;
    say_("paid " + room + ": " + std::to_string(entry.fee) + " coins, " + std::to_string(entry.coinsAfter) +
         " coins left");
}

void AutoplayMatch::follow(engine::Engine& engine) {
    auto* controller = match::RoomController::find(engine);
    if (!controller) return; // still loading
    if (!playing_) {
        playing_ = true;
        startTime_ = engine.time().time;
        // The baseline for the first kill's experience, since tellKills reports only the growth
        // from here.
        xpGainSeen_ = controller->XPGain;
        say_("the match in " + engine.activeScene().name() + " begins");
    }
    switchOnAutoplay(engine, skill_);
    // Kills are told before the death check, so one counted in the frame of the player's death
    // still comes ahead of it.
    tellKills(engine);
    if (!figures_ && playerDead(engine)) {
        figures_ = matchFigures(engine, startTime_);
        say_("the player's character died");
    }
    if (figures_) watchSummary(engine);
}

void AutoplayMatch::tellKills(engine::Engine& engine) {
    auto* controller = match::RoomController::find(engine);
    if (controller->Kills == killsTold_) return;
    killsTold_ = controller->Kills;
    // XPGain is a running total: going from 40 to 65 is told as +25. Two kills counted within one
    // frame share a line.
    int experience = controller->XPGain - xpGainSeen_;
    xpGainSeen_ = controller->XPGain;
    std::string line = "kill " + std::to_string(killsTold_) + ": +" + std::to_string(controller->RoomMoney) +
                       " coins, +" + std::to_string(experience) + " experience";
    if (auto* store = profile::PlayFabLogin::find(engine))
        line += "; the profile holds " + store->coinString + " coins, level " + std::to_string(store->Level) + " with " +
                std::to_string(store->XP) + " of " + std::to_string(store->XPNextLevel) + " experience";
    say_(line);
}

// The summary's bar runs to its end; a level-up pause is resumed through its button.
void AutoplayMatch::watchSummary(engine::Engine& engine) {
    auto* controller = match::RoomController::find(engine);
    if (engine.time().timeScale == 0.0f) {
        if (auto* resume = usableButton(engine, "RoomController/LevelUpPanel/Play")) {
            say_("level up: " + std::to_string(controller->Level));
            resume->click();
        }
        // Paused frames are not quiet ones; the count starts over after the resume.
        quietFrames_ = 0;
        return;
    }
    // Any frame with End set restarts the count. With End clear three frames running it goes 1, 2,
    // 3, and the third passes the test below.
    quietFrames_ = controller->End ? 0 : quietFrames_ + 1;
    if (quietFrames_ < summaryQuietFrames) return;
    over_ = true;
    say_("summary: " + label(engine, "RoomController/DeadPanel/KillText") + " kills, " +
         label(engine, "RoomController/DeadPanel/CoinsText") + " coins, play again " +
         label(engine, "RoomController/DeadPanel/PlayAgainText"));
    say_(describeFigures(*figures_));
}

} // namespace app

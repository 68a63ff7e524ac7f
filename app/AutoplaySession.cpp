// The autoplayed session's steps, through the scenes' own buttons.
#include "app/AutoplaySession.h"

#include "app/ObjectPath.h"
#include "app/RoomEntry.h"
#include "app/StopSignals.h"
#include "match/RoomController.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "profile/Coins.h"
#include "profile/PlayFabLogin.h"
#include "profile/ProfileKeys.h"
#include "scenes/content/GameContent.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace app {

namespace {

constexpr int menuScene = 1;
// Both waits are measured in unscaled time, which is separate from the game time that a level-up
// pause stops.
constexpr double sceneWaitSeconds = 30.0;
constexpr double summaryWaitSeconds = 120.0;

// A step that cannot go on: the session ends with this message.
struct Stuck : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A stop signal came: the session ends before its next frame, as a quit ends it.
struct Stopped {};

class Session {
public:
    // The engine, the options and the callback are held by reference and must outlive the session.
    Session(engine::Engine& engine, const AutoplayOptions& options, const std::function<void(const std::string&)>& say)
        : engine_(engine), options_(options), say_(say) {}

    // Steps frames until the active scene has the given build index, or with atLeast that index or
    // a higher one. Returning early is not possible before one more frame has run in the new
    // scene.
    void waitForScene(int buildIndex, bool atLeast = false) {
        double until = engine_.time().unscaledTime + sceneWaitSeconds;
        auto arrived = [&] {
            int index = engine_.activeScene().buildIndex();
            return atLeast ? index >= buildIndex : index == buildIndex;
        };
        // Arrival is tested before the deadline, so a scene that comes in the last allowed frame
        // still counts.
        while (!arrived()) {
            if (engine_.time().unscaledTime > until) throw Stuck("no scene " + std::to_string(buildIndex) + " came");
            step();
        }
        step(); // its objects start
    }

    // Every frame of the session goes through here, so that a stop is seen within a frame.
    void step() {
        // Thrown before the frame runs, so no game state changes after the stop is seen.
        if (stopRequested()) throw Stopped{};
        engine_.step();
    }

    // True only for an object that is active along with its parents. The shop methods rely on this
    // to tell an open panel from a closed one, and an offered item from an owned one.
    bool exists(const std::string& path) {
        engine::GameObject* object = resolveObjectPath(engine_, path);
        return object && object->activeInHierarchy();
    }

    // Demands an active object with a Button and throws Stuck otherwise, so a path is checked with
    // exists first wherever its absence is acceptable.
    void click(const std::string& path) {
        engine::GameObject* object = resolveObjectPath(engine_, path);
        auto* button = object && object->activeInHierarchy() ? object->getComponent<engine::Button>() : nullptr;
        if (!button) throw Stuck("no button to click at " + path);
        button->click();
        // One frame lets the game react to the click before the caller looks at the scene again.
        step();
    }

    const scenes::GameContent& content() const {
        return options_.content ? *options_.content : *scenes::builtInContent();
    }

    // Reads the profile afresh on each call, because purchases and matches change it. A missing
    // profile object or a coin string that does not parse counts as 0, which makes the choices
    // cautious.
    int coins() {
        auto* store = profile::PlayFabLogin::find(engine_);
        return store ? profile::coins::parse(store->coinString).value_or(0) : 0;
    }

    // The dearest room whose fee the coins cover (the free room when none is covered).
    int dearestAffordableRoom(int coins) {
        const auto& rooms = content().rooms;
        int chosen = -1;
        // With 500 coins and fees of 0, 100, 300 and 1000 this picks 300. The strict comparison
        // keeps the earlier of two rooms with equal fees, and the rooms need not be sorted.
        for (std::size_t r = 0; r < rooms.size(); ++r)
            if (rooms[r].GoldWaste <= coins && (chosen < 0 || rooms[r].GoldWaste > rooms[std::size_t(chosen)].GoldWaste))
                chosen = int(r);
        if (chosen < 0) throw Stuck("no room's fee is covered by " + std::to_string(coins) + " coins");
        return chosen;
    }

    // Opens the rifle shop and buys the next rifle (the first not owned after the equipped one), and
    // the one after it, for as long as the coins left still cover `reserve`, the fee of the room the
    // player means to play again. A purchase closes the shop, so each one opens it anew.
    void upgradeRifle(int reserve) {
        const std::string shop = "Canvas/Shops/RifleShop";
        for (;;) {
            // On the first pass the shop is normally closed, and after a purchase it is closed
            // again, so each pass checks before it opens.
            if (!exists(shop)) {
                if (!exists("Canvas/Shops/ShopMenu/OpenRifleShop")) throw Stuck("the menu has no rifle shop");
                click("Canvas/Shops/ShopMenu/OpenRifleShop");
            }
            const scenes::ItemRecord* next = nextRifle(shop);
            // The price may use up everything above the reserve, but nothing of it: with 900 coins
            // and a reserve of 200, a rifle for 700 is bought and one for 701 ends the loop. A
            // reserve above the coins gives a negative budget, which no price from 0 up fits.
            if (!next || next->Valor > coins() - reserve) break;
            std::string panel = shop + "/Items/" + next->code + "/Panel";
            // The buy button sits on a confirmation panel, so the item's own button has to be
            // clicked first.
            click(panel + "/PanelBuy/OpenConfirm");
            click(panel + "/panelConfirm/Buy");
            say_("autoplay: bought " + next->SkinName + " for " + std::to_string(next->Valor) + " coins");
        }
        if (exists("Canvas/PanelNomoney/Close")) click("Canvas/PanelNomoney/Close");
        if (exists(shop + "/Close")) click(shop + "/Close");
    }

    // The first rifle after the equipped one that the open shop offers for sale, if any.
    const scenes::ItemRecord* nextRifle(const std::string& shop) {
        // The stored value is used as an index into this same list, so the list's order decides
        // which rifle is next.
        const auto& rifles = content().items(profile::Category::Rifle).items;
        int equipped = int(engine_.settings().getInt(profile::keys::RIFLEATIVA));
        // Starts just past the equipped rifle: index 2 starts at 3, and a stored -1 starts at 0.
        // Cheaper rifles skipped earlier in the list are therefore not considered.
        for (std::size_t i = std::size_t(std::max(0, equipped + 1)); i < rifles.size(); ++i)
            if (exists(shop + "/Items/" + rifles[i].code + "/Panel/PanelBuy/OpenConfirm")) return &rifles[i];
        return nullptr;
    }

    int fee(int room) {
        const auto& rooms = content().rooms;
        return room >= 0 && std::size_t(room) < rooms.size() ? rooms[std::size_t(room)].GoldWaste : 0;
    }

    std::string equippedRifle() {
        const auto& rifles = content().items(profile::Category::Rifle).items;
        // A negative setting is read as the first rifle, and an index past the list gives "?", so
        // the campaign line can be written either way.
        auto index = std::size_t(std::max<long long>(0, engine_.settings().getInt(profile::keys::RIFLEATIVA)));
        return index < rifles.size() ? rifles[index].SkinName : "?";
    }

    int level() {
        auto* store = profile::PlayFabLogin::find(engine_);
        return store ? store->Level : 0;
    }

    // Opens the pistol shop and buys the cheapest pistol not owned yet, if the coins left after it
    // still cover `reserve`, the fee of the room the player is about to pay.
    void visitPistolShop(int reserve = 0) {
        const std::string shop = "Canvas/Shops/PistolShop";
        if (!exists("Canvas/Shops/ShopMenu/OpenPistolShop")) {
            say_("autoplay: the menu has no pistol shop; nothing bought");
            return;
        }
        click("Canvas/Shops/ShopMenu/OpenPistolShop");
        const auto& pistols = content().items(profile::Category::Pistol).items;
        const scenes::ItemRecord* chosen = nullptr;
        for (const auto& item : pistols)
            if (exists(shop + "/Items/" + item.code + "/Panel/PanelBuy/OpenConfirm") &&
                (!chosen || item.Valor < chosen->Valor))
                chosen = &item;
        if (!chosen) say_("autoplay: every pistol is owned already");
        else if (chosen->Valor > coins() - reserve)
            say_("autoplay: " + chosen->SkinName + " costs " + std::to_string(chosen->Valor) + ", " +
                 std::to_string(coins()) + " coins are not enough" +
                 (reserve > 0 ? " besides the room's fee of " + std::to_string(reserve) : ""));
        else {
            std::string panel = shop + "/Items/" + chosen->code + "/Panel";
            click(panel + "/PanelBuy/OpenConfirm");
            click(panel + "/panelConfirm/Buy");
            say_("autoplay: bought " + chosen->SkinName + " for " + std::to_string(chosen->Valor) + " coins");
            say_("autoplay: the equipped pistol is now " +
                 std::to_string(engine_.settings().getInt(profile::keys::PISTOLATIVA)));
        }
        if (exists("Canvas/PanelNomoney/Close")) click("Canvas/PanelNomoney/Close");
        click(shop + "/Close");
    }

    // The cheapest room with a fee that the coins cover, or else the free one.
    int chooseRoom() {
        // A room given in the options is taken as it is, without weighing its fee against the
        // coins.
        if (options_.room) return *options_.room;
        const auto& rooms = content().rooms;
        int chosen = -1;
        // Free rooms are left out of this pass, since a fee of 0 would otherwise win as the
        // cheapest. With 250 coins and fees of 0, 100 and 200 the choice is 100; with 50 coins the
        // loop below finds the free room.
        for (std::size_t r = 0; r < rooms.size(); ++r)
            if (rooms[r].GoldWaste > 0 && rooms[r].GoldWaste <= coins() &&
                (chosen < 0 || rooms[r].GoldWaste < rooms[std::size_t(chosen)].GoldWaste))
                chosen = int(r);
        if (chosen >= 0) return chosen;
        for (std::size_t r = 0; r < rooms.size(); ++r)
            if (rooms[r].GoldWaste == 0) return int(r);
        throw Stuck("no room's fee is covered by " + std::to_string(coins()) + " coins");
    }

    void payRoom(int room) {
        say_("autoplay: paying room " + std::to_string(room) + " with " + std::to_string(coins()) + " coins");
        RoomEntry entry = enterRoomThroughMenu(engine_, room);
        if (!entry.paid) throw Stuck(entry.problem);
        // Play scenes have build indices from 2 up, so any of them ends the wait, whichever room
        // was paid.
        waitForScene(menuScene + 1, true);
    }

    // Runs the match from its first playable frame to the player's death or the time limit, and
    // returns the figures measured from that start. The play scene must already be active, which
    // payRoom sees to.
    MatchFigures fight() {
        switchOnAutoplay(engine_, options_.skill);
        double start = engine_.time().time;
        while (!playerDead(engine_)) {
            // The limit is checked before each frame in game time. Giving up takes two clicks, the
            // quit button and its confirmation, and then leaves the loop just as a death does.
            if (engine_.time().time - start > options_.matchLimitSeconds) {
                say_("autoplay: the match is long enough; giving up");
                click("RoomController/OnQuit");
                click("RoomController/GiveUpConfirm/Confirm");
                break;
            }
            step();
        }
        return matchFigures(engine_, start);
    }

    // The summary's bar runs to its end; each level-up pause is resumed.
    void watchSummary() {
        auto* controller = match::RoomController::find(engine_);
        if (!controller) throw Stuck("no RoomController after the match");
        double until = engine_.time().unscaledTime + summaryWaitSeconds;
        // Ends after three frames in a row with End clear; End being set or a level-up resets the
        // count. For instance, two clear frames, one with End set and three more clear ones end
        // the loop at the sixth.
        for (int quietFrames = 0; quietFrames < 3;) {
            if (engine_.time().unscaledTime > until) throw Stuck("the summary's bar never stopped");
            step();
            // Both conditions are needed: the button has to be on screen and the game paused, so a
            // panel still showing after the resume is not clicked again.
            if (exists("RoomController/LevelUpPanel/Play") && engine_.time().timeScale == 0.0f) {
                say_("autoplay: level up; resuming");
                click("RoomController/LevelUpPanel/Play");
                quietFrames = 0;
            } else {
                quietFrames = controller->End ? 0 : quietFrames + 1;
            }
        }
        say_("autoplay: summary " + text("RoomController/DeadPanel/KillText") + " kills, " +
             text("RoomController/DeadPanel/CoinsText") + " coins, play again " +
             text("RoomController/DeadPanel/PlayAgainText"));
    }

    // Unlike exists and click, this reads inactive objects too, and gives "?" where there is no
    // Text.
    std::string text(const std::string& path) {
        engine::GameObject* object = resolveObjectPath(engine_, path);
        auto* label = object ? object->getComponent<engine::Text>() : nullptr;
        return label ? label->text : "?";
    }

private:
    engine::Engine& engine_;
    const AutoplayOptions& options_;
    const std::function<void(const std::string&)>& say_;
};

} // namespace

namespace {

// One match after another on the same profile, each line telling where the profile stands.
void playCampaign(Session& session, const AutoplayOptions& options, AutoplayOutcome& outcome,
                  const std::function<void(const MatchFigures&)>& figures,
                  const std::function<void(const std::string&, int done)>& campaign) {
    session.waitForScene(menuScene);
    std::optional<int> lastRoom = options.room;
    for (int match = 1; match <= options.matches; ++match) {
        // A player spends on the next rifle first while the room it played last stays paid for; it
        // moves up to a dearer room with the coins that are left.
        session.upgradeRifle(lastRoom ? session.fee(*lastRoom) : 0);
        int room = options.room ? *options.room : session.dearestAffordableRoom(session.coins());
        lastRoom = room;
        int before = session.coins();
        session.payRoom(room);
        const MatchFigures played = session.fight();
        ++outcome.matchesPlayed;
        figures(played);
        session.watchSummary();
        session.click("RoomController/DeadPanel/OnHome");
        session.waitForScene(menuScene);
        if (campaign)
            campaign("campaign: match " + std::to_string(match) + "/" + std::to_string(options.matches) + ", room " +
                         std::to_string(room) + ", " + std::to_string(played.kills) + " kills, " +
                         std::to_string(session.coins() - before) + " coins net, " + std::to_string(session.coins()) +
                         " coins, level " + std::to_string(session.level()) + ", rifle " + session.equippedRifle(),
                     match);
    }
}

} // namespace

std::string progressBar(int done, int total, int width) {
    // Integer division rounds down, so 5 of 20 at width 30 gives 7 marks and the bar fills only
    // when done reaches total. The 64-bit product avoids overflow, and a total of 0 or less draws
    // a full bar. Callers keep done between 0 and total, since the number of dots is width minus
    // marks.
    int marks = total > 0 ? int(std::int64_t(done) * width / total) : width;
    std::string digits = std::to_string(total);
    std::string count = std::to_string(done);
    // Pads the count to the total's width, so 5 of 20 gets one space more than 12 of 20 and
    // successive lines align.
    return "[" + std::string(std::size_t(marks), '#') + std::string(std::size_t(width - marks), '.') + "] " +
           std::string(digits.size() - std::min(digits.size(), count.size()), ' ') + count + "/" + digits + " matches";
}

AutoplayOutcome playAutoplaySession(engine::Engine& engine, const AutoplayOptions& options,
                                    const std::function<void(const std::string&)>& say,
                                    const std::function<void(const MatchFigures&)>& figures,
                                    const std::function<void(const std::string&, int done)>& campaign) {
    AutoplayOutcome outcome;
    Session session(engine, options, say);
    try {
        if (options.matches > 0) {
            playCampaign(session, options, outcome, figures, campaign);
            outcome.completed = true;
            return outcome;
        }
        session.waitForScene(menuScene);
        int room = session.chooseRoom(); // before the shop, so that the fee stays paid for
        session.visitPistolShop(session.fee(room));
        session.payRoom(room);
        const MatchFigures played = session.fight();
        ++outcome.matchesPlayed;
        figures(played);
        session.watchSummary();
        session.click("RoomController/DeadPanel/OnHome");
        session.waitForScene(menuScene);
        session.visitPistolShop();
        outcome.completed = true;
    } catch (const Stuck& stuck) {
        say(std::string("autoplay: stopped: ") + stuck.what());
    } catch (const Stopped&) {
        outcome.stopped = true;
        say("autoplay: a stop signal ended the session");
    }
    return outcome;
}

} // namespace app

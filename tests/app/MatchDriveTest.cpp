// A match driven through `arena drive` as a tester drives it: kills by "Player" pay the room and
// bring a replacement at once, a bot killed by another bot goes after 5 s and is not replaced, the
// player's death shows the summary with its bar and level-up pause; and `arena autoplay` replays a
// whole session line for line by seed.
#include "app/AutoplaySession.h"
#include "scenes/content/GameContent.h"
#include "support/ChildProcess.h"
#include "support/ProfileFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <sstream>

using nlohmann::json;
using testing_support::LiveProcess;
using testing_support::TempDir;

namespace {

// Runs the game as a child process and checks matches from outside, by its answers and its printed
// output. Drive keeps one process alive and trades one JSON line for one JSON line, so a test can
// choose its next command from the last answer. The autoplay tests instead run whole sessions to
// their end and compare or search the text. What a driven match does depends on the order of
// commands: preferences are set before the menu loads, and the log is emptied before a step whose
// lines are compared.
class Drive {
public:
    explicit Drive(const std::string& profile) : process_({ARENA_BINARY, "drive", "--profile", profile}) {}
    // The ok argument is the outcome the caller expects, so a command meant to be refused passes
    // false. When no line comes within 20 seconds, an answer with ok false is made up in its
    // place.
    json operator()(json command, bool ok = true) {
        EXPECT_TRUE(process_.write(command.dump() + "\n"));
        auto line = process_.readLine(std::chrono::seconds(20));
        if (!line) return {{"ok", false}, {"error", "no answer"}};
        json answer = json::parse(*line);
        EXPECT_EQ(answer["ok"].get<bool>(), ok) << command << " -> " << answer;
        return answer;
    }
    // Root paths ("#k") of the loaded scene's bots, in the order they were made.
    std::vector<std::string> bots() {
        std::vector<std::string> paths;
        json roots = (*this)({{"op", "tree"}})["scene"]["roots"];
        // The number is the place among all roots, not among bots: roots Player, Bot,
        // RoomController, Bot give "#1" and "#3". A path holds only while no earlier root goes
        // away, so the list is taken again after changes. Dead bots count as long as their bodies
        // stay.
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (roots[i]["name"] == "Bot") paths.push_back("#" + std::to_string(i));
        return paths;
    }
    json fields(const std::string& path, const char* component) {
        return (*this)({{"op", "get"}, {"path", path}})["fields"][component];
    }

private:
    LiveProcess process_;
};

// Only builds the command; the caller sends it. The attacker's name decides who is credited with a
// kill.
json hit(const std::string& path, double damage, const std::string& attacker) {
    return {{"op", "hit"}, {"path", path}, {"damage", damage}, {"attacker", attacker}};
}

TEST(MatchDrive, KillsPayTheRoomBotsOfOthersGoAndThePlayersDeathShowsTheSummaryAndItsPause) {
    const auto& room = scenes::builtInContent()->rooms[1]; // two kills of 50 x XPRate cross level 1 from 850
    ASSERT_EQ(room.XPRate, 2);
    TempDir dir;
    Drive drive(dir.file("F"));
    for (auto [key, value] : std::vector<std::pair<const char*, json>>{
             {"SKINSDATA", "1"}, {"LEVEL", 1}, {"XP", 850}, {"COINS", room.GoldWaste + 40}})
        drive({{"op", "setpref"}, {"key", key}, {"type", value.is_string() ? "string" : "int"}, {"value", value}});
    drive({{"op", "seconds"}, {"s", 2}});
    drive({{"op", "click"}, {"path", "Canvas/RoomMenu/OpenRooms"}});
    drive({{"op", "click"}, {"path", "Canvas/RoomMenu/RoomsPanel/Room1"}});
    drive({{"op", "seconds"}, {"s", 1}});
    ASSERT_EQ(drive({{"op", "scene"}})["buildIndex"], room.scene);
    std::vector<std::string> bots = drive.bots();
    ASSERT_EQ(int(bots.size()), room.bots.count);

    // The head counts its multiplier twice: 20 becomes 80.
    double before = drive.fields("Player", "Health")["health"].get<double>();
    json head = drive({{"op", "hit"}, {"path", "Player"}, {"damage", 20}, {"attacker", "Bot"}, {"part", "Head"}});
    EXPECT_DOUBLE_EQ(before - head["health"].get<double>(), 80.0);

    drive({{"op", "log"}});
    EXPECT_TRUE(drive(hit(bots[0], 1000, "Player"))["dead"].get<bool>());
    std::string gold = std::to_string(room.GoldGain);
    EXPECT_EQ(drive({{"op", "log"}})["lines"],
              json({"Coin" + gold, "String40", "Coin" + gold, "String" + std::to_string(40 + room.GoldGain), "XP950",
                    "Level1000"}));
    EXPECT_EQ(drive.bots().size(), bots.size() + 1) << "the replacement came at once; the body stays";
    drive(hit(bots[1], 1000, "Player"));
    EXPECT_EQ(drive({{"op", "pref"}, {"key", "LEVEL"}})["value"], 2) << "the second kill crossed the threshold";
    EXPECT_EQ(drive({{"op", "pref"}, {"key", "XP"}})["value"], 50);
    json controller = drive.fields("RoomController", "RoomController");
    EXPECT_EQ(controller["Kills"], 2);
    EXPECT_EQ(controller["Golds"], 2 * room.GoldGain);

    // A bot killed by another bot: removed after 5 s of game time, its spawner makes no other.
    std::vector<std::string> now = drive.bots();
    std::string victim = now.back();
    drive(hit(victim, 1000, "Bot"));
    drive({{"op", "seconds"}, {"s", 4.9}});
    EXPECT_EQ(drive.bots().size(), now.size());
    drive({{"op", "seconds"}, {"s", 0.2}});
    EXPECT_EQ(drive.bots().size(), now.size() - 1);
    EXPECT_EQ(drive.fields("RoomController", "RoomController")["Kills"], 2);

    // The player's death: the summary, then the bar from 0.85 in steps of 0.1 up to the level-up pause.
    drive({{"op", "log"}});
    drive(hit("Player", 1000, ""));
    json panel = drive({{"op", "get"}, {"path", "RoomController/DeadPanel"}});
    EXPECT_TRUE(panel["active"].get<bool>());
    EXPECT_EQ(drive({{"op", "get"}, {"path", "RoomController/DeadPanel/KillText"}})["text"], "2");
    EXPECT_EQ(drive({{"op", "get"}, {"path", "RoomController/DeadPanel/CoinsText"}})["text"],
              std::to_string(2 * room.GoldGain));
    EXPECT_EQ(drive({{"op", "get"}, {"path", "RoomController/DeadPanel/PlayAgainText"}})["text"],
              "-" + std::to_string(room.GoldWaste));
    drive({{"op", "frames"}, {"n", 12}});
    json logged = drive({{"op", "log"}});
    std::vector<std::string> bar;
    for (auto& line : logged["lines"]) bar.push_back(line.get<std::string>());
    EXPECT_EQ(bar, (std::vector<std::string>{"1.05", "0.85", "1.05", "0.95", "1.05", "1", "UPOU"}));
    EXPECT_EQ(drive({{"op", "timescale"}})["timeScale"], 0.0);
    EXPECT_TRUE(drive({{"op", "get"}, {"path", "RoomController/LevelUpPanel"}})["active"].get<bool>());
    drive({{"op", "frames"}, {"n", 60}}); // the summary has come up meanwhile, in real time
    EXPECT_EQ(drive({{"op", "log"}})["lines"], json::array()) << "paused";
    // The level-up lies over the summary: its buttons are out of a finger's reach, and of a click's.
    json covered = drive({{"op", "click"}, {"path", "RoomController/DeadPanel/OnHome"}}, false);
    EXPECT_NE(covered["error"].get<std::string>().find("is covered by \"RoomController/LevelUpPanel\""),
              std::string::npos)
        << covered;
    EXPECT_EQ(drive({{"op", "get"}, {"path", "RoomController/DeadPanel/OnHome"}})["interactable"], false);
    drive({{"op", "click"}, {"path", "RoomController/LevelUpPanel/Play"}});
    drive({{"op", "frames"}, {"n", 5}});
    EXPECT_EQ(drive({{"op", "log"}})["lines"], json({"0.03333334", "0.1"})) << "50 / 1500: one step from empty";
    EXPECT_EQ(drive({{"op", "timescale"}})["timeScale"], 1.0);
    drive({{"op", "quit"}});
}

TEST(MatchDrive, AnAutoplayedSessionReplaysLineForLineBySeedAndTellsEachMatchsFigures) {
    // Every run names the same in-memory profile, so equal outputs also show that nothing carries
    // over from one run to the next.
    auto run = [](const char* seed) {
        return testing_support::runArena({"autoplay", "--profile", ":memory:", "--seed", seed});
    };
    auto first = run("4");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    auto again = run("4");
    EXPECT_EQ(first.out, again.out);
    EXPECT_EQ(first.err, again.err);
    EXPECT_NE(first.out.find("autoplay: paying room 0 with "), std::string::npos)
        << "500 coins cover no fee, so the free room: " << first.out;
    EXPECT_NE(first.out.find("autoplay: summary"), std::string::npos);
    EXPECT_TRUE(first.err.starts_with("match: ")) << first.err;
    EXPECT_NE(first.err.find("deaths by side 0:1"), std::string::npos) << "the match ended with the player's death";
    // Standard error holds the match's figures, so these must differ with the seed; standard
    // output tells the session's steps.
    EXPECT_NE(first.err, run("5").err) << "another seed, another match";
}

TEST(MatchDrive, ACampaignPlaysItsMatchesOnOneProfileBuyingTheNextRiflesAndReplaysBySeed) {
    // Coins for exactly the Carbine and the Scout: both are bought before the first match in the
    // free room, one after the other, and nothing is left for the Patrol.
    const auto& rifles = scenes::builtInContent()->items(profile::Category::Rifle).items;
    const std::string coins = std::to_string(rifles[1].Valor + rifles[2].Valor);
    auto run = [&](const char* skill) {
        return testing_support::runArena({"autoplay", "--profile", ":memory:", "--seed", "3", "--room", "0", "--coins",
                                          coins, "--matches", "3", "--skill", skill});
    };
    auto first = run("median");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(run("median").err, first.err) << "the same seed, the same campaign";
    EXPECT_NE(run("novice").err, first.err) << "another skill, another campaign";
    // Each match: its figures, then where the profile stands; no bar when no one watches.
    std::istringstream lines(first.err);
    std::vector<std::string> campaign;
    std::string line, previous;
    while (std::getline(lines, line)) {
        // The line just before a campaign line must be a match line, so any other line between the
        // two fails the check. The previous line is updated for every line read, campaign lines
        // included.
        if (line.starts_with("campaign: ")) {
            EXPECT_TRUE(previous.starts_with("match: ")) << line;
            campaign.push_back(line);
        }
        previous = line;
    }
    // Stops the test here on a wrong count, because the entries are read by index below.
    ASSERT_EQ(campaign.size(), 3u) << first.err;
    // Gives the place of the purchase in the output, or npos if there was none, so it serves to
    // check both presence and order.
    auto bought = [&](const scenes::ItemRecord& rifle) {
        return first.out.find("autoplay: bought " + rifle.SkinName + " for " + std::to_string(rifle.Valor) + " coins");
    };
    ASSERT_NE(bought(rifles[1]), std::string::npos) << first.out;
    ASSERT_NE(bought(rifles[2]), std::string::npos) << first.out;
    EXPECT_LT(bought(rifles[2]), first.out.find("autoplay: paying room 0")) << "both before the first match";
    EXPECT_EQ(bought(rifles[3]), std::string::npos) << first.out;
    EXPECT_TRUE(campaign[0].starts_with("campaign: match 1/3, room 0, ")) << campaign[0];
    // With both bought, the match is played with the later and dearer purchase.
    EXPECT_NE(campaign[0].find("rifle " + rifles[2].SkinName), std::string::npos) << campaign[0];
    EXPECT_TRUE(campaign[2].starts_with("campaign: match 3/3, room 0, ")) << campaign[2];
    // A bar redrawn in place would leave carriage returns in the captured text.
    EXPECT_EQ(first.err.find('\r'), std::string::npos);
}

TEST(MatchDrive, ACampaignWeighsTheFeesAndPricesOfTheContentItPlays) {
    // An edited copy where 500 coins cover room 1's fee and leave enough for the Carbine.
    auto edited = [](std::string text, const std::string& record, const std::string& field, const std::string& value) {
        // Finds the record's name, then the first such field after it, and replaces the value up
        // to the end of its line. The 3 skips the " = " after the field's name. If either is not
        // found, the failure is noted and the text comes back unchanged.
        auto at = text.find(record);
        at = at == std::string::npos ? at : text.find(field + " = ", at);
        EXPECT_NE(at, std::string::npos) << record << " " << field;
        if (at == std::string::npos) return text;
        at += field.size() + 3;
        return text.replace(at, text.find('\n', at) - at, value);
    };
    const scenes::ContentFiles builtIn = scenes::builtInContentFiles();
    TempDir dir;
    // Each stream is a temporary, closed at the end of its statement, so the files are complete
    // before the process reads them.
    std::ofstream(dir.file("rooms.toml")) << edited(builtIn.rooms.text, "\"Warehouse\"", "GoldWaste", "400");
    std::ofstream(dir.file("items.toml")) << edited(builtIn.items.text, "\"Carbine AR\"", "Valor", "100");
    auto run = testing_support::runArena({"autoplay", "--profile", ":memory:", "--seed", "3", "--matches", "1",
                                          "--content", dir.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // 500 coins less 100 for the rifle leave 400, exactly the edited fee, so both the purchase and
    // room 1 fit.
    EXPECT_NE(run.out.find("autoplay: bought Carbine AR for 100 coins"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("autoplay: paying room 1 with 400 coins"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("campaign: match 1/1, room 1, "), std::string::npos) << run.err;
}

TEST(MatchDrive, TheCampaignsProgressBarFillsInProportion) {
    // Filled cells are rounded down: 1 of 4 in 8 cells fills 2, while 3 of 50 in 10 is 0.6 of a
    // cell and fills none. The done count is padded to the width of the total, so the text keeps
    // its length as it grows.
    struct Case {
        int done, total, width;
        const char* bar;
    } cases[] = {
        {0, 4, 8, "[........] 0/4 matches"},
        {1, 4, 8, "[##......] 1/4 matches"},
        {4, 4, 8, "[########] 4/4 matches"},
        {3, 50, 10, "[..........]  3/50 matches"},
        {25, 50, 10, "[#####.....] 25/50 matches"},
    };
    for (const Case& test : cases) EXPECT_EQ(app::progressBar(test.done, test.total, test.width), test.bar);
}

} // namespace

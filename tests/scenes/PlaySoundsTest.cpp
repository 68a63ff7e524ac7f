// What a player hears in a match: each weapon of the player's shots sounds its category, a hit on a
// body part sounds "hit", a kill by the player "death" then "coins" and the kill confirm. The menu
// and each room play their own music; the player's hurt and kill are felt as vibrations unless
// "VIBRATION" is 0; the settings panel's sound controls are heard at once and kept by Save.
#include "platform/audio/AudioSystem.h"
#include "platform/character/BodyPart.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterHooks.h"
#include "platform/character/Hit.h"
#include "platform/character/Inventory.h"
#include "platform/character/Weapon.h"
#include "platform/core/Engine.h"
#include "profile/Configurations.h"
#include "scenes/GameScenes.h"
#include "scenes/content/GameContent.h"

#include "platform/core/Vibration.h"
#include "platform/ui/Widgets.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using engine::character::Character;

// One running game per test case. The constructor brings it through boot and menu into a match, so
// each test starts with the bodies spawned and the room's music already recorded. Tests call
// heard() first to drop those start sounds before they act.
struct MatchGame {
    engine::Engine engine{scenes::gameScenes(scenes::builtInContent())};
    // `before` writes settings before the profile loads; the match is in room `room`.
    explicit MatchGame(std::function<void(engine::SettingsStore&)> before = {}, int room = 0) {
        // Settings must be in the store before the first step, since the profile reads them while
        // the game starts. ROOM is written after `before`, so the `room` argument wins over a ROOM
        // set there.
        if (before) before(engine.settings());
        engine.settings().setInt("ROOM", room);
        engine.stepSeconds(2.0);
        // Emptying the recording here keeps the menu's clips out of the first heard() of the
        // match, where the room's track is looked for.
        menuHeard = heard();
        engine.loadScene(scenes::builtInContent()->rooms[std::size_t(room)].scene);
        engine.stepFrames(3);
    }
    std::vector<std::string> menuHeard;
    // The reset takes no engine, so the hooks are not tied to one game and would otherwise outlast
    // it. A destructor's body runs before its members are destroyed, so the engine still exists at
    // this point.
    ~MatchGame() { engine::character::resetCharacterHooks(); }
    engine::GameObject& player() { return *engine.find("Player"); }
    // Reading also empties: a clip is returned once, in the order it was played, and the next call
    // starts from there. Two calls in a row without a step or a hit between them give an empty
    // second list.
    std::vector<std::string> heard() {
        std::vector<std::string> clips;
        for (const auto& each : engine::audioSystem(engine).recording().takeNew()) clips.push_back(each.clip);
        return clips;
    }
};

TEST(PlaySounds, EachOfThePlayersWeaponsSoundsItsCategoryOnAShot) {
    struct Case {
        int slot;
        const char* clip;
    };
    // Each weapon gets a game of its own, so no earlier shot or its sounds can affect the next
    // case.
    for (Case each : {Case{0, "pistol"}, Case{1, "rifle"}, Case{3, "knife"}}) {
        SCOPED_TRACE(each.clip);
        MatchGame game;
        auto& shooter = *game.player().getComponent<Character>();
        auto* weapon = game.player().getComponent<engine::character::Inventory>()->weaponIn(each.slot);
        ASSERT_NE(weapon, nullptr);
        game.heard();
        // The aim is a point 10 units straight ahead of the eyes. A shot that is refused makes no
        // case for its sound, so the test stops here if `fired` is false.
        ASSERT_TRUE(weapon->fire(shooter, shooter.eyePosition() + shooter.forward() * 10.0f).fired);
        std::vector<std::string> heard = game.heard();
        ASSERT_FALSE(heard.empty());
        // Just the first clip is compared, because whatever the shot strikes may add sounds after
        // it.
        EXPECT_EQ(heard.front(), each.clip);
    }
}

TEST(PlaySounds, AHitSoundsAndAKillByThePlayerSoundsTheDeathThenTheCoins) {
    MatchGame game;
    engine::GameObject* bot = game.engine.find("Bot");
    ASSERT_NE(bot, nullptr);
    auto* torso = bot->findChild("Torso")->getComponent<engine::character::BodyPart>();
    game.heard();
    // Damage of 1 leaves the bot alive, so the whole list is a single "hit". "Player" as the
    // attacker's name is what makes the later kill count as the player's.
    engine::character::deliverHit(*torso, {1.0f, "Player", {}, {}});
    EXPECT_EQ(game.heard(), std::vector<std::string>{"hit"});
    // Damage of 100000 is far beyond what the bot has left. The killing blow still sounds "hit"
    // first, and comparing whole lists fixes both the order and the absence of extra clips.
    engine::character::deliverHit(*torso, {100000.0f, "Player", {}, {}});
    EXPECT_EQ(game.heard(), (std::vector<std::string>{"hit", "death", "coins", "kill"}));
}

// Ignores order and repeats, which suits music checks where other clips may be recorded around the
// track.
bool has(const std::vector<std::string>& heard, const std::string& clip) {
    return std::find(heard.begin(), heard.end(), clip) != heard.end();
}

TEST(PlaySounds, TheMenuAndEachRoomPlayTheirOwnTrack) {
    const auto& content = *scenes::builtInContent();
    std::vector<std::string> tracks;
    for (int room = 0; room < int(content.rooms.size()); ++room) {
        SCOPED_TRACE(content.rooms[std::size_t(room)].RoomName);
        MatchGame game({}, room);
        EXPECT_TRUE(has(game.menuHeard, "music:" + content.menuMusic));
        // The recording marks music with a "music:" prefix, while musicTrack() gives the bare
        // name, so the two checks compare different strings for one track.
        EXPECT_EQ(engine::audioSystem(game.engine).musicTrack(), content.rooms[std::size_t(room)].music);
        EXPECT_TRUE(has(game.heard(), "music:" + content.rooms[std::size_t(room)].music));
        tracks.push_back(content.rooms[std::size_t(room)].music);
    }
    // Both checks below need sorted input: std::unique finds equal neighbours only, and
    // binary_search relies on the order. With no duplicates unique returns the old end, while a,
    // b, b would return one place earlier.
    std::sort(tracks.begin(), tracks.end());
    EXPECT_EQ(std::unique(tracks.begin(), tracks.end()), tracks.end()) << "every room sounds its own";
    EXPECT_FALSE(std::binary_search(tracks.begin(), tracks.end(), content.menuMusic));
}

TEST(PlaySounds, AHitTakenIsHeardAsHurtAndAHitTakenAndAKillAreFeltUnlessVibrationIsOff) {
    for (int setting : {1, 0}) {
        SCOPED_TRACE(setting);
        // The setting is stored before the game starts, so each value needs a new game.
        MatchGame game([setting](engine::SettingsStore& settings) { settings.setInt("VIBRATION", setting); });
        auto* player = game.player().findChild("Torso")->getComponent<engine::character::BodyPart>();
        auto* bot = game.engine.find("Bot")->findChild("Torso")->getComponent<engine::character::BodyPart>();
        game.heard();
        // This hit is small enough to leave the player alive. The expected sounds are the same for
        // both settings, so switching vibration off must not silence anything.
        engine::character::deliverHit(*player, {5.0f, "Bot", {}, {}});
        EXPECT_EQ(game.heard(), (std::vector<std::string>{"hit", "hurt"}));
        engine::character::deliverHit(*bot, {100000.0f, "Player", {}, {}});
        std::vector<std::string> felt;
        // Vibrations are read once, after both hits, so the list holds the hurt and then the kill
        // in that order, or nothing when the setting is 0.
        for (const auto& each : engine::vibration(game.engine).takeNew()) felt.push_back(each.reason);
        EXPECT_EQ(felt, (setting ? std::vector<std::string>{"hurt", "kill"} : std::vector<std::string>{}));
    }
}

TEST(PlaySounds, TheStoredVolumesAreHeardFromTheStartAndThePanelsSoundControlsAtOnceKeptBySave) {
    // Both values differ from full volume and from each other, so mixing up the two settings would
    // show.
    MatchGame game([](engine::SettingsStore& settings) {
        settings.setFloat("MUSICVOLUME", 0.25f);
        settings.setFloat("EFFECTSVOLUME", 0.5f);
    });
    auto& audio = engine::audioSystem(game.engine);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.25f);
    auto* torso = game.player().findChild("Torso")->getComponent<engine::character::BodyPart>();
    audio.recording().takeNew();
    engine::character::deliverHit(*torso, {1.0f, "Bot", {}, {}});
    auto played = audio.recording().takeNew();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front().clip, "hit");
    EXPECT_FLOAT_EQ(played.front().volume, 0.5f) << "on the player's own body, at the effects volume";
    engine::GameObject& bot = *game.engine.find("Bot");
    float apart = glm::length(bot.transform().localPosition - game.player().transform().localPosition);
    // Within this distance a hit would play at the full effects volume, and the comparison with
    // 0.5 below would say nothing about fading.
    ASSERT_GT(apart, engine::AudioSystem::fullVolumeDistance);
    engine::character::deliverHit(*bot.findChild("Torso")->getComponent<engine::character::BodyPart>(),
                                  {1.0f, "Player", {}, {}});
    played = audio.recording().takeNew();
    ASSERT_FALSE(played.empty());
    EXPECT_LT(played.front().volume, 0.5f) << "a bot's hit " << apart << " units off is quieter";

    const std::string panel = "SettingsCanvas/Configuracoes/ConfigPanel/";
    auto slider = [&](const char* name) {
        return game.engine.find("SettingsCanvas")->findChild("Configuracoes")->findChild("ConfigPanel")->findChild(name)
            ->getComponent<engine::Slider>();
    };
    // Opening goes through the button's own click event, as a player would do it, and the slider
    // is then expected to show the stored 0.25.
    game.engine.find("SettingsCanvas")->findChild("Configuracoes")->findChild("OpenConfig")->getComponent<engine::Button>()
        ->onClick.invoke();
    EXPECT_FLOAT_EQ(slider("MusicVolumeSlider")->value(), 0.25f) << "the panel shows what is kept";
    // Setting the slider changes the audio but not the store: 0.9 is heard while 0.25 stays kept.
    // Cancel below relies on that kept value to go back.
    slider("MusicVolumeSlider")->setValue(0.9f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.9f) << "heard at once";
    EXPECT_FLOAT_EQ(game.engine.settings().getFloat("MUSICVOLUME"), 0.25f) << "not kept before Save";
    auto* config = game.engine.find("SettingsCanvas")->findChild("Configuracoes")->getComponent<profile::Configurations>();
    config->Cancel();
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.25f) << "Cancel takes the kept volume back";
    // Zero is a real choice and must be stored as 0, not taken as a missing value. The panel is
    // not opened again after Cancel, so Save works on the controls as they stand here.
    slider("EffectsVolumeSlider")->setValue(0.0f);
    config->VibrationToggle->setIsOn(false);
    config->Save();
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(game.engine.settings().getFloat("EFFECTSVOLUME"), 0.0f);
    // The toggle is stored as the number 0 and also takes effect in the running game, without a
    // restart.
    EXPECT_EQ(game.engine.settings().getInt("VIBRATION"), 0);
    EXPECT_FALSE(engine::vibration(game.engine).enabled());
}

} // namespace

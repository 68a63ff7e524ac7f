// The HUD of a match: the health bar follows the player's health and flashes red when it drops, the
// ammunition counts down to a reload that fills its indicator, the player's kill shows in the kill
// feed, the tally and the hit marker, the feed keeps the newest four, and the crosshair sits where
// the main camera shows the aim point; the health bar and the small map draw themselves into a
// screen list without a window.
#include "match/AmmoCounter.h"
#include "match/Crosshair.h"
#include "match/DamageFlash.h"
#include "match/HealthBar.h"
#include "match/HitDirections.h"
#include "match/KillFeed.h"
#include "match/MatchTally.h"
#include "match/Minimap.h"
#include "match/RoomController.h"
#include "match/WeaponButtons.h"
#include "platform/character/StaticBox.h"
#include "platform/character/BodyPart.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterHooks.h"
#include "platform/character/Health.h"
#include "platform/character/Hit.h"
#include "platform/character/Inventory.h"
#include "platform/character/Weapon.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameScenes.h"
#include "scenes/content/GameContent.h"

#include <gtest/gtest.h>

#include <regex>
#include <variant>

namespace {

using engine::character::BodyPart;
using engine::character::Health;

// Each test here builds its own started match in room 0, acts on it through hits, clicks, direct
// calls or component fields, and reads the result back from the public fields of the HUD's
// components. Hits name their attacker by a string, and a hit that also carries the shooter's
// object lets the HUD tell which bot it was. What is set while a hit is delivered can be read at
// once, while other checks let the engine run a frame first. The character hooks are shared beyond
// one engine, so each game resets them when it ends.
struct HudGame {
    engine::Engine engine{scenes::gameScenes(scenes::builtInContent())};
    // The two seconds run the start-up scenes before the room is loaded over them. The frames
    // after the load come before a test looks anything up, since the lookups below expect the HUD,
    // the player and the bots to be there.
    HudGame() {
        engine.stepSeconds(2.0);
        engine.loadScene(scenes::builtInContent()->rooms[0].scene);
        engine.stepFrames(3);
    }
    // The reset takes no engine, so what it clears outlives this one and would reach the next
    // test's game. The body runs before the engine member is destroyed.
    ~HudGame() { engine::character::resetCharacterHooks(); }
    // Walks down from "Hud" one child name at a time: "WeaponButtons/Weapon2/Held" takes three
    // findChild calls, and an empty path gives "Hud" itself. The path must name an object that
    // exists, as the result is a reference.
    engine::GameObject& at(const char* path) {
        engine::GameObject* object = engine.find("Hud");
        std::string rest = path;
        while (object && !rest.empty()) {
            auto slash = rest.find('/');
            object = object->findChild(rest.substr(0, slash));
            // Without another slash the last name has just been used, so the rest becomes empty
            // and ends the walk.
            rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
        }
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    template <class T>
    T& hud(const char* path) {
        return *at(path).getComponent<T>();
    }
    engine::GameObject& player() { return *engine.find("Player"); }
    Health& playerHealth() { return *player().getComponent<Health>(); }
    // Strikes the torso with a hit that carries the attacker's name but no object. Tests that need
    // the shooter's place or number build the hit themselves and add the bot as the last field.
    void hit(engine::GameObject& character, float damage, const char* attacker) {
        auto* torso = character.findChild("Torso")->getComponent<BodyPart>();
        engine::character::deliverHit(*torso, {damage, attacker, {}, {}});
    }
};

TEST(PlayHud, TheHealthBarIsFilledToHealthOverMaximumAfterEachHitAndFlashesRed) {
    HudGame game;
    auto& bar = game.hud<match::HealthBar>("HealthBar");
    auto& flash = game.hud<match::DamageFlash>("DamageFlash");
    // A second of play with no hit must leave the bar full and the flash switched off.
    game.engine.stepFrames(60);
    EXPECT_FLOAT_EQ(bar.value, 1.0f);
    EXPECT_FALSE(flash.Flash->gameObject().activeSelf()) << "no flash before a hurt";
    // The hits add up on one player without healing between them. The half point is there for the
    // text, which rounds health up: 344.5 would read "345 / 500".
    for (float damage : {35.0f, 120.0f, 0.5f, 300.0f}) {
        SCOPED_TRACE(damage);
        game.hit(game.player(), damage, "Bot");
        game.engine.step();
        // The expected share is read from the health after the hit, not worked out from the
        // damage, so the check holds whatever the body part makes of the number.
        float expected = game.playerHealth().health / game.playerHealth().maxHealth;
        EXPECT_NEAR(bar.value, expected, 1e-6f);
        EXPECT_NEAR(bar.Fill->fillAmount, expected, 1e-6f);
        EXPECT_EQ(bar.HealthText->text, std::to_string(int(std::ceil(game.playerHealth().health))) + " / 500");
        // Only one frame lies between two hits, so the flash is still fading from the last one;
        // each new hit has to put it back to its peak.
        EXPECT_FLOAT_EQ(flash.alpha, flash.peakAlpha);
        EXPECT_TRUE(flash.Flash->gameObject().activeInHierarchy());
        EXPECT_FLOAT_EQ(flash.Flash->color.a, flash.peakAlpha);
    }
    // The 0.05 s on top is three frames of margin. The faded flash must also be switched off, not
    // merely left transparent.
    game.engine.stepSeconds(flash.fadeSeconds + 0.05);
    EXPECT_FLOAT_EQ(flash.alpha, 0.0f) << "the flash fades";
    EXPECT_FALSE(flash.Flash->gameObject().activeSelf());
    // The damage is far more than the health left, so the bar and its text have to stop at zero
    // and not go below it.
    game.hit(game.player(), 10000.0f, "Bot");
    game.engine.step();
    EXPECT_FLOAT_EQ(bar.value, 0.0f);
    EXPECT_EQ(bar.HealthText->text, "0 / 500");
}

TEST(PlayHud, APlayersKillShowsInTheFeedTheTallyAndTheHitMarker) {
    HudGame game;
    auto& feed = game.hud<match::KillFeed>("KillFeed");
    auto& tally = game.hud<match::MatchTally>("MatchTally");
    auto& crosshair = game.hud<match::Crosshair>("Crosshair");
    engine::GameObject* bot = game.engine.find("Bot");
    ASSERT_NE(bot, nullptr);
    // A bot struck under the name "Bot" stands for bots fighting each other, which must not light
    // the player's marker.
    game.hit(*bot, 1.0f, "Bot");
    EXPECT_FALSE(crosshair.HitMarker->activeSelf()) << "only the player's hits are marked";
    // The markers are checked before a frame runs, so they have to be switched by the hit itself.
    // The kill must show its own marker in place of the ordinary one.
    game.hit(*bot, 100000.0f, "Player");
    EXPECT_TRUE(crosshair.KillMarker->activeSelf()) << "a kill has its own marker";
    EXPECT_FALSE(crosshair.HitMarker->activeSelf());
    game.engine.step();
    // The shown name is asked for the object, since the object's own name is just "Bot". The
    // pattern wants a number from 1 up: "Bot 7" passes, "Bot" and "Bot 0" do not.
    std::string victim = match::KillFeed::shownName(*bot);
    EXPECT_TRUE(std::regex_match(victim, std::regex("Bot [1-9][0-9]*"))) << victim; // bots go by their number
    EXPECT_EQ(feed.entries, std::vector<std::string>{"You > " + victim});
    EXPECT_EQ(feed.Lines[0]->text, "You > " + victim);
    // With one entry in the feed, the next line has to stay an empty text.
    EXPECT_EQ(feed.Lines[1]->text, "");
    EXPECT_EQ(tally.KillsText->text, "1");
    // One kill pays the room's gold gain once, so the coins equal the content's figure and need no
    // number written here.
    EXPECT_EQ(tally.CoinsText->text, std::to_string(scenes::builtInContent()->rooms[0].GoldGain));
    game.engine.stepSeconds(crosshair.killMarkerSeconds + 0.05);
    EXPECT_FALSE(crosshair.KillMarker->activeSelf()) << "the marker shows for a moment";
}

// A body hit, a head hit and a kill of the player's each show their marker alone; the head's
// sounds its tick.
TEST(PlayHud, TheHitMarkerTellsABodyHitFromAHeadHitAndAKill) {
    HudGame game;
    auto& crosshair = game.hud<match::Crosshair>("Crosshair");
    engine::GameObject* bot = game.engine.find("Bot");
    ASSERT_NE(bot, nullptr);
    // With this much health the three hits of 1 cannot kill, whatever health the room gives its
    // bots, while the last hit of 100000 still does.
    bot->getComponent<Health>()->health = 10000.0f;
    // Like the game's own hit, but to a part of choice and in the player's name, as the part
    // decides which marker is due.
    auto strike = [&](const char* part, float damage) {
        engine::character::deliverHit(*bot->findChild(part)->getComponent<BodyPart>(), {damage, "Player", {}, {}});
    };
    struct Case {
        const char* part;
        float damage;
        const char* kind;
        // A pointer to the marker's member lets the loop compare all three markers with the one
        // expected, so a case fails if a second marker stays lit.
        engine::Ref<engine::GameObject> match::Crosshair::*shown;
    } cases[] = {{"Torso", 1.0f, "body", &match::Crosshair::HitMarker},
                 {"Head", 1.0f, "head", &match::Crosshair::HeadMarker},
                 {"Legs", 1.0f, "body", &match::Crosshair::HitMarker},
                 {"Head", 100000.0f, "kill", &match::Crosshair::KillMarker}};
    // The order matters: the legs come after the head, so the head's marker must give way to the
    // body's again, and the killing hit lands on the head to show that a kill outranks it.
    for (const Case& c : cases) {
        std::size_t headTicks = 0;
        // Throws away what has been recorded so far. No frame runs before the next take, so that
        // one holds only the sounds of this strike.
        engine::audioSystem(game.engine).recording().takeNew();
        strike(c.part, c.damage);
        for (const auto& played : engine::audioSystem(game.engine).recording().takeNew())
            headTicks += played.clip == "headshot";
        EXPECT_EQ(crosshair.lastHit, c.kind) << c.part;
        for (auto marker : {&match::Crosshair::HitMarker, &match::Crosshair::HeadMarker, &match::Crosshair::KillMarker})
            EXPECT_EQ((crosshair.*marker)->activeSelf(), marker == c.shown) << c.part << " " << c.kind;
        // A killing hit to the head must sound no head tick, so only the case of kind "head"
        // expects one.
        EXPECT_EQ(headTicks, std::string(c.kind) == "head" ? 1u : 0u) << c.part;
        game.engine.step();
    }
}

TEST(PlayHud, TheHealthBarTurnsFromGreenToAmberToAPulsingRedBelowAThird) {
    HudGame game;
    auto& bar = game.hud<match::HealthBar>("HealthBar");
    Health& health = game.playerHealth();
    // The fractions 0.34 and 0.3 lie on either side of a third, where the bar turns low; 0.7 and
    // 0.45 lie on either side of the 0.6 below which this test no longer expects green.
    struct Case {
        float fraction;
        bool low;
    } cases[] = {{1.0f, false}, {0.7f, false}, {0.45f, false}, {0.34f, false}, {0.3f, true}, {0.05f, true}};
    glm::vec4 before{0.0f};
    for (const Case& c : cases) {
        // Health is set directly so that each fraction is exact; the frame after it lets the bar
        // take up the new value.
        health.health = health.maxHealth * c.fraction;
        game.engine.step();
        glm::vec4 colour = bar.Fill->color;
        EXPECT_EQ(bar.low, c.low) << c.fraction;
        if (c.fraction >= 0.6f) {
            EXPECT_GT(colour.g, colour.r) << "green, " << c.fraction;
        }
        if (c.low) {
            // The low bar pulses, so its red has no fixed value at this frame. The test asks only
            // that red be more than twice the green.
            EXPECT_GT(colour.r, 2.0f * colour.g) << "red, " << c.fraction;
        }
        if (c.fraction < 0.6f && !c.low) {
            EXPECT_GT(colour.r, 0.5f) << "amber, " << c.fraction;
        }
        if (c.fraction < 0.6f && !c.low) {
            // The colour is compared with that of the case before: 0.45 against 0.7, then 0.34
            // against 0.45. So amber must shift with the health and not be one fixed colour.
            EXPECT_NE(colour, before) << "it changes as the health falls, " << c.fraction;
        }
        before = colour;
    }
    // The extremes start at the wrong ends, so the first sample replaces both. The bar is still at
    // the last case's 0.05 here, which keeps it low.
    float brightest = 0.0f, dimmest = 1.0f;
    game.engine.setTimeScale(0.0f); // it goes on pulsing over a paused match
    for (int frame = 0; frame < 60; ++frame) {
        game.engine.step();
        brightest = std::max(brightest, bar.Fill->color.r);
        dimmest = std::min(dimmest, bar.Fill->color.r);
    }
    EXPECT_GT(brightest - dimmest, 0.25f) << "it pulses";
}

// A hit by a bot marks the way to it from the player's facing; the fire marks nothing.
TEST(PlayHud, AHitShowsAMarkerTowardsTheShooterThatFades) {
    HudGame game;
    auto& directions = game.hud<match::HitDirections>("HitDirections");
    engine::GameObject* bot = game.engine.find("Bot");
    ASSERT_NE(bot, nullptr);
    auto& player = *game.player().getComponent<engine::character::Character>();
    // A hit with neither a name nor an object is what the fire deals, and there is nothing for a
    // marker to point to.
    game.hit(game.player(), 1.0f, "");
    game.engine.step();
    EXPECT_TRUE(directions.markers().empty()) << "no shooter, no marker";
    glm::vec3 forward = player.forward();
    // A quarter turn of forward on the ground: facing (0, 0, -1) gives a right of (1, 0, 0).
    // Bearings count positive to the right and negative to the left.
    glm::vec3 right{-forward.z, 0.0f, forward.x};
    struct Case {
        glm::vec3 offset;
        float bearing;
    } cases[] = {{forward * 10.0f, 0.0f}, {right * 10.0f, 90.0f}, {-right * 10.0f, -90.0f}, {-forward * 10.0f, 180.0f}};
    for (const Case& c : cases) {
        // The bot is moved before each hit, so the marker must take the place the shooter has at
        // that hit and not an earlier one.
        bot->transform().localPosition = player.position() + c.offset;
        auto* torso = game.player().findChild("Torso")->getComponent<BodyPart>();
        engine::character::deliverHit(*torso, {1.0f, "Bot", {}, {}, *bot});
        game.engine.step();
        // The same bot shoots in each of the four cases. Its later hits must renew the one marker,
        // not add to it.
        ASSERT_EQ(directions.markers().size(), 1u) << "one marker a shooter";
        float bearing = directions.bearingOf(directions.markers()[0].from);
        // The remainder folds the difference into -180 to 180, so -180 measured against 180
        // expected counts as 0 and 270 against -90 does too. Without it a full turn would look
        // like an error.
        EXPECT_NEAR(std::abs(std::remainder(bearing - c.bearing, 360.0f)), 0.0f, 1.0f) << c.bearing;
    }
    float alpha = directions.alphaOf(directions.markers()[0]);
    game.engine.stepSeconds(directions.markerSeconds * 0.5);
    EXPECT_LT(directions.alphaOf(directions.markers()[0]), alpha) << "it fades";
    // Half the marker's time and then six tenths make 1.1 of it, so the marker has to be gone by
    // now.
    game.engine.stepSeconds(directions.markerSeconds * 0.6);
    EXPECT_TRUE(directions.markers().empty()) << "and is gone";
}

// Every bot's object is named "Bot": the feed names the one that killed the player by its number,
// from the object its hit came from.
TEST(KillFeed, ABotThatKillsThePlayerIsNamedByItsNumber) {
    HudGame game;
    auto& feed = game.hud<match::KillFeed>("KillFeed");
    engine::GameObject* bot = game.engine.find("Bot");
    ASSERT_NE(bot, nullptr);
    auto* torso = game.player().findChild("Torso")->getComponent<BodyPart>();
    // The last field is the bot itself. The name "Bot" alone would not tell the feed which of them
    // fired.
    engine::character::deliverHit(*torso, {100000.0f, "Bot", {}, {}, *bot});
    std::string killer = match::KillFeed::shownName(*bot);
    EXPECT_TRUE(std::regex_match(killer, std::regex("Bot [1-9][0-9]*"))) << killer;
    EXPECT_EQ(feed.entries, std::vector<std::string>{killer + " > You"});
    // The colour is compared with that of a freshly made text, so any special colour passes and
    // none is fixed here.
    EXPECT_NE(feed.Lines[0]->color, engine::Text{}.color) << "a line about the player stands out";
}

// The give-up button kills the player with no attacker, as the fire does; the feed tells them apart.
TEST(KillFeed, GivingUpReadsAsSuchAndADeathByTheFireAsTheArenas) {
    // Each way of dying gets a fresh game, as the feed must then hold exactly the one entry.
    for (bool givingUp : {true, false}) {
        HudGame game;
        auto& feed = game.hud<match::KillFeed>("KillFeed");
        // Calling the controller directly skips the question that the button on the screen asks
        // first.
        if (givingUp) match::RoomController::find(game.engine)->OnQuit();
        else game.hit(game.player(), 100000.0f, "");
        EXPECT_EQ(feed.entries, std::vector<std::string>{givingUp ? "You gave up" : "Arena > You"});
        EXPECT_NE(feed.Lines[0]->color, engine::Text{}.color) << "a line about the player stands out";
    }
}

TEST(KillFeed, KeepsTheNewestFourDeathsOnTopNamesThePlayerYouAndNoAttackerTheArena) {
    HudGame game;
    auto& feed = game.hud<match::KillFeed>("KillFeed");
    // Six deaths go in, the last of them the player's. The two oldest, "You > Bot 3" and "Bot 1 >
    // Bot 3", drop out, and the rest stand newest first.
    for (const char* attacker : {"Player", "Bot 1", "", "Player", "Bot 2"}) feed.Add(attacker, "Bot 3");
    feed.Add("", "Player");
    std::vector<std::string> expected{"Arena > You", "Bot 2 > Bot 3", "You > Bot 3", "Arena > Bot 3"};
    EXPECT_EQ(feed.entries, expected);
    const std::vector<bool> aboutYou{true, false, true, false};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(feed.Lines[i]->text, expected[i]);
        EXPECT_EQ(feed.Lines[i]->color != feed.Lines[1]->color, aboutYou[i]) << "a line about the player stands out: "
                                                                              << expected[i];
        EXPECT_TRUE(feed.Lines[i]->outlined);
    }
}

TEST(PlayHud, TheMagazineCountsDownAndAReloadFillsItsIndicatorUntilTheWeaponFiresAgain) {
    HudGame game;
    game.playerHealth().health = 1e9f; // the bots do not end the match meanwhile
    auto& ammo = game.hud<match::AmmoCounter>("AmmoCounter");
    auto& shooter = *game.player().getComponent<engine::character::Character>();
    auto* inventory = game.player().getComponent<engine::character::Inventory>();
    // Slot 0 is drawn first because the match starts with the rifle of slot 1 in hand.
    ASSERT_TRUE(inventory->draw(0)); // the pistol
    engine::character::Weapon& pistol = *inventory->currentWeapon();
    game.engine.step();
    EXPECT_EQ(ammo.MagazineText->text, std::to_string(pistol.def().magazine));
    EXPECT_EQ(ammo.ReserveText->text, match::AmmoCounter::unlimitedReserve);
    // Fires at a point five units ahead of the eyes and tells whether a round left, so a shot
    // refused during a reload gives false.
    auto fire = [&] { return pistol.fire(shooter, shooter.eyePosition() + shooter.forward() * 5.0f).fired; };
    ASSERT_TRUE(fire());
    game.engine.step();
    EXPECT_EQ(ammo.MagazineText->text, std::to_string(pistol.def().magazine - 1));
    EXPECT_FALSE(ammo.Reloading->activeSelf());
    // Each turn waits out the fire interval before the next shot. One round is already gone, so
    // the limit leaves spare tries: a magazine of 12 needs 11 more and gets up to 14. A weapon
    // that did not start reloading would end the loop and fail the check below.
    for (int shot = 0; shot < pistol.def().magazine + 2 && !pistol.reloading(game.engine.time().time); ++shot) {
        game.engine.stepSeconds(pistol.def().fireInterval);
        fire();
    }
    ASSERT_TRUE(pistol.reloading(game.engine.time().time)) << "the last round started a reload";
    game.engine.step();
    EXPECT_TRUE(ammo.reloading);
    EXPECT_TRUE(ammo.Reloading->activeSelf());
    EXPECT_EQ(ammo.MagazineText->text, "0");
    // Taken one frame into the reload, as the low mark that the fill must have passed by the half.
    float early = ammo.ReloadFill->fillAmount;
    game.engine.stepSeconds(pistol.def().reloadSeconds * 0.5);
    EXPECT_GT(ammo.ReloadFill->fillAmount, early);
    EXPECT_NEAR(ammo.reloadProgress, 0.5f, 0.05f);
    // The second half and three frames more carry the weapon past the end of its reload, after
    // which the magazine must read full again.
    game.engine.stepSeconds(pistol.def().reloadSeconds * 0.5 + 0.05);
    EXPECT_FALSE(ammo.Reloading->activeSelf());
    EXPECT_EQ(ammo.MagazineText->text, std::to_string(pistol.def().magazine));
    EXPECT_TRUE(fire()) << "the weapon fires again once the indicator is gone";

    // For a weapon without rounds both texts must be empty; a "0" would read as a weapon run dry.
    ASSERT_TRUE(inventory->draw(3)); // a blade counts no rounds
    game.engine.step();
    EXPECT_EQ(ammo.MagazineText->text, "");
    EXPECT_EQ(ammo.ReserveText->text, "");
}

// Picks the shapes of one kind out of the list, copied in the order they were drawn. The bar's
// test relies on that order: its track comes first and the filled part second.
template <class Shape>
std::vector<Shape> shapesOf(const engine::ScreenDrawList& list) {
    std::vector<Shape> found;
    for (const engine::ScreenItem& item : list.items())
        if (auto* shape = std::get_if<Shape>(&item.shape)) found.push_back(*shape);
    return found;
}

TEST(PlayHud, AWeaponButtonTakesItsWeaponInHandAndTheHeldOneIsFramed) {
    HudGame game;
    auto& inventory = *game.engine.find("Player")->getComponent<engine::character::Inventory>();
    auto& buttons = game.hud<match::WeaponButtons>("WeaponButtons");
    EXPECT_EQ(buttons.held, 1) << "the rifle at start";
    // The button's number is not the slot: Weapon2 holds slot 0 and Weapon3 slot 3. Weapon1 comes
    // last because its rifle is in hand at the start, so each click has to change the weapon.
    struct Case {
        const char* button;
        int slot;
        const char* picture;
    } cases[] = {{"WeaponButtons/Weapon2", 0, "hud/P00"}, {"WeaponButtons/Weapon3", 3, "hud/K00"},
                 {"WeaponButtons/Weapon1", 1, "hud/R00"}};
    for (const Case& c : cases) {
        game.at(c.button).getComponent<engine::Button>()->click();
        game.engine.step();
        EXPECT_EQ(inventory.heldSlot, c.slot) << c.button;
        std::string path = std::string(c.button);
        EXPECT_TRUE(game.at((path + "/Held").c_str()).activeSelf()) << c.button;
        EXPECT_EQ(game.at((path + "/Picture").c_str()).getComponent<engine::Image>()->sprite, c.picture);
    }
    EXPECT_FALSE(game.at("WeaponButtons/Weapon2/Held").activeSelf()) << "only the held one is framed";
}

TEST(PlayHud, TheHealthBarAndTheSmallMapDrawThemselvesIntoTheScreenList) {
    HudGame game;
    // The bar must be partly empty, or a filled part drawn at full width would pass as well.
    game.hit(game.player(), 150.0f, "Bot");
    game.engine.stepFrames(1);
    engine::ScreenDrawList list;
    list.begin(game.engine.screen().width, game.engine.screen().height,
               [](const engine::GameObject& object) { return object.name(); });

    game.hud<match::HealthBar>("HealthBar").drawOnScreen(list);
    auto bars = shapesOf<engine::FilledRect>(list);
    ASSERT_EQ(bars.size(), 2u) << "the track and the filled part";
    float value = game.hud<match::HealthBar>("HealthBar").value;
    EXPECT_NEAR(bars[1].rect.width(), bars[0].rect.width() * value, 0.5f);
    // Beside its shapes the widget records one item that describes it, with its kind and its
    // value.
    ASSERT_EQ(list.drawn().items().size(), 1u);
    EXPECT_EQ(list.drawn().items()[0].kind, "bar");
    EXPECT_NEAR(list.drawn().items()[0].more["value"].get<float>(), value, 1e-6f);

    // Starting the list anew drops the bar's shapes, so the counts below are the map's alone.
    list.begin(game.engine.screen().width, game.engine.screen().height, nullptr);
    auto& map = game.hud<match::Minimap>("Minimap");
    map.drawOnScreen(list);
    engine::Rect area = map.gameObject().getComponent<engine::RectTransform>()->rect();
    std::size_t boxes = map.Arena->gameObject().getComponentsInChildren<engine::character::StaticBox>().size();
    std::size_t living = 0;
    // An entry in the arena's list can be null, and the dead are not drawn, so only present and
    // living characters count towards the circles.
    for (const auto& character : map.Arena->characters()) living += character && character->alive();
    EXPECT_EQ(shapesOf<engine::FilledQuad>(list).size(), boxes);
    EXPECT_EQ(shapesOf<engine::FilledCircle>(list).size(), living);
    EXPECT_EQ(shapesOf<engine::CircleOutline>(list).size(), 1u) << "the player is ringed";
    // Every item must be clipped to the map's own rectangle, so nothing near the arena's edge is
    // drawn over the rest of the HUD.
    for (const engine::ScreenItem& item : list.items()) EXPECT_TRUE(area.containsRect(item.clip));
    ASSERT_EQ(list.drawn().items().size(), 1u);
    EXPECT_EQ(list.drawn().items()[0].kind, "minimap");
}

TEST(PlayHud, TheCrosshairSitsWhereTheMainCameraShowsTheAimPoint) {
    HudGame game;
    auto& crosshair = game.hud<match::Crosshair>("Crosshair");
    game.engine.step();
    auto& player = *game.player().getComponent<engine::character::Character>();
    glm::vec3 ahead = crosshair.aimPoint - player.eyePosition();
    EXPECT_GT(glm::dot(ahead, player.forward()), 0.5f) << "the aim point lies ahead of the player";
    glm::vec3 projected = crosshair.Camera->worldToScreenPoint(crosshair.aimPoint);
    EXPECT_NEAR(crosshair.screenPoint.x, projected.x, 0.01f);
    // The camera counts height from the bottom of the screen and the crosshair from the top, so
    // one is taken from the screen's height: 500 up on a screen of 720 is 220 down.
    EXPECT_NEAR(crosshair.screenPoint.y, crosshair.Camera->screenSize.y - projected.y, 0.01f);
    engine::Rect rect = crosshair.gameObject().getComponent<engine::RectTransform>()->rect();
    // The numbers above are only what the crosshair worked out; the middle of its rectangle shows
    // that it was moved there too.
    EXPECT_NEAR((rect.x0 + rect.x1) * 0.5f, crosshair.screenPoint.x, 1.0f) << "the crosshair is drawn there";
    EXPECT_NEAR((rect.y0 + rect.y1) * 0.5f, crosshair.screenPoint.y, 1.0f);
}

} // namespace

// The HUD: health bar bottom centre with the ammunition beside it, this match's kills and coins top
// centre, the kill feed top right, the small map top left, the crosshair where the player aims and
// a red flash over everything when the player is hurt. Sizes in the canvas's reference pixels.
#include "scenes/PlayHud.h"

#include "match/AmmoCounter.h"
#include "match/Crosshair.h"
#include "match/DamageFlash.h"
#include "match/HealthBar.h"
#include "match/KillFeed.h"
#include "match/MatchTally.h"
#include "match/Minimap.h"
#include "match/RoomController.h"
#include "platform/character/Character.h"
#include "platform/character/Health.h"
#include "platform/character/Inventory.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace scenes {

namespace {

using engine::Engine;
using engine::GameObject;
using glm::vec2;

GameObject& make(Engine& engine, const std::string& name, GameObject& parent) {
    return engine.createObject(name, &parent);
}

engine::Image& addImage(GameObject& object, glm::vec4 colour) {
    auto& image = object.addComponent<engine::Image>();
    image.color = colour;
    return image;
}

engine::Text& addText(GameObject& object) { return object.addComponent<engine::Text>(); }

void buildDamageFlash(Engine& engine, GameObject& hud, engine::character::Health& health) {
    GameObject& object = make(engine, "DamageFlash", hud);
    auto& flash = object.addComponent<match::DamageFlash>();
    flash.Health = health;
    GameObject& cover = make(engine, "Flash", object);
    flash.Flash = addImage(cover, {0.85f, 0.05f, 0.05f, 0.0f});
    cover.setActive(false);
}

void buildHealthBar(Engine& engine, GameObject& hud, engine::character::Health& health) {
    GameObject& object = make(engine, "HealthBar", hud);
    auto& bar = object.addComponent<match::HealthBar>();
    bar.Health = health;
    GameObject& back = make(engine, "Back", object);
    addImage(back, {0.05f, 0.05f, 0.06f, 0.7f});
    GameObject& fill = make(engine, "Fill", object);
    bar.Fill = addImage(fill, {0.25f, 0.8f, 0.35f, 0.95f});
    GameObject& text = make(engine, "HealthText", object);
    bar.HealthText = addText(text);
}

void buildAmmoCounter(Engine& engine, GameObject& hud, engine::character::Inventory& inventory) {
    GameObject& object = make(engine, "AmmoCounter", hud);
    auto& ammo = object.addComponent<match::AmmoCounter>();
    ammo.Inventory = inventory;
    GameObject& magazine = make(engine, "MagazineText", object);
    ammo.MagazineText = addText(magazine);
    GameObject& reserve = make(engine, "ReserveText", object);
    ammo.ReserveText = addText(reserve);

    GameObject& reloading = make(engine, "Reloading", object);
    ammo.Reloading = reloading;
    GameObject& track = make(engine, "Track", reloading);
    addImage(track, {0.05f, 0.05f, 0.06f, 0.7f});
    GameObject& fill = make(engine, "ReloadFill", reloading);
    ammo.ReloadFill = addImage(fill, {0.95f, 0.8f, 0.3f, 1.0f});
    ammo.ReloadFill->fillAmount = 0.0f;
    GameObject& label = make(engine, "Label", reloading);
    addText(label); // its words come from the content's strings
    reloading.setActive(false);
}

// A plus of two thin bars, and the hit marker: an x of two bars turned by 45 degrees.
void buildCrosshair(Engine& engine, GameObject& hud, engine::character::Character& player, engine::Camera& camera) {
    GameObject& object = make(engine, match::Crosshair::objectName, hud);
    auto& crosshair = object.addComponent<match::Crosshair>();
    crosshair.Player = player;
    crosshair.Camera = camera;
    const glm::vec4 white{1.0f, 1.0f, 1.0f, 0.9f};
    GameObject& horizontal = make(engine, "Horizontal", object);
    addImage(horizontal, white);
    GameObject& vertical = make(engine, "Vertical", object);
    addImage(vertical, white);
    GameObject& marker = make(engine, "HitMarker", object);
    crosshair.HitMarker = marker;
    for (float degrees : {45.0f, -45.0f}) {
        GameObject& stroke = make(engine, degrees > 0 ? "Stroke0" : "Stroke1", marker);
        stroke.transform().localRotation = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
        addImage(stroke, {1.0f, 0.25f, 0.2f, 1.0f});
    }
    marker.setActive(false);
}

void buildMatchTally(Engine& engine, GameObject& hud, match::RoomController& controller) {
    GameObject& object = make(engine, "MatchTally", hud);
    auto& tally = object.addComponent<match::MatchTally>();
    tally.Controller = controller;
    struct Column {
        const char* caption;
        const char* number;
        float from;
        engine::Ref<engine::Text>& field;
    };
    for (const Column& column : {Column{"KillsCaption", "KillsText", 0.0f, tally.KillsText},
                                 Column{"CoinsCaption", "CoinsText", 0.5f, tally.CoinsText}}) {
        GameObject& caption = make(engine, column.caption, object);
        addText(caption); // its words come from the content's strings
        GameObject& number = make(engine, column.number, object);
        column.field = addText(number);
    }
}

void buildKillFeed(Engine& engine, GameObject& hud) {
    GameObject& object = make(engine, match::KillFeed::objectName, hud);
    auto& feed = object.addComponent<match::KillFeed>();
    for (std::size_t i = 0; i < match::KillFeed::shown; ++i) {
        GameObject& line = make(engine, "Line" + std::to_string(i), object);
        feed.Lines.emplace_back(addText(line));
    }
}

void buildMinimap(Engine& engine, GameObject& hud, engine::character::Character& player) {
    GameObject& object = make(engine, "Minimap", hud);
    auto& map = object.addComponent<match::Minimap>();
    map.Player = player;
}

} // namespace

void buildPlayHud(Engine& engine, GameObject& player, match::RoomController& controller, engine::Camera& camera) {
    GameObject& hud = engine.createObject("Hud");
    buildMinimap(engine, hud, *player.getComponent<engine::character::Character>());
    buildMatchTally(engine, hud, controller);
    buildKillFeed(engine, hud);
    buildHealthBar(engine, hud, *player.getComponent<engine::character::Health>());
    buildAmmoCounter(engine, hud, *player.getComponent<engine::character::Inventory>());
    buildCrosshair(engine, hud, *player.getComponent<engine::character::Character>(), camera);
    buildDamageFlash(engine, hud, *player.getComponent<engine::character::Health>());
}

} // namespace scenes

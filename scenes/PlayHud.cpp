// The HUD: health bar bottom centre with the carried weapons' buttons over it, the ammunition over the fire button, this match's kills and
// coins top centre, the kill feed top right, the small map top left, the crosshair where the player
// aims with its hit markers, a red flash over the world when the player is hurt and a wedge at the
// screen's edge towards whoever hurt it. Sizes in the canvas's reference pixels.
#include "scenes/PlayHud.h"

#include "match/AmmoCounter.h"
#include "match/Crosshair.h"
#include "match/DamageFlash.h"
#include "match/HealthBar.h"
#include "match/HitDirections.h"
#include "match/KeysHint.h"
#include "match/KillFeed.h"
#include "match/MatchTally.h"
#include "match/Minimap.h"
#include "match/RoomController.h"
#include "match/WeaponButtons.h"
#include "platform/character/Character.h"
#include "platform/character/Health.h"
#include "platform/character/Inventory.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ItemPicture.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Widgets.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace scenes {

namespace {

using engine::Engine;
using engine::GameObject;
using glm::vec2;

constexpr float margin = 24.0f;

GameObject& make(Engine& engine, const std::string& name, GameObject& parent) {
    return engine.createObject(name, &parent);
}

engine::Image& addImage(GameObject& object, glm::vec4 colour) {
    auto& image = object.addComponent<engine::Image>();
    image.color = colour;
    return image;
}

engine::Text& addText(GameObject& object) { return object.addComponent<engine::Text>(); }

// A figure over the moving world: outlined, so that it reads on sky and ground alike.
engine::Text& addFigure(GameObject& object) {
    auto& text = addText(object);
    text.outlined = true;
    return text;
}

void buildDamageFlash(Engine& engine, GameObject& hud, engine::character::Health& health) {
    GameObject& object = make(engine, "DamageFlash", hud);
    engine::fillParent(object).ignoresSafeArea = true;
    auto& flash = object.addComponent<match::DamageFlash>();
    flash.Health = health;
    GameObject& cover = make(engine, "Flash", object);
    engine::fillParent(cover);
    engine::Image& tint = addImage(cover, {0.85f, 0.05f, 0.05f, 0.0f});
    tint.drawnByOwner = true; // the flash draws it under the HUD
    flash.Flash = tint;
    cover.setActive(false);
}

void buildHealthBar(Engine& engine, GameObject& hud, engine::character::Health& health) {
    GameObject& object = make(engine, "HealthBar", hud);
    engine::placeAt(object, {0.5f, 1.0f}, {0.0f, -margin}, {520.0f, 52.0f});
    auto& bar = object.addComponent<match::HealthBar>();
    bar.Health = health;
    GameObject& back = make(engine, "Back", object);
    engine::fillParent(back);
    addImage(back, {0.05f, 0.05f, 0.06f, 0.7f});
    GameObject& fill = make(engine, "Fill", object);
    engine::fillParent(fill, 4.0f, 4.0f, 4.0f, 4.0f);
    bar.Fill = addImage(fill, {0.25f, 0.8f, 0.35f, 0.95f});
    GameObject& text = make(engine, "HealthText", object);
    engine::fillParent(text);
    bar.HealthText = addFigure(text);
}

void buildAmmoCounter(Engine& engine, GameObject& hud, engine::character::Inventory& inventory) {
    GameObject& object = make(engine, "AmmoCounter", hud);
    // Over the fire button, where the thumb that fires is.
    engine::placeAt(object, {1.0f, 1.0f}, {-90.0f, -350.0f}, {220.0f, 72.0f});
    auto& ammo = object.addComponent<match::AmmoCounter>();
    ammo.Inventory = inventory;
    GameObject& magazine = make(engine, "MagazineText", object);
    engine::placeRect(magazine, {0.0f, 0.0f}, {0.55f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    ammo.MagazineText = addFigure(magazine);
    GameObject& reserve = make(engine, "ReserveText", object);
    // The infinity sign is drawn only as tall as a small letter: its text is sized as for letters
    // almost twice as tall as the digits beside it, so that it reads as large as they do.
    constexpr float reserveReach = 30.0f;
    engine::placeRect(reserve, {0.55f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 2.0f * reserveReach});
    ammo.ReserveText = addFigure(reserve);

    GameObject& reloading = make(engine, "Reloading", object);
    engine::placeRect(reloading, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -8.0f}, {0.0f, 36.0f});
    ammo.Reloading = reloading;
    GameObject& track = make(engine, "Track", reloading);
    engine::placeRect(track, {0.0f, 0.7f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    addImage(track, {0.05f, 0.05f, 0.06f, 0.7f});
    GameObject& fill = make(engine, "ReloadFill", reloading);
    engine::placeRect(fill, {0.0f, 0.7f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    ammo.ReloadFill = addImage(fill, {0.95f, 0.8f, 0.3f, 1.0f});
    ammo.ReloadFill->fillAmount = 0.0f;
    GameObject& label = make(engine, "Label", reloading);
    engine::placeRect(label, {0.0f, 0.0f}, {1.0f, 0.7f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    addText(label); // its words come from the content's strings
    reloading.setActive(false);
}

// A plus of two thin bars, and the hit marker: an x of two bars turned by 45 degrees.
void buildCrosshair(Engine& engine, GameObject& hud, engine::character::Character& player, engine::Camera& camera) {
    GameObject& object = make(engine, match::Crosshair::objectName, hud);
    engine::placeRect(object, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {960.0f, 540.0f}, {44.0f, 44.0f})
        .ignoresSafeArea = true;
    auto& crosshair = object.addComponent<match::Crosshair>();
    crosshair.Player = player;
    crosshair.Camera = camera;
    const glm::vec4 white{1.0f, 1.0f, 1.0f, 0.9f};
    GameObject& horizontal = make(engine, "Horizontal", object);
    engine::placeAt(horizontal, {0.5f, 0.5f}, {0.0f, 0.0f}, {44.0f, 4.0f});
    addImage(horizontal, white);
    GameObject& vertical = make(engine, "Vertical", object);
    engine::placeAt(vertical, {0.5f, 0.5f}, {0.0f, 0.0f}, {4.0f, 44.0f});
    addImage(vertical, white);
    // A body hit's x in red, a head hit's in gold, a kill's larger and thicker, in white over red.
    struct Marker {
        const char* name;
        engine::Ref<GameObject>& field;
        float size;
        float thickness;
        glm::vec4 colour;
    };
    for (const Marker& kind : {Marker{"HitMarker", crosshair.HitMarker, 60.0f, 5.0f, {1.0f, 0.25f, 0.2f, 1.0f}},
                               Marker{"HeadMarker", crosshair.HeadMarker, 60.0f, 6.0f, {1.0f, 0.82f, 0.2f, 1.0f}},
                               Marker{"KillMarker", crosshair.KillMarker, 96.0f, 10.0f, {1.0f, 0.1f, 0.08f, 1.0f}}}) {
        GameObject& marker = make(engine, kind.name, object);
        engine::placeAt(marker, {0.5f, 0.5f}, {0.0f, 0.0f}, {kind.size, kind.size});
        kind.field = marker;
        for (float degrees : {45.0f, -45.0f}) {
            GameObject& stroke = make(engine, degrees > 0 ? "Stroke0" : "Stroke1", marker);
            engine::placeAt(stroke, {0.5f, 0.5f}, {0.0f, 0.0f}, {kind.size, kind.thickness});
            stroke.transform().localRotation = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
            addImage(stroke, kind.colour);
        }
        marker.setActive(false);
    }
}

// The window's keys at the left, between the small map and the stick: a short line each.
void buildKeysHint(Engine& engine, GameObject& hud) {
    GameObject& object = make(engine, "KeysHint", hud);
    constexpr float lineHeight = 48.0f;
    engine::placeAt(object, {0.0f, 0.0f}, {margin, 340.0f}, {520.0f, 7.0f * lineHeight + 20.0f});
    auto& hint = object.addComponent<match::KeysHint>();
    GameObject& panel = make(engine, "Keys", object);
    engine::fillParent(panel);
    addImage(panel, {0.05f, 0.05f, 0.06f, 0.7f});
    hint.Panel = panel;
    const char* lines[] = {"Move", "Look", "Fire", "Aim", "Switch", "Pause", "Help"};
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        GameObject& line = make(engine, lines[i], panel);
        engine::placeRect(line, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {16.0f, 10.0f + lineHeight * float(i)},
                          {-32.0f, lineHeight});
        addText(line); // its words come from the content's strings
    }
}

void buildHitDirections(Engine& engine, GameObject& hud, engine::character::Character& player) {
    GameObject& object = make(engine, "HitDirections", hud);
    engine::fillParent(object).ignoresSafeArea = true;
    auto& directions = object.addComponent<match::HitDirections>();
    directions.Health = player.gameObject().getComponent<engine::character::Health>();
    directions.Player = player;
}

// A row of buttons over the health bar, one per carried weapon: its picture, its number in a corner
// and a bright frame round the one in hand.
void buildWeaponButtons(Engine& engine, GameObject& hud, engine::character::Inventory& inventory) {
    constexpr glm::vec2 buttonSize{180.0f, 110.0f};
    constexpr float gap = 14.0f;
    constexpr std::size_t count = 3;
    GameObject& object = make(engine, "WeaponButtons", hud);
    float width = float(count) * buttonSize.x + float(count - 1) * gap;
    engine::placeAt(object, {0.5f, 1.0f}, {0.0f, -margin - 52.0f - 18.0f}, {width, buttonSize.y});
    auto& buttons = object.addComponent<match::WeaponButtons>();
    buttons.Inventory = inventory;
    for (std::size_t n = 0; n < count; ++n) {
        GameObject& button = make(engine, "Weapon" + std::to_string(n + 1), object);
        engine::placeRect(button, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f},
                          {float(n) * (buttonSize.x + gap), 0.0f}, {buttonSize.x, 0.0f});
        addImage(button, {0.05f, 0.05f, 0.06f, 0.6f});
        auto& press = button.addComponent<engine::Button>();
        press.onClick.add(buttons, [target = engine::Ref<match::WeaponButtons>(buttons), number = int(n) + 1] {
            if (target) target->Draw(number);
        });
        GameObject& held = make(engine, "Held", button);
        engine::fillParent(held);
        addImage(held, {1.0f, 0.82f, 0.3f, 0.95f}); // round the picture, which stands inset over it
        GameObject& picture = make(engine, "Picture", button);
        engine::fillParent(picture, 8.0f, 8.0f, 8.0f, 8.0f);
        addImage(picture, {1.0f, 1.0f, 1.0f, 1.0f});
        picture.addComponent<engine::ItemPicture>(); // on the pictures' own grey-blue, as in the shops
        GameObject& key = make(engine, "Key", button);
        engine::placeRect(key, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 4.0f}, {44.0f, 50.0f});
        addFigure(key).text = std::to_string(n + 1);
        buttons.Buttons.emplace_back(button);
    }
}

void buildMatchTally(Engine& engine, GameObject& hud, match::RoomController& controller) {
    GameObject& object = make(engine, "MatchTally", hud);
    engine::placeAt(object, {0.5f, 0.0f}, {0.0f, margin}, {440.0f, 60.0f});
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
        engine::placeRect(caption, {column.from, 0.0f}, {column.from + 0.3f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
                          {0.0f, 0.0f});
        addText(caption); // its words come from the content's strings
        GameObject& number = make(engine, column.number, object);
        engine::placeRect(number, {column.from + 0.3f, 0.0f}, {column.from + 0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
                          {0.0f, 0.0f});
        column.field = addFigure(number);
    }
}

void buildKillFeed(Engine& engine, GameObject& hud) {
    GameObject& object = make(engine, match::KillFeed::objectName, hud);
    constexpr float lineHeight = 84.0f; // read at a glance on a phone, a 4:3 tablet's too
    engine::placeRect(object, {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {-margin, 150.0f},
                      {600.0f, lineHeight * float(match::KillFeed::shown)});
    auto& feed = object.addComponent<match::KillFeed>();
    for (std::size_t i = 0; i < match::KillFeed::shown; ++i) {
        GameObject& line = make(engine, "Line" + std::to_string(i), object);
        engine::placeRect(line, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, lineHeight * float(i)},
                          {0.0f, lineHeight - 4.0f});
        feed.Lines.emplace_back(addFigure(line));
    }
}

void buildMinimap(Engine& engine, GameObject& hud, engine::character::Character& player) {
    GameObject& object = make(engine, "Minimap", hud);
    engine::placeAt(object, {0.0f, 0.0f}, {margin, margin}, {300.0f, 300.0f});
    auto& map = object.addComponent<match::Minimap>();
    map.Player = player;
}

} // namespace

void buildPlayHud(Engine& engine, GameObject& player, match::RoomController& controller, engine::Camera& camera) {
    GameObject& hud = engine.createObject("Hud");
    engine::addCanvas(hud);
    buildDamageFlash(engine, hud, *player.getComponent<engine::character::Health>()); // first: under the rest
    buildMinimap(engine, hud, *player.getComponent<engine::character::Character>());
    buildMatchTally(engine, hud, controller);
    buildKillFeed(engine, hud);
    buildHealthBar(engine, hud, *player.getComponent<engine::character::Health>());
    buildAmmoCounter(engine, hud, *player.getComponent<engine::character::Inventory>());
    buildWeaponButtons(engine, hud, *player.getComponent<engine::character::Inventory>());
    buildCrosshair(engine, hud, *player.getComponent<engine::character::Character>(), camera);
    buildHitDirections(engine, hud, *player.getComponent<engine::character::Character>());
    buildKeysHint(engine, hud);
}

} // namespace scenes

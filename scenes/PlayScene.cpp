// The play scenes (build index 2 and up): an arena with walls, cover that varies from match to
// match and a damage zone; the match controller "RoomController" with its panels and buttons; the
// player's character "Player" and its starting points; one inactive bot-spawner group per room
// that plays here; the touch-controls canvas and the camera. Object paths: docs/play-scenes.md.
#include "scenes/GameScenes.h"
#include "scenes/ArenaLayouts.h"
#include "scenes/Dialogs.h"
#include "scenes/NomoneyDialog.h"
#include "scenes/PlayHud.h"
#include "scenes/PlayPrefabs.h"
#include "scenes/PlayTouchControls.h"
#include "scenes/SettingsPanel.h"

#include "match/AI_Random.h"
#include "match/ArenaDressing.h"
#include "match/ExperienceFigures.h"
#include "match/FloatingTextControler.h"
#include "match/KillFeed.h"
#include "match/MatchPause.h"
#include "match/MatchHooks.h"
#include "match/PinchZoom.h"
#include "match/PlayerController.h"
#include "match/RoomController.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/MusicPlayer.h"
#include "match/SpawnBots.h"
#include "match/SpawnPlayer.h"
#include "platform/character/CharacterBuilder.h"
#include "platform/character/DamageZone.h"
#include "platform/character/Health.h"
#include "platform/character/ThirdPersonCamera.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/Camera.h"
#include "platform/ui/Placement.h"
#include "platform/ui/SlideIn.h"
#include "platform/ui/Widgets.h"
#include "profile/Configurations.h"
#include "scenes/content/GameContent.h"
#include "shop/InventoryHook.h"

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace scenes {

namespace {

using engine::Engine;
using engine::GameObject;
namespace character = engine::character;

void buildArenaOf(Engine& engine, const ArenaLayout& layout, const GameContent& content) {
    character::ArenaSetup setup;
    setup.halfWidth = layout.halfWidth;
    setup.halfDepth = layout.halfDepth;
    setup.cover = layout.fixedCover;
    GameObject& arena = character::buildArena(engine, setup);
    arena.addComponent<engine::Atmosphere>();
    auto& dressing = arena.addComponent<match::ArenaDressing>();
    dressing.halfWidth = layout.halfWidth;
    dressing.halfDepth = layout.halfDepth;
    for (const match::RoomDef& room : content.rooms) dressing.looks.push_back(room.look);
    // AI_Random's children are all authored inactive; it switches one on at start.
    GameObject& variants = engine.createObject("CoverVariants", &arena);
    variants.addComponent<match::AI_Random>().Componentes = int(layout.coverVariants.size()) + 1;
    for (std::size_t v = 0; v < layout.coverVariants.size(); ++v) {
        GameObject& variant = engine.createObject("Variant" + std::to_string(v), &variants);
        variant.setActive(false);
        for (const auto& box : layout.coverVariants[v]) character::addBox(engine, variant, box);
    }
    GameObject& fire = engine.createObject("FirePit", &arena);
    fire.transform().localPosition = {0.0f, 0.0f, layout.halfDepth - 2.0f};
    auto& zone = fire.addComponent<character::DamageZone>();
    zone.halfExtents = {1.0f, 1.0f, 1.0f};
    zone.damagePerTick = 5.0f;
    zone.tickSeconds = 0.5f;
}

// Starts above the arena looking straight down; once the player's character is there it follows
// the character from behind its shoulder.
void buildCamera(Engine& engine, const ArenaLayout& layout) {
    GameObject& object = engine.createObject(match::FloatingTextControler::cameraName);
    object.transform().localPosition = {0.0f, 2.2f * std::max(layout.halfWidth, layout.halfDepth), 0.0f};
    object.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    object.addComponent<engine::Camera>();
    object.addComponent<match::PinchZoom>();
}

// A body that W, A, S, D and the pointer axes move and turn, for trying the controls; inactive
// until switched on (the player's character has its own motor).
void buildTestBody(Engine& engine) {
    GameObject& body = engine.createObject("TestBody");
    body.setActive(false);
    body.transform().localPosition = {0.0f, 1.0f, 0.0f};
    body.addComponent<engine::PhysicsBody>();
    body.addComponent<match::PlayerController>();
    engine.createObject("TestBodyCamera", &body).addComponent<engine::Camera>();
}

constexpr float overShoulder = 0.9f; // metres right of the body's middle that the camera's arm starts

// Reference pixels of the 1920x1080 canvas, measured from the centre of a dialog.
constexpr glm::vec2 summarySize{1040.0f, 700.0f};
constexpr glm::vec2 smallDialogSize{760.0f, 440.0f};
constexpr glm::vec2 wideButton{400.0f, 110.0f};

engine::Text& addLabel(Engine& engine, GameObject& parent, const char* name, glm::vec2 at, glm::vec2 size,
                       std::string text = "") {
    GameObject& object = engine.createObject(name, &parent);
    auto& label = object.addComponent<engine::Text>();
    label.text = std::move(text);
    engine::placeAt(object, {0.5f, 0.5f}, at, size);
    return label;
}

template <class Operation>
engine::Button& addButton(Engine& engine, GameObject& parent, const char* name, match::RoomController& controller,
                          Operation operation) {
    auto& button = engine.createObject(name, &parent).addComponent<engine::Button>();
    button.onClick.add(controller, [target = engine::Ref<match::RoomController>(controller), operation] {
        if (target) (target.get()->*operation)();
    });
    return button;
}

void placeCentred(engine::Component& widget, glm::vec2 at, glm::vec2 size) {
    scenes::placeCentred(widget.gameObject(), at, size);
}

// An inactive dialog: it dims the whole screen and takes every touch on it.
GameObject& dialog(Engine& engine, GameObject& parent, const char* name, glm::vec2 frameSize) {
    GameObject& panel = engine.createObject(name, &parent);
    panel.setActive(false);
    makeDialog(engine, panel, frameSize);
    return panel;
}

engine::Slider& addBar(Engine& engine, GameObject& parent, const char* name, glm::vec2 at, glm::vec2 size) {
    auto& bar = engine.createObject(name, &parent).addComponent<engine::Slider>();
    bar.interactable = false; // shows the experience; no finger moves it
    placeCentred(bar, at, size);
    return bar;
}

// The summary: who ended the match, kills and coins side by side, the experience bar, home and play again with its price.
void buildSummary(Engine& engine, GameObject& object, match::RoomController& controller) {
    GameObject& dead = dialog(engine, object, "DeadPanel", summarySize);
    controller.DeadPanel = dead;
    dead.addComponent<engine::SlideIn>(); // shown at the death, it comes up over a second: the fall stays in sight
    addLabel(engine, dead, "Title", {0.0f, -290.0f}, {900.0f, 80.0f});
    addLabel(engine, dead, "KilledBy", {0.0f, -222.0f}, {900.0f, 50.0f}); // the feed's line of the player's death
    addLabel(engine, dead, "KillCaption", {-240.0f, -165.0f}, {400.0f, 56.0f});
    controller.KillText = addLabel(engine, dead, "KillText", {-240.0f, -90.0f}, {400.0f, 90.0f});
    addLabel(engine, dead, "CoinsCaption", {240.0f, -165.0f}, {400.0f, 56.0f});
    controller.CoinsText = addLabel(engine, dead, "CoinsText", {240.0f, -90.0f}, {400.0f, 90.0f});
    addLabel(engine, dead, "ExperienceCaption", {0.0f, 5.0f}, {880.0f, 52.0f});
    controller.Barupto = addBar(engine, dead, "Barupto", {0.0f, 70.0f}, {880.0f, 44.0f});
    controller.Barprogress = addBar(engine, dead, "Barprogress", {0.0f, 108.0f}, {880.0f, 12.0f});
    auto& figures = dead.addComponent<match::ExperienceFigures>();
    figures.Controller = controller;
    figures.BarText = addLabel(engine, dead, "ExperienceText", {0.0f, 70.0f}, {880.0f, 50.0f});
    placeCentred(addButton(engine, dead, "OnHome", controller, &match::RoomController::OnHome), {-230.0f, 205.0f},
                 wideButton);
    placeCentred(addButton(engine, dead, "RestartGame", controller, &match::RoomController::RestartGame),
                 {230.0f, 205.0f}, wideButton);
    controller.PlayAgainText = addLabel(engine, dead, "PlayAgainText", {230.0f, 295.0f}, {400.0f, 56.0f});
}

// "Give up" asks first: its dialog's confirm button runs OnQuit, and its other button goes back to the match.
void buildGiveUp(Engine& engine, GameObject& object, match::RoomController& controller) {
    GameObject& confirm = dialog(engine, object, "GiveUpConfirm", smallDialogSize);
    GameObject& quit = engine.createObject("OnQuit", &object);
    auto& open = quit.addComponent<engine::Button>();
    open.onClick.add(open, [panel = engine::Ref<GameObject>(confirm)] {
        if (panel) panel->setActive(true);
    });
    engine::placeAt(quit, {1.0f, 0.0f}, {-300.0f, 30.0f}, {220.0f, 104.0f});
    quit.addComponent<engine::Canvas>().sortOrder = 5; // under the settings panel, which dims it while open
    addLabel(engine, confirm, "Title", {0.0f, -90.0f}, {680.0f, 110.0f}); // its words come from the content's strings
    auto hide = [panel = engine::Ref<GameObject>(confirm)] {
        if (panel) panel->setActive(false);
    };
    auto& give = addButton(engine, confirm, "Confirm", controller, &match::RoomController::OnQuit);
    give.onClick.add(give, hide);
    placeCentred(give, {-170.0f, 100.0f}, {300.0f, 110.0f});
    auto& stay = engine.createObject("Cancel", &confirm).addComponent<engine::Button>();
    stay.onClick.add(stay, hide);
    placeCentred(stay, {170.0f, 100.0f}, {300.0f, 110.0f});
}

// Play again without the fee: the menu's not-enough-coins dialog, with the fee and the coins the
// player has. A match shows no videos, so it says where the free coins are and leads there.
void buildNoCoin(Engine& engine, GameObject& object, match::RoomController& controller) {
    GameObject& noCoin = engine.createObject("NoCoin", &object);
    noCoin.setActive(false);
    buildNomoneyDialog(engine, noCoin);
    controller.NoCoin = noCoin;
    addLabel(engine, noCoin, "FreeCoinsNote", nomoneyNoteAt, nomoneyNoteSize); // its words come from the content's strings
    placeCentred(addButton(engine, noCoin, "OnHome", controller, &match::RoomController::OnHome), nomoneyFreeCoinsAt,
                 nomoneyButtonSize);
    auto& close = engine.createObject("Close", &noCoin).addComponent<engine::Button>();
    close.onClick.add(close, [panel = engine::Ref<GameObject>(noCoin)] {
        if (panel) panel->setActive(false);
    });
    placeCentred(close, nomoneyCloseAt, nomoneyButtonSize);
}

// The pause button, right of the small map, and the menu it opens: Resume, Settings, Give up, over a
// match whose time stands still. Its MatchPause also follows Esc and the window's attention.
match::MatchPause& buildPause(Engine& engine, GameObject& object) {
    GameObject& pauseButton = engine.createObject("OpenPauseMenu", &object);
    engine::placeAt(pauseButton, {0.0f, 0.0f}, {344.0f, 30.0f}, {150.0f, 104.0f}); // the map is 300 wide, 24 in
    pauseButton.addComponent<engine::Canvas>().sortOrder = 5; // as "Give up": under the settings panel
    auto& pause = pauseButton.addComponent<match::MatchPause>();
    auto& open = pauseButton.addComponent<engine::Button>();
    engine::Ref<match::MatchPause> target = pause;
    open.onClick.add(open, [target] {
        if (target) target->Pause();
    });
    constexpr glm::vec2 menuSize{760.0f, 640.0f};
    GameObject& menu = dialog(engine, object, "PauseMenu", menuSize);
    pause.PauseMenu = menu;
    addLabel(engine, menu, "Title", {0.0f, -225.0f}, {680.0f, 110.0f}); // its words come from the content's strings
    struct Entry {
        const char* name;
        void (match::MatchPause::*operation)();
        float y;
    };
    for (const Entry& entry : {Entry{"Play", &match::MatchPause::Resume, -85.0f},
                               Entry{"OpenSettings", &match::MatchPause::OpenSettings, 45.0f},
                               Entry{"GiveUp", &match::MatchPause::GiveUp, 175.0f}}) {
        auto& button = engine.createObject(entry.name, &menu).addComponent<engine::Button>();
        button.onClick.add(button, [target, operation = entry.operation] {
            if (target) (target.get()->*operation)();
        });
        placeCentred(button, {0.0f, entry.y}, {440.0f, 110.0f});
    }
    return pause;
}

match::RoomController& buildController(Engine& engine) {
    GameObject& object = engine.createObject(match::RoomController::objectName);
    auto& controller = object.addComponent<match::RoomController>();
    engine::addCanvas(object, 20); // over the touch controls and the settings
    buildGiveUp(engine, object, controller);
    buildSummary(engine, object, controller);
    match::MatchPause& pause = buildPause(engine, object);
    pause.GiveUpConfirm = object.findChild("GiveUpConfirm");
    pause.DeadPanel = controller.DeadPanel;

    // As large as the summary, so that none of it peeks out from under the new level.
    GameObject& levelUp = dialog(engine, object, "LevelUpPanel", summarySize);
    controller.LevelUpPanel = levelUp;
    addLabel(engine, levelUp, "Title", {0.0f, -190.0f}, {800.0f, 120.0f}, "Level up!");
    object.findChild("DeadPanel")->getComponent<match::ExperienceFigures>()->LevelText =
        addLabel(engine, levelUp, "NewLevel", {0.0f, -20.0f}, {800.0f, 170.0f});
    auto& resume = addButton(engine, levelUp, "Play", controller, &match::RoomController::Play);
    placeCentred(resume, {0.0f, 190.0f}, wideButton);
    // The resume button's second binding closes its panel.
    resume.onClick.add(resume, [panel = engine::Ref<GameObject>(levelUp)] {
        if (panel) panel->setActive(false);
    });

    buildNoCoin(engine, object, controller);
    return controller;
}

void buildPlayerSpawn(Engine& engine, GameObject& player, const ArenaLayout& layout) {
    GameObject& object = engine.createObject("SpawnPlayer");
    auto& spawn = object.addComponent<match::SpawnPlayer>();
    spawn.Player = player;
    for (std::size_t i = 0; i < layout.playerStarts.size(); ++i) {
        GameObject& point = engine.createObject("SpawnPoint" + std::to_string(i), &object);
        point.transform().localPosition = layout.playerStarts[i];
        spawn.SpawnPoint.emplace_back(point);
    }
}

// The room's spawners, each with an opposite pair of the arena's corners and one other of its bot
// points, facing the arena's middle.
GameObject& buildBotSpawn(Engine& engine, const GameContent& content, int room, const ArenaLayout& layout) {
    GameObject& group = engine.createObject("BotSpawn" + std::to_string(room));
    group.setActive(false);
    registerBotTemplate(engine, content, room);
    std::size_t points = layout.botPoints.size();
    for (int s = 0; s < content.rooms[std::size_t(room)].bots.count; ++s) {
        GameObject& object = engine.createObject("SpawnBots" + std::to_string(s), &group);
        auto& spawner = object.addComponent<match::SpawnBots>();
        spawner.Bot = botTemplateName(room);
        spawner.SideN = botSide;
        std::size_t pair = std::size_t(s % 2) * 2, other = cornerPoints + std::size_t(s) % (points - cornerPoints);
        for (std::size_t k : {pair, pair + 1, other}) {
            glm::vec3 at = layout.botPoints[k];
            GameObject& point = engine.createObject("SpawnPoint" + std::to_string(object.childCount()), &object);
            point.transform().localPosition = at;
            float yaw = glm::degrees(std::atan2(at.x, at.z)); // faces the middle: -z towards the origin
            point.transform().localRotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
            spawner.SpawnPoints.emplace_back(point);
        }
    }
    return group;
}

} // namespace

void buildPlayScene(Engine& engine, const GameContent& content, int buildIndex) {
    match::installMatchHooks();
    profile::installInputSensitivityHook();
    shop::installInventoryHook();
    registerDamageTextTemplate(engine);
    addMusicTracks(engine, content);
    ArenaLayout layout = layoutOf(buildIndex);
    buildArenaOf(engine, layout, content);
    buildCamera(engine, layout);
    buildTouchControls(engine);
    GameObject& settings = engine.createObject("SettingsCanvas");
    engine::addCanvas(settings, 10);
    buildSettingsPanel(engine, settings);
    buildTestBody(engine);
    match::RoomController& controller = buildController(engine);
    auto& pause = *controller.gameObject().findChild("OpenPauseMenu")->getComponent<match::MatchPause>();
    GameObject& configuracoes = *settings.findChild("Configuracoes");
    pause.ConfigPanel = configuracoes.findChild("ConfigPanel");
    pause.OpenConfig = configuracoes.findChild("OpenConfig")->getComponent<engine::Button>();
    GameObject& player = buildPlayerCharacter(engine, content);
    controller.Player = player.getComponent<character::Health>();
    player.addComponent<engine::AudioListener>();
    controller.Music = engine.createObject("Music").addComponent<engine::MusicPlayer>(); // the room's track
    auto& follow = engine.find(match::FloatingTextControler::cameraName)->addComponent<character::ThirdPersonCamera>();
    follow.target = player;
    // Over the shoulder: the player's figure stands left of the screen's middle, clear of the
    // crosshair and of whatever it is aimed at, while the shot still leaves along the aim.
    follow.shoulder = overShoulder;
    buildPlayerSpawn(engine, player, layout);
    buildPlayHud(engine, player, controller,
                 *engine.find(match::FloatingTextControler::cameraName)->getComponent<engine::Camera>());
    engine.find(match::KillFeed::objectName)->getComponent<match::KillFeed>()->PlayerDeathText =
        controller.DeadPanel->findChild("KilledBy")->getComponent<engine::Text>();
    for (std::size_t room = 0; room < content.rooms.size(); ++room) {
        match::RoomList& entry = controller.RoomsList.emplace_back();
        entry.room = content.rooms[room];
        if (entry.room.scene == buildIndex) entry.BotSpawn = buildBotSpawn(engine, content, int(room), layout);
    }
}

} // namespace scenes

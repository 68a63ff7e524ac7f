// Authoring of the menu's profile store, log-in and name panels, and profile displays.
#include "scenes/MenuProfile.h"

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "profile/LevelUpdate.h"
#include "profile/PlayFabLogin.h"
#include "profile/UpdateMoney.h"

#include <string>

namespace scenes {

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using profile::PlayFabLogin;

engine::Text& addLabel(GameObject& object, std::string text) {
    auto& label = object.addComponent<engine::Text>();
    label.text = std::move(text);
    return label;
}

// Starts inactive; start-up shows it when the player has no name yet.
GameObject& buildUsernamePanel(Engine& engine, GameObject& canvas) {
    GameObject& panel = engine.createObject("UsernamePanel", &canvas);
    panel.setActive(false);
    addLabel(engine.createObject("Title", &panel), "Escolha seu nome");
    engine.createObject("NameField", &panel).addComponent<engine::InputField>();
    return panel;
}

// The store that runs the game: this scene's own copy, or once a reloaded menu's copy has left,
// the one kept from the first menu.
PlayFabLogin* runningStore(const Ref<PlayFabLogin>& sceneStore) {
    if (PlayFabLogin* kept = PlayFabLogin::playerInstance.get()) return kept;
    return sceneStore.get();
}

void buildLoginPanel(Engine& engine, GameObject& canvas, PlayFabLogin& store) {
    GameObject& panel = engine.createObject("LoginPanel", &canvas);
    auto& button = engine.createObject("LoginButton", &panel).addComponent<engine::Button>();
    button.onClick.add(button, [store = Ref<PlayFabLogin>(store)] {
        if (PlayFabLogin* running = runningStore(store)) running->OnclickLoginAndroid();
    });
    auto& toggle = engine.createObject("AutoLoginToggle", &panel).addComponent<engine::Toggle>();
    toggle.setIsOnWithoutNotify(store.AutomaticLogin);
    Ref<engine::Toggle> self = toggle;
    toggle.onValueChanged.add(toggle, [store = Ref<PlayFabLogin>(store), self](bool) {
        PlayFabLogin* running = runningStore(store);
        if (running && self) running->CheckUncheck(*self);
    });
}

void buildMoneyDisplays(Engine& engine, GameObject& canvas) {
    GameObject& coins = engine.createObject("CoinDisplay", &canvas);
    coins.addComponent<profile::UpdateMoney>().MoneyText = addLabel(coins, "");
    GameObject& name = engine.createObject("NameDisplay", &canvas);
    name.addComponent<profile::UpdateMoney>().UsernameText = addLabel(name, "");
}

// One inactive badge per level, child k standing for level k + 1.
void buildLevelDisplay(Engine& engine, GameObject& canvas, const char* name, bool nextLevel, int badges) {
    GameObject& display = engine.createObject(name, &canvas);
    display.addComponent<profile::LevelUpdate>().NextLevel = nextLevel;
    for (int level = 1; level <= badges; ++level) {
        GameObject& badge = engine.createObject("Level" + std::to_string(level), &display);
        addLabel(badge, std::to_string(level));
        badge.setActive(false);
    }
}

} // namespace

PlayFabLogin& buildProfileStore(Engine& engine) {
    auto& store = engine.createObject(PlayFabLogin::objectName).addComponent<PlayFabLogin>();
    store.Loggedin = false;
    return store;
}

void buildProfilePanels(Engine& engine, GameObject& canvas, PlayFabLogin& store) {
    addLabel(engine.createObject(PlayFabLogin::usernameObjectName, &canvas), "");
    store.UsernamePanel = buildUsernamePanel(engine, canvas);
    buildLoginPanel(engine, canvas, store);
    buildMoneyDisplays(engine, canvas);
    buildLevelDisplay(engine, canvas, "LevelDisplay", false, menuLevelBadges);
    // The next level's display goes one level further, so the last badged level still shows its successor.
    buildLevelDisplay(engine, canvas, "NextLevelDisplay", true, menuLevelBadges + 1);
}

} // namespace scenes

// Authoring of the menu's profile store, log-in and name panels, and profile displays.
#include "scenes/MenuProfile.h"

#include "platform/core/Engine.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Widgets.h"
#include "profile/ExperienceBar.h"
#include "profile/LevelUpdate.h"
#include "profile/PlayFabLogin.h"
#include "profile/UpdateMoney.h"
#include "scenes/CoinIcon.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace scenes {

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using profile::PlayFabLogin;

const glm::vec4 dialogShade{0.0f, 0.0f, 0.0f, 0.75f};
constexpr int nameCharacterLimit = 20; // what the top bar has room for
const glm::vec4 barShade{0.08f, 0.1f, 0.16f, 0.85f};

engine::Text& addLabel(GameObject& object, std::string text) {
    auto& label = object.addComponent<engine::Text>();
    label.text = std::move(text);
    return label;
}

// The store that runs the game: this scene's own copy, or once a reloaded menu's copy has left,
// the one kept from the first menu.
PlayFabLogin* runningStore(const Ref<PlayFabLogin>& sceneStore) {
    if (PlayFabLogin* kept = PlayFabLogin::playerInstance.get()) return kept;
    return sceneStore.get();
}

// Starts inactive; start-up shows it when the player has no name yet. A name typed into its field
// and left (Enter, or a tap elsewhere) becomes the profile store's user name in memory, as the
// account panel's name does, shows in the top bar, and the panel closes.
GameObject& buildUsernamePanel(Engine& engine, GameObject& canvas, PlayFabLogin& store) {
    GameObject& panel = engine.createObject("UsernamePanel", &canvas);
    panel.setActive(false);
    // A box in the menu's right column, beside the preview, that leaves the rest usable; the menu's
    // dialogs and shop windows, made after it, draw over it.
    engine::placeAt(panel, {1, 0}, {-30, 382}, {440, 240}).pivot = {1, 0};
    panel.addComponent<engine::Image>().color = dialogShade;
    GameObject& title = engine.createObject("Title", &panel);
    addLabel(title, ""); // its words come from content/strings.toml, in the device's culture
    engine::placeAt(title, {0.5f, 0}, {0, 14}, {400, 70});
    auto& field = engine::placeAt(engine.createObject("NameField", &panel), {0.5f, 1}, {0, -16}, {400, 104})
                      .gameObject()
                      .addComponent<engine::InputField>();
    field.characterLimit = nameCharacterLimit;
    field.onEndEdit.add(field,
                        [store = Ref<PlayFabLogin>(store), shown = Ref<GameObject>(panel)](const std::string& name) {
                            PlayFabLogin* running = runningStore(store);
                            if (name.empty() || !running) return;
                            running->username = name;
                            if (running->UsuarioTexto) running->UsuarioTexto->text = name;
                            if (shown) shown->setActive(false);
                        });
    return panel;
}

void buildLoginPanel(Engine& engine, GameObject& canvas, PlayFabLogin& store) {
    GameObject& panel = engine.createObject("LoginPanel", &canvas);
    // The button above, the toggle and its caption below it, each the panel's whole width.
    engine::placeAt(panel, {1, 0}, {-30, 132}, {440, 240}).pivot = {1, 0};
    GameObject& login = engine.createObject("LoginButton", &panel);
    engine::placeRect(login, {0, 0}, {1, 0.5f}, {0, 0}, {0, 0}, {0, -12});
    auto& button = login.addComponent<engine::Button>();
    button.onClick.add(button, [store = Ref<PlayFabLogin>(store)] {
        if (PlayFabLogin* running = runningStore(store)) running->OnclickLoginAndroid();
    });
    GameObject& autoLogin = engine.createObject("AutoLoginToggle", &panel);
    engine::placeRect(autoLogin, {0, 0.5f}, {1, 1}, {0, 0}, {0, 10}, {0, -10});
    auto& toggle = autoLogin.addComponent<engine::Toggle>();
    toggle.setIsOnWithoutNotify(store.AutomaticLogin);
    Ref<engine::Toggle> self = toggle;
    toggle.onValueChanged.add(toggle, [store = Ref<PlayFabLogin>(store), self](bool) {
        PlayFabLogin* running = runningStore(store);
        if (running && self) running->CheckUncheck(*self);
    });
}

void buildMoneyDisplays(Engine& engine, GameObject& canvas) {
    GameObject& coins = engine.createObject("CoinDisplay", &canvas);
    engine::placeAt(coins, {1, 0}, {-460, 30}, {230, 60}).pivot = {1, 0};
    auto& amount = addLabel(coins, "");
    amount.centred = false; // the coins start at their coin
    coins.addComponent<profile::UpdateMoney>().MoneyText = amount;
    engine::placeAt(makeCoinIcon(engine, coins), {0, 0.5f}, {-10, 0}, {56, 56}).pivot = {1, 0.5f};
    GameObject& name = engine.createObject("NameDisplay", &canvas);
    engine::placeAt(name, {1, 0}, {-180, 30}, {160, 60}).pivot = {1, 0};
    name.addComponent<profile::UpdateMoney>().UsernameText = addLabel(name, "");
}

// A badge's colours by its rank (a run of levelsARank levels): blue, then green, bronze, silver,
// gold and, for the last badge alone, crimson with gold letters.
struct BadgeLook {
    glm::vec4 face;
    glm::vec4 letters;
};
constexpr BadgeLook badgeLooks[] = {
    {{0.2f, 0.45f, 0.9f, 1.0f}, {0.95f, 0.96f, 0.97f, 1.0f}},  {{0.18f, 0.62f, 0.34f, 1.0f}, {0.95f, 0.96f, 0.97f, 1.0f}},
    {{0.72f, 0.45f, 0.22f, 1.0f}, {1.0f, 0.93f, 0.82f, 1.0f}}, {{0.78f, 0.8f, 0.84f, 1.0f}, {0.12f, 0.14f, 0.2f, 1.0f}},
    {{0.96f, 0.77f, 0.18f, 1.0f}, {0.25f, 0.16f, 0.02f, 1.0f}}, {{0.72f, 0.08f, 0.2f, 1.0f}, {1.0f, 0.84f, 0.3f, 1.0f}},
};

const BadgeLook& badgeLook(int level, int badges) {
    if (level >= badges) return badgeLooks[std::size(badgeLooks) - 1];
    return badgeLooks[std::min<std::size_t>(std::size_t(level / levelsARank), std::size(badgeLooks) - 2)];
}

// One inactive badge per level, child k standing for level k + 1; the last one reads "N+", as it
// stands for every level from its own up.
void buildLevelDisplay(Engine& engine, GameObject& canvas, const char* name, bool nextLevel, int badges) {
    GameObject& display = engine.createObject(name, &canvas);
    // The current level is a badge before the name; the next one sits at the end of the bar.
    if (nextLevel) engine::placeAt(display, {0, 0}, {540, 60}, {50, 50}).pivot = {0, 0};
    else engine::placeAt(display, {0, 0}, {30, 15}, {90, 90}).pivot = {0, 0};
    display.addComponent<profile::LevelUpdate>().NextLevel = nextLevel;
    for (int level = 1; level <= badges; ++level) {
        GameObject& badge = engine.createObject("Level" + std::to_string(level), &display);
        engine::fillParent(badge);
        const BadgeLook& look = badgeLook(level, badges);
        badge.addComponent<engine::Image>().color = look.face;
        addLabel(badge, std::to_string(level) + (level == badges ? "+" : "")).color = look.letters;
        badge.setActive(false);
    }
}

// A strip across the top of the screen behind the name, level, experience and coins.
void buildTopBar(Engine& engine, GameObject& canvas) {
    GameObject& bar = engine.createObject("TopBar", &canvas);
    engine::placeRect(bar, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 120}).ignoresSafeArea = true;
    bar.addComponent<engine::Image>().color = barShade;
}

void buildExperienceBar(Engine& engine, GameObject& canvas) {
    GameObject& bar = engine.createObject("ExperienceBar", &canvas);
    engine::placeAt(bar, {0, 0}, {140, 72}, {390, 26}).pivot = {0, 0};
    bar.addComponent<engine::Image>().color = {0.15f, 0.15f, 0.2f, 1.0f};
    GameObject& fill = engine.createObject("Fill", &bar);
    engine::fillParent(fill);
    auto& image = fill.addComponent<engine::Image>();
    image.color = {0.3f, 0.85f, 0.4f, 1.0f};
    image.fillAmount = 0.0f;
    bar.addComponent<profile::ExperienceBar>().Fill = image;
}

} // namespace

PlayFabLogin& buildProfileStore(Engine& engine) {
    auto& store = engine.createObject(PlayFabLogin::objectName).addComponent<PlayFabLogin>();
    store.Loggedin = false;
    return store;
}

void buildProfilePanels(Engine& engine, GameObject& canvas, PlayFabLogin& store) {
    buildTopBar(engine, canvas);
    GameObject& username = engine.createObject(PlayFabLogin::usernameObjectName, &canvas);
    engine::placeAt(username, {0, 0}, {140, 12}, {390, 56}).pivot = {0, 0};
    addLabel(username, "");
    store.UsernamePanel = buildUsernamePanel(engine, canvas, store);
    buildLoginPanel(engine, canvas, store);
    buildMoneyDisplays(engine, canvas);
    buildLevelDisplay(engine, canvas, "LevelDisplay", false, menuLevelBadges);
    buildLevelDisplay(engine, canvas, "NextLevelDisplay", true, menuLevelBadges);
    buildExperienceBar(engine, canvas);
}

} // namespace scenes

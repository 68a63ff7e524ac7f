// Authoring of the room menu: RoomSystem, the room buttons Room0, Room1, ... bound to PlayRoom,
// ChoseCena and PayRoom with each room's number, play scene and fee, and the screens they show.
#include "scenes/MenuRooms.h"
#include "scenes/ArenaPicture.h"

#include "loading/LoadingRoom.h"
#include "loading/RotateBar.h"
#include "match/RifleGoal.h"
#include "match/RoomSystem.h"
#include "platform/core/Engine.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Placement.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Widgets.h"
#include "scenes/CoinIcon.h"
#include "scenes/Dialogs.h"
#include "scenes/NomoneyDialog.h"
#include "scenes/content/GameContent.h"

#include <string>
#include <vector>

namespace scenes {

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using match::RoomSystem;

constexpr float spinnerDegreesPerSecond = 180.0f;
constexpr float vignetteAlpha = 0.6f;
// Over the rest of the menu: the room cards, then the dialogs (the not-enough-coins panel), then the loading screen.
constexpr int roomsOrder = 10;
constexpr int loadingOrder = dialogSortOrder + 10;
const glm::vec2 barSize{1100.0f, 64.0f};
const glm::vec4 shade{0.0f, 0.0f, 0.0f, 0.55f}; // over the top bar, whose coins still read
const glm::vec4 backdropColour{0.07f, 0.08f, 0.12f, 1.0f};
constexpr float topBarHeight = 120.0f; // the menu's top bar, with the coins the fees are paid from
// Five fit side by side down to a 4:3 screen, and the row holds one as tall down to a small dense phone.
const glm::vec2 cardSize{296.0f, 510.0f};

engine::Button& addButton(Engine& engine, GameObject& parent, const std::string& name, std::string label) {
    GameObject& object = engine.createObject(name, &parent);
    object.addComponent<engine::Text>().text = std::move(label);
    return object.addComponent<engine::Button>();
}

// A button that shows or hides target, as a person opens and closes a panel.
void addSwitch(Engine& engine, GameObject& parent, const std::string& name, GameObject& target, bool show,
               std::string label) {
    auto& button = addButton(engine, parent, name, std::move(label));
    button.onClick.add(button, [target = Ref<GameObject>(target), show] {
        if (target) target->setActive(show);
    });
}

// The three operations of a click run in this order: the scene is chosen before the fee is
// paid, so that a room whose scene does not exist is refused before anything is charged.
void addLine(Engine& engine, GameObject& card, const char* name, std::string text, float top, float height) {
    GameObject& line = engine.createObject(name, &card);
    engine::placeRect(line, {0, 0}, {1, 0}, {0.5f, 0}, {0, top}, {-30, height});
    line.addComponent<engine::Text>().text = std::move(text);
}

// A card of the room's name, a picture of its arena, coins per kill, bots and difficulty, the next
// rifle its kills pay toward, and at its foot the fee beside a coin over an "Enter" strip; a tap
// anywhere on it enters.
void buildRoomCard(Engine& engine, GameObject& card, int number, const match::RoomDef& room,
                   const std::vector<match::RifleGoal::Rifle>& rifles) {
    engine::placeAt(card, {0, 0}, {}, cardSize);
    card.addComponent<engine::Image>().color = {0.16f, 0.22f, 0.36f, 1.0f};
    addLine(engine, card, "Name", room.RoomName, 12, 50);
    GameObject& picture = engine.createObject("Picture", &card);
    engine::placeRect(picture, {0, 0}, {1, 0}, {0.5f, 0}, {0, 66}, {-24, 130});
    addArenaPicture(picture, number, room);
    addLine(engine, card, "CoinsPerKill", std::to_string(room.GoldGain) + " coins a kill", 200, 50);
    addLine(engine, card, "Bots", std::to_string(room.bots.count) + " bots, difficulty " + std::to_string(room.Dificult), 250, 50);
    addLine(engine, card, "RifleGoal", "", 300, 50);
    auto& goal = card.findChild("RifleGoal")->addComponent<match::RifleGoal>();
    goal.Label = *card.findChild("RifleGoal")->getComponent<engine::Text>();
    goal.GoldGain = room.GoldGain;
    goal.Rifles = rifles;
    GameObject& fee = engine.createObject("Fee", &card);
    engine::placeRect(fee, {0, 1}, {1, 1}, {0.5f, 1}, {40, -108}, {-110, 52});
    auto& feeText = fee.addComponent<engine::Text>();
    feeText.text = room.GoldWaste > 0 ? "Fee " + std::to_string(room.GoldWaste) : "Free";
    feeText.centred = false;
    engine::placeAt(makeCoinIcon(engine, fee), {0, 0.5f}, {-12, 0}, {48, 48}).pivot = {1, 0.5f};
    GameObject& enter = engine.createObject("EnterBar", &card); // looks like a button; the card takes the tap
    engine::placeRect(enter, {0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-48, 84});
    enter.addComponent<engine::Image>().color = {0.15f, 0.46f, 0.8f, 1.0f};
    enter.addComponent<engine::Text>().text = "Enter";
}

void buildRoomButton(Engine& engine, GameObject& list, RoomSystem& rooms, int number, const match::RoomDef& room,
                     const std::vector<match::RifleGoal::Rifle>& rifles) {
    // The card's lines are the button's label: a caption of its own would be drawn across them.
    GameObject& card = engine.createObject("Room" + std::to_string(number), &list);
    auto& button = card.addComponent<engine::Button>();
    buildRoomCard(engine, card, number, room, rifles);
    Ref<RoomSystem> system = rooms;
    button.onClick.add(rooms, [system, number] { system->PlayRoom(number); });
    button.onClick.add(rooms, [system, scene = room.scene] { system->ChoseCena(scene); });
    button.onClick.add(rooms, [system, fee = room.GoldWaste] { system->PayRoom(fee); });
}

GameObject& buildNomoney(Engine& engine, GameObject& menu, GameObject& canvas) {
    GameObject& panel = engine.createObject("Nomoney", &menu);
    panel.setActive(false);
    buildNomoneyDialog(engine, panel);
    addFreeCoinsButton(engine, panel, canvas);
    addSwitch(engine, panel, "CloseNomoney", panel, false, "Close");
    placeCentred(*panel.findChild("CloseNomoney"), nomoneyCloseAt, nomoneyButtonSize);
    return panel;
}

engine::Image& addImage(GameObject& object, glm::vec4 color) {
    auto& image = object.addComponent<engine::Image>();
    image.color = color;
    return image;
}

// Inactive until a room is paid; then it covers the whole menu and loads the room's play scene:
// the room's name in the middle, under it the bar on its track with the percent inside it, and the
// spinner, a turning ring, beside the bar's end.
loading::LoadingRoom& buildLoadingScreen(Engine& engine, GameObject& menu) {
    GameObject& screen = engine.createObject("LoadingScene", &menu);
    screen.setActive(false);
    engine::addCanvas(screen, loadingOrder);
    auto& cover = *screen.getComponent<engine::RectTransform>();
    cover.blocksTouches = cover.ignoresSafeArea = true;
    addImage(screen, {0.06f, 0.07f, 0.1f, 1.0f}); // nothing of the menu shows through
    auto& loader = screen.addComponent<loading::LoadingRoom>();
    GameObject& vignette = engine.createObject(loading::LoadingScreen::vignetteObjectName, &screen);
    engine::fillParent(vignette);
    addImage(vignette, {0.1f, 0.16f, 0.3f, 1.0f});
    loader.vignetteEfectVolue = vignetteAlpha;
    GameObject& title = engine.createObject("RoomName", &screen);
    engine::placeAt(title, {0.5f, 0.5f}, {0, -120}, {1200, 130});
    title.addComponent<engine::Text>(); // the room's button writes the room's name here
    GameObject& track = engine.createObject("Track", &screen);
    engine::placeAt(track, {0.5f, 0.5f}, {0, 60}, barSize);
    addImage(track, {0.16f, 0.18f, 0.24f, 1.0f});
    GameObject& bar = engine.createObject("ProgressBar", &screen);
    engine::placeAt(bar, {0.5f, 0.5f}, {0, 60}, barSize);
    addImage(bar, {0.1f, 0.7f, 0.3f, 1.0f});
    bar.transform().localScale = {0.0f, loading::LoadingScreen::barHeight, 1.0f};
    loader.bar = bar;
    GameObject& percent = engine.createObject("PercentText", &screen);
    engine::placeAt(percent, {0.5f, 0.5f}, {0, 60}, {300, barSize.y});
    loader.loadingText = percent.addComponent<engine::Text>();
    GameObject& spinner = engine.createObject("Spinner", &screen);
    engine::placeAt(spinner, {0.5f, 0.5f}, {barSize.x * 0.5f + 80.0f, 60}, {90, 90});
    addImage(spinner, {1.0f, 1.0f, 1.0f, 1.0f}).sprite = "ring";
    spinner.addComponent<loading::RotateBar>().speed = spinnerDegreesPerSecond;
    return loader;
}

// The room cards in a row across the middle of a panel over the menu; the row scrolls sideways
// when the cards are more than the screen's width holds.
// Under the top bar the panel is opaque: nothing of the menu shows between and around the cards.
void buildCardRow(Engine& engine, GameObject& list) {
    engine::addCanvas(list, roomsOrder);
    list.getComponent<engine::RectTransform>()->blocksTouches = true;
    list.addComponent<engine::Image>().color = shade;
    GameObject& backdrop = engine.createObject("Backdrop", &list); // the first child: drawn under the cards
    engine::fillParent(backdrop, 0, topBarHeight, 0, 0).ignoresLayout = true;
    backdrop.addComponent<engine::Image>().color = backdropColour;
    auto& row = list.addComponent<engine::LayoutGroup>();
    row.arrangement = engine::LayoutGroup::Arrangement::Row;
    row.padding = {40, topBarHeight + 24, 40, 188}; // the bottom clear of Close
    row.spacing = {20, 0};
    row.centreRow = true; // on a wide screen the cards stand in the middle
    row.stretchAcross = false; // a tall screen leaves room under the cards, not inside them
    auto& scroll = list.addComponent<engine::ScrollView>();
    scroll.vertical = false;
}

} // namespace

void buildRoomMenu(Engine& engine, GameObject& canvas, const GameContent& content) {
    GameObject& menu = engine.createObject("RoomMenu", &canvas);
    engine::fillParent(menu);
    auto& rooms = menu.addComponent<RoomSystem>();
    GameObject& list = engine.createObject("RoomsPanel", &menu);
    list.setActive(false);
    buildCardRow(engine, list);
    addSwitch(engine, menu, "OpenRooms", list, true, "Play");
    engine::placeAt(*menu.findChild("OpenRooms"), {1, 1}, {-40, -40}, {420, 160});
    addSwitch(engine, list, "CloseRooms", list, false, "Close");
    // Under the cards' row at the right, clear of the top bar's account button.
    engine::placeAt(*list.findChild("CloseRooms"), {1, 1}, {-60, -60}, {200, 104}).ignoresLayout = true;
    std::vector<match::RifleGoal::Rifle> rifles;
    for (const auto& rifle : content.items(profile::Category::Rifle).items) rifles.push_back({rifle.SkinName, rifle.Valor});
    for (std::size_t number = 0; number < content.rooms.size(); ++number)
        buildRoomButton(engine, list, rooms, int(number), content.rooms[number], rifles);
    rooms.Nomoney = buildNomoney(engine, menu, canvas);
    loading::LoadingRoom& screen = buildLoadingScreen(engine, menu);
    rooms.LoadingScene = screen.gameObject();
    rooms.Cena = screen;
    // A click also writes its room's name on the loading screen, which shows it while the room loads.
    Ref<engine::Text> roomName = *screen.gameObject().findChild("RoomName")->getComponent<engine::Text>();
    for (std::size_t number = 0; number < content.rooms.size(); ++number) {
        auto& button = *list.findChild("Room" + std::to_string(number))->getComponent<engine::Button>();
        button.onClick.add(button, [roomName, name = content.rooms[number].RoomName] {
            if (roomName) roomName->text = name;
        });
    }
}

} // namespace scenes

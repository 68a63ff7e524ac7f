// Authoring of the room menu: RoomSystem, the room buttons Room0, Room1, ... bound to PlayRoom,
// ChoseCena and PayRoom with each room's number, play scene and fee, and the screens they show.
#include "scenes/MenuRooms.h"

#include "loading/LoadingRoom.h"
#include "loading/RotateBar.h"
#include "match/RoomSystem.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "scenes/content/GameContent.h"
#include "shop/NomoneyPanel.h"

#include <string>

namespace scenes {

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using match::RoomSystem;

constexpr float spinnerDegreesPerSecond = 180.0f;
constexpr float vignetteAlpha = 0.6f;

engine::Button& addButton(Engine& engine, GameObject& parent, const std::string& name, std::string label) {
    GameObject& object = engine.createObject(name, &parent);
    object.addComponent<engine::Text>().text = std::move(label);
    return object.addComponent<engine::Button>();
}

// A button that shows or hides target, as a person opens and closes a panel.
void addSwitch(Engine& engine, GameObject& parent, const std::string& name, GameObject& target, bool show) {
    auto& button = addButton(engine, parent, name, show ? "Open" : "Close");
    button.onClick.add(button, [target = Ref<GameObject>(target), show] {
        if (target) target->setActive(show);
    });
}

// The three operations of a click run in this order: the scene is chosen before the fee is
// paid, so that a room whose scene does not exist is refused before anything is charged.
void buildRoomButton(Engine& engine, GameObject& list, RoomSystem& rooms, int number, const RoomRecord& room) {
    auto& button = addButton(engine, list, "Room" + std::to_string(number),
                             room.RoomName + " - " + std::to_string(room.GoldWaste));
    Ref<RoomSystem> system = rooms;
    button.onClick.add(rooms, [system, number] { system->PlayRoom(number); });
    button.onClick.add(rooms, [system, scene = room.scene] { system->ChoseCena(scene); });
    button.onClick.add(rooms, [system, fee = room.GoldWaste] { system->PayRoom(fee); });
}

GameObject& buildNomoney(Engine& engine, GameObject& menu) {
    GameObject& panel = engine.createObject("Nomoney", &menu);
    panel.setActive(false);
    auto& price = engine.createObject("Valor", &panel).addComponent<engine::Text>();
    panel.addComponent<shop::NomoneyPanel>().Valor = price;
    addSwitch(engine, panel, "CloseNomoney", panel, false);
    return panel;
}

engine::Image& addImage(GameObject& object, glm::vec4 color) {
    auto& image = object.addComponent<engine::Image>();
    image.color = color;
    return image;
}

// Inactive until a room is paid; then it loads the room's play scene behind its bar.
loading::LoadingRoom& buildLoadingScreen(Engine& engine, GameObject& menu) {
    GameObject& screen = engine.createObject("LoadingScene", &menu);
    screen.setActive(false);
    auto& loader = screen.addComponent<loading::LoadingRoom>();
    addImage(engine.createObject(loading::LoadingScreen::vignetteObjectName, &screen), {0.0f, 0.0f, 0.0f, 1.0f});
    loader.vignetteEfectVolue = vignetteAlpha;
    GameObject& bar = engine.createObject("ProgressBar", &screen);
    addImage(bar, {0.1f, 0.8f, 0.3f, 1.0f});
    bar.transform().localScale = {0.0f, loading::LoadingScreen::barHeight, 1.0f};
    loader.bar = bar;
    loader.loadingText = engine.createObject("PercentText", &screen).addComponent<engine::Text>();
    GameObject& spinner = engine.createObject("Spinner", &screen);
    addImage(spinner, {1.0f, 1.0f, 1.0f, 1.0f});
    spinner.addComponent<loading::RotateBar>().speed = spinnerDegreesPerSecond;
    return loader;
}

} // namespace

void buildRoomMenu(Engine& engine, GameObject& canvas, const GameContent& content) {
    GameObject& menu = engine.createObject("RoomMenu", &canvas);
    auto& rooms = menu.addComponent<RoomSystem>();
    GameObject& list = engine.createObject("RoomsPanel", &menu);
    list.setActive(false);
    addSwitch(engine, menu, "OpenRooms", list, true);
    addSwitch(engine, list, "CloseRooms", list, false);
    for (std::size_t number = 0; number < content.rooms.size(); ++number)
        buildRoomButton(engine, list, rooms, int(number), content.rooms[number]);
    rooms.Nomoney = buildNomoney(engine, menu);
    loading::LoadingRoom& screen = buildLoadingScreen(engine, menu);
    rooms.LoadingScene = screen.gameObject();
    rooms.Cena = screen;
}

} // namespace scenes

// Authoring of the menu's shops. A list's window holds its close button, its items and its own
// change notice; the shop menu (the window's first sibling) holds the open buttons and the
// character preview, and gives way to a list while it is open, so the preview's appliers run
// again each time a list is closed. Using a rifle closes the rifle list the same way.
#include "scenes/MenuShops.h"

#include "platform/core/Engine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/HideAfter.h"
#include "platform/ui/Widgets.h"
#include "scenes/ItemModels.h"
#include "scenes/content/GameContent.h"
#include "shop/ControleShop.h"
#include "shop/NomoneyPanel.h"
#include "shop/ShopButtons.h"
#include "shop/ShopList.h"
#include "shop/ShopPanels.h"
#include "shop/SkinControllers.h"
#include "shop/SoundsButtons.h"
#include "shop/WeaponsController.h"

#include <functional>
#include <typeinfo>
#include <string>

namespace scenes {

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using profile::Category;

constexpr float noticeSeconds = 1.5f;      // the change notice's animation
constexpr float noticeShownSeconds = 2.0f; // then it hides itself
constexpr char clickClip[] = "click";

// A list's window name and the panel class of its items, in the shop menu's order.
struct ShopList {
    Category category;
    const char* window;
    std::function<shop::ShopItemPanel&(GameObject&)> addPanel;
};

template <class Panel>
std::function<shop::ShopItemPanel&(GameObject&)> panelOf() {
    return [](GameObject& object) -> shop::ShopItemPanel& { return object.addComponent<Panel>(); };
}

const ShopList& shopList(std::size_t i) {
    static const ShopList lists[] = {
        {Category::Knife, "KnifeShop", panelOf<shop::ShopKnifes>()},
        {Category::Pistol, "PistolShop", panelOf<shop::ShopPistols>()},
        {Category::Rifle, "RifleShop", panelOf<shop::ShopRifles>()},
        {Category::Skin, "SkinShop", panelOf<shop::ShopSkin_A>()},
        {Category::Helmet, "HelmetShop", panelOf<shop::ShopSkin_B>()},
        {Category::Beard, "BeardShop", panelOf<shop::ShopSkin_C>()},
        {Category::Acess, "AcessShop", panelOf<shop::ShopSkin_D>()},
        {Category::Hair, "HairShop", panelOf<shop::ShopSkin_E>()},
    };
    return lists[i];
}
constexpr std::size_t shopListCount = 8;

// What every item panel of the menu shares.
struct Shared {
    Ref<GameObject> nomoney;
    shop::SoundsButtons* sounds = nullptr;
};

GameObject& make(Engine& engine, const std::string& name, GameObject& parent, bool active = true) {
    GameObject& made = engine.createObject(name, &parent);
    made.setActive(active);
    return made;
}

engine::Text& addLabel(GameObject& object, std::string text = {}) {
    auto& label = object.addComponent<engine::Text>();
    label.text = std::move(text);
    return label;
}

// A button that clicks, then runs its operation.
engine::Button& addButton(GameObject& object, const Shared& shared, std::function<void()> operation) {
    auto& button = object.addComponent<engine::Button>();
    button.onClick.add(*shared.sounds, [sounds = shared.sounds] { sounds->PlayButton(); });
    button.onClick.add(button, std::move(operation));
    return button;
}

void showInstead(const Ref<GameObject>& hidden, const Ref<GameObject>& shown) {
    if (hidden) hidden->setActive(false);
    if (shown) shown->setActive(true);
}

// The labels sit at the places the panel fills: PanelBuy 0/3 and 1/2, PanelUse 2/2, panelConfirm 2/0 and 3/0.
void buildPrice(Engine& engine, GameObject& parent) {
    GameObject& price = make(engine, "Price", parent);
    make(engine, "Frame", price).addComponent<engine::Image>();
    make(engine, "CoinIcon", price).addComponent<engine::Image>();
    addLabel(make(engine, "Caption", price), "Price");
    addLabel(make(engine, "Valor", price));
}

void buildTitle(Engine& engine, GameObject& parent) {
    GameObject& title = make(engine, "Title", parent);
    make(engine, "Frame", title).addComponent<engine::Image>();
    make(engine, "Icon", title).addComponent<engine::Image>();
    addLabel(make(engine, "SkinName", title));
}

// Opens the confirmation of an item not owned yet; the button sits where the panel shows it for
// such an item: on the Buy sub-panel of a weapon, on the Use sub-panel of a cosmetic.
void buildConfirmOpener(Engine& engine, GameObject& subPanel, shop::ShopItemPanel& panel, const Shared& shared) {
    addButton(make(engine, "OpenConfirm", subPanel), shared, [&panel] {
        if (!panel.owned() && panel.panelConfirm) panel.panelConfirm->setActive(true);
    });
}

void buildPanel(Engine& engine, GameObject& node, const ShopList& list, const ItemRecord& item, GameObject& notice,
                const Shared& shared) {
    GameObject& object = make(engine, "Panel", node);
    shop::ShopItemPanel& panel = list.addPanel(object);
    panel.Valor = item.Valor;
    panel.SkinName = item.SkinName;
    panel.PanelNomoney = shared.nomoney;
    panel.ChangeNotification = notice;

    GameObject& buy = make(engine, "PanelBuy", object);
    buildPrice(engine, buy);
    buildTitle(engine, buy);
    panel.PanelBuy = buy;

    GameObject& use = make(engine, "PanelUse", object);
    panel.Btn_Use = make(engine, "Btn_Use", use);
    addButton(*panel.Btn_Use, shared, [&panel] { panel.Use(); });
    panel.Btn_Used = make(engine, "Btn_Used", use);
    addLabel(*panel.Btn_Used, "Used");
    buildTitle(engine, use);
    panel.PanelUse = use;
    buildConfirmOpener(engine, panel.shopRow().cosmetic() ? use : buy, panel, shared);

    GameObject& confirm = make(engine, "panelConfirm", object, false);
    addButton(make(engine, "Buy", confirm), shared, [&panel] { panel.Buy(); });
    addButton(make(engine, "Cancel", confirm), shared, [&confirm] { confirm.setActive(false); });
    GameObject& price = make(engine, "Price", confirm);
    addLabel(make(engine, "Valor", price));
    GameObject& title = make(engine, "Title", confirm);
    addLabel(make(engine, "SkinName", title));
    panel.panelConfirm = confirm;
}

// The window: its close button, its items, its notice. Its open button goes on the shop menu.
void buildList(Engine& engine, GameObject& shops, GameObject& menu, const ShopList& list, const GameContent& content,
               const Shared& shared) {
    GameObject& window = make(engine, list.window, shops, false);
    addButton(make(engine, "Close", window), shared,
              [window = Ref<GameObject>(window), menu = Ref<GameObject>(menu)] { showInstead(window, menu); });
    addButton(make(engine, std::string("Open") + list.window, menu), shared,
              [window = Ref<GameObject>(window), menu = Ref<GameObject>(menu)] { showInstead(menu, window); });

    GameObject& items = make(engine, "Items", window);
    GameObject& notice = make(engine, "ChangeNotification", window, false);
    notice.addComponent<engine::Animator>().addState(shop::ShopItemPanel::noticeState, noticeSeconds);
    notice.addComponent<engine::HideAfter>().Seconds = noticeShownSeconds;
    addLabel(notice, "Equipped");

    shop::ControleShop* controller = nullptr;
    if (list.category == Category::Helmet) {
        controller = &items.addComponent<shop::ControleShop>();
        controller->SKIN_TYPE = profile::keys::HELMET;
    }
    shop::ShopList* everyFrame = nullptr;
    if (shop::shopCategory(list.category).refresh == shop::Refresh::EachFrame)
        everyFrame = &items.addComponent<shop::ShopList>();
    for (const ItemRecord& item : content.items(list.category).items) {
        GameObject& node = make(engine, item.code, items);
        buildPanel(engine, node, list, item, notice, shared);
        if (controller) controller->Details.emplace_back(node.child(0)->getComponent<shop::ShopSkin_B>());
        if (everyFrame) everyFrame->Panels.emplace_back(node.child(0)->getComponent<shop::ShopItemPanel>());
    }
}

// Each applier's object holds its container; every variant or model is named by its item's code.
template <class Applier, class SetContainer>
void buildApplier(Engine& engine, GameObject& preview, const char* containerName, const ItemList& items,
                  SetContainer setContainer) {
    GameObject& object = make(engine, engine::demangledTypeName(typeid(Applier)), preview);
    Applier& applier = object.addComponent<Applier>();
    GameObject& container = make(engine, containerName, object);
    for (const ItemRecord& item : items.items) addItemModel(make(engine, item.code, container), items.category, item);
    setContainer(applier, container);
}

void buildWeapons(Engine& engine, GameObject& preview, const GameContent& content) {
    GameObject& object = make(engine, "WeaponsController", preview);
    auto& weapons = object.addComponent<shop::WeaponsController>();
    auto side = [&](const char* name, Category category) -> GameObject& {
        GameObject& models = make(engine, name, object);
        for (const ItemRecord& item : content.items(category).items)
            addItemModel(make(engine, item.code, models), category, item);
        return models;
    };
    weapons.RifleSide = side("RifleSide", Category::Rifle);
    weapons.PistolSide = side("PistolSide", Category::Pistol);
    weapons.KnifeSide = side("KnifeSide", Category::Knife);
}

// The character as the shop menu shows it, wearing and carrying the equipped items.
void buildPreview(Engine& engine, GameObject& menu, const GameContent& content) {
    GameObject& preview = make(engine, "Character", menu);
    buildApplier<shop::SkinControllerA>(engine, preview, "A_Characters", content.items(Category::Skin),
                                        [](auto& applier, GameObject& c) { applier.A_Characters = c; });
    buildApplier<shop::SkinControllerB>(engine, preview, "B_Characters", content.items(Category::Helmet),
                                        [](auto& applier, GameObject& c) { applier.B_Characters = c; });
    buildApplier<shop::SkinControllerC>(engine, preview, "C_Characters", content.items(Category::Beard),
                                        [](auto& applier, GameObject& c) { applier.C_Characters = c; });
    buildApplier<shop::SkinControllerD>(engine, preview, "D_Characters", content.items(Category::Acess),
                                        [](auto& applier, GameObject& c) { applier.D_Characters = c; });
    buildApplier<shop::SkinControllerE>(engine, preview, "E_Characters", content.items(Category::Hair),
                                        [](auto& applier, GameObject& c) { applier.E_Characters = c; });
    buildWeapons(engine, preview, content);
}

void buildNomoney(Engine& engine, GameObject& canvas, Shared& shared) {
    GameObject& panel = make(engine, "PanelNomoney", canvas, false);
    auto& nomoney = panel.addComponent<shop::NomoneyPanel>();
    addLabel(make(engine, "Title", panel), "Not enough coins");
    nomoney.Valor = addLabel(make(engine, "Valor", panel));
    addButton(make(engine, "Close", panel), shared, [ref = Ref<GameObject>(panel)] { showInstead(ref, nullptr); });
    shared.nomoney = panel;
}

} // namespace

void buildMenuShops(Engine& engine, GameObject& canvas, const GameContent& content) {
    Shared shared;
    GameObject& soundsObject = make(engine, "SoundsButtons", canvas);
    shared.sounds = &soundsObject.addComponent<shop::SoundsButtons>();
    shared.sounds->Audio = soundsObject.addComponent<engine::AudioSource>();
    shared.sounds->Button = clickClip;

    GameObject& shops = make(engine, "Shops", canvas);
    GameObject& menu = make(engine, "ShopMenu", shops); // the first child: a used rifle returns here
    menu.addComponent<shop::ShopButtons>();
    buildNomoney(engine, canvas, shared);
    for (std::size_t i = 0; i < shopListCount; ++i) buildList(engine, shops, menu, shopList(i), content, shared);
    buildPreview(engine, menu, content);
}

} // namespace scenes

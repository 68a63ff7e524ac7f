// Authoring of the menu's shops. A list's window holds its close button, its items and its own
// change notice; the shop menu (the window's first sibling) holds the open buttons and the
// character preview, and gives way to a list while it is open, so the preview's appliers run
// again each time a list is closed. Using a rifle closes the rifle list the same way.
#include "scenes/MenuShops.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/render/ItemModel.h"
#include "platform/render/ItemPicture.h"
#include "platform/ui/Animator.h"
#include "platform/ui/FigurePreview.h"
#include "platform/ui/HideAfter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Placement.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Widgets.h"
#include "scenes/CoinIcon.h"
#include "scenes/Dialogs.h"
#include "scenes/ItemModels.h"
#include "scenes/NomoneyDialog.h"
#include "scenes/content/GameContent.h"
#include "shop/ControleShop.h"
#include "shop/NomoneyPanel.h"
#include "shop/OwnedItemsList.h"
#include "shop/OwnedMark.h"
#include "shop/ShopButtons.h"
#include "shop/ShopList.h"
#include "shop/ShopPanels.h"
#include "shop/SkinControllers.h"
#include "shop/SoundsButtons.h"
#include "shop/WeaponsController.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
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
constexpr float topBarHeight = 120.0f;  // the menu's top bar stays in view over the shops
const glm::vec2 cardSize{300.0f, 680.0f};
// The item's picture, under its name across the card: over a weapon's figures, or as square as the
// card's width where a cosmetic has no figures.
constexpr float weaponPictureHeight = 156.0f; // leaves the figures' lines room to read on a small screen
constexpr float cosmeticPictureHeight = 276.0f;
constexpr float ownedLineHeight = 76.0f; // a line of "My items"
constexpr glm::vec2 openButtonSize{210.0f, 104.0f}; // a shop's open button in the shop menu
// The share of an open button's height its icon takes over the label: the label keeps the rest,
// tall enough to read "Accessories" on a small phone.
constexpr float openIconShare = 0.44f;
const glm::vec4 frameColour{0.2f, 0.24f, 0.32f, 1.0f};
const glm::vec4 ownedColour{0.12f, 0.42f, 0.24f, 1.0f};
const glm::vec4 pictureColour{0.46f, 0.52f, 0.6f, 1.0f}; // behind the item in its picture

// What a list's window is headed with, in the shop menu's order.
constexpr const char* headings[] = {"Knives", "Pistols", "Rifles", "Skins", "Helmets", "Beards", "Accessories", "Hair"};

// Places a strip across the card, its top edge `top` reference pixels from the card's top (a negative
// `top`: that many above the card's bottom).
engine::RectTransform& strip(GameObject& object, float top, float height, float inset = 12.0f) {
    if (top >= 0) return engine::placeRect(object, {0, 0}, {1, 0}, {0.5f, 0}, {0, top}, {-2 * inset, height});
    return engine::placeRect(object, {0, 1}, {1, 1}, {0.5f, 1}, {0, top + height}, {-2 * inset, height});
}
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
    std::vector<std::pair<engine::ItemPicture*, std::string>> pictures; // each card's picture, by item code
    std::map<std::string, engine::ItemModel*> models;                   // the preview's models, by item code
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
    strip(price, -180, 56);
    GameObject& frame = make(engine, "Frame", price);
    engine::fillParent(frame);
    frame.addComponent<engine::Image>().color = frameColour;
    engine::placeAt(makeCoinIcon(engine, price), {0, 0.5f}, {6, 0}, {40, 40});
    GameObject& caption = make(engine, "Caption", price);
    engine::placeRect(caption, {0, 0}, {0.45f, 1}, {0, 0}, {52, 0}, {-52, 0});
    addLabel(caption, "Price");
    GameObject& valor = make(engine, "Valor", price);
    engine::placeRect(valor, {0.45f, 0}, {1, 1}, {0, 0}, {0, 0}, {-8, 0});
    addLabel(valor);
}

// The item's name in a strip, its picture under it (drawn by the window from the preview's model of it).
void buildTitle(Engine& engine, GameObject& parent, const ItemRecord& item, bool cosmetic, Shared& shared) {
    GameObject& title = make(engine, "Title", parent);
    strip(title, 12, 60);
    GameObject& frame = make(engine, "Frame", title);
    engine::fillParent(frame);
    frame.addComponent<engine::Image>().color = frameColour;
    GameObject& icon = make(engine, "Icon", title);
    engine::placeRect(icon, {0, 1}, {1, 1}, {0.5f, 0}, {0, 8}, {0, cosmetic ? cosmeticPictureHeight : weaponPictureHeight});
    icon.addComponent<engine::Image>().sprite = "item/" + item.code;
    auto& picture = icon.addComponent<engine::ItemPicture>();
    picture.background = pictureColour;
    shared.pictures.emplace_back(&picture, item.code);
    GameObject& name = make(engine, "SkinName", title);
    engine::fillParent(name, 6, 0, 6, 0);
    addLabel(name);
}

// A weapon's figures from the content, between its name and its price.
void buildStats(Engine& engine, GameObject& panel, const engine::character::WeaponDef& weapon, bool blade) {
    GameObject& stats = make(engine, "Stats", panel);
    constexpr float lineHeight = 50.0f; // its text stays readable on a small phone
    strip(stats, 80 + weaponPictureHeight + 6, 5 * lineHeight, 6.0f);
    auto& column = stats.addComponent<engine::LayoutGroup>();
    column.arrangement = engine::LayoutGroup::Arrangement::Column;
    auto figure = [](float value) { // at most three decimals (a fast rifle's interval), none when whole
        char text[32];
        std::snprintf(text, sizeof text, "%g", std::round(double(value) * 1000.0) / 1000.0);
        return std::string(text);
    };
    const std::pair<const char*, std::string> lines[] = {
        {"Damage", "Damage " + figure(weapon.damage)},
        blade ? std::pair<const char*, std::string>{"SwingInterval", "Swing interval " + figure(weapon.fireInterval) + " s"}
              : std::pair<const char*, std::string>{"FireInterval", "Fire interval " + figure(weapon.fireInterval) + " s"},
        {"Magazine", weapon.magazine > 0 ? "Magazine " + std::to_string(weapon.magazine) : "Magazine -"},
        {"Range", "Range " + figure(weapon.range) + " m"},
        {"Reload", weapon.magazine > 0 ? "Reload " + figure(weapon.reloadSeconds) + " s" : "Reload -"},
    };
    for (const auto& [name, text] : lines) {
        GameObject& line = make(engine, name, stats);
        engine::placeAt(line, {}, {}, {0, lineHeight});
        addLabel(line, text);
    }
}

// The bottom strip of a card, where its one button shows, as tall as a fingertip, 16 pixels above
// the card's bottom edge.
void bottomButton(GameObject& object) { strip(object, -120, 104, 20); }

// Opens the confirmation of an item not owned yet; the button sits where the panel shows it for
// such an item: on the Buy sub-panel of a weapon, on the Use sub-panel of a cosmetic.
void buildConfirmOpener(Engine& engine, GameObject& subPanel, shop::ShopItemPanel& panel, const Shared& shared) {
    GameObject& opener = make(engine, "OpenConfirm", subPanel);
    addButton(opener, shared, [&panel] {
        if (panel.owned() || !panel.panelConfirm) return;
        panel.panelConfirm->setActive(true);
        // The confirmation covers its card: a card the list shows only in part scrolls whole into view.
        GameObject* card = panel.gameObject().parent();
        auto* list = card ? card->getComponentInParent<engine::ScrollView>() : nullptr;
        if (auto* rect = card ? card->getComponent<engine::RectTransform>() : nullptr; list && rect)
            list->bringIntoView(*rect);
    });
    if (!panel.shopRow().cosmetic()) return bottomButton(opener);
    // A cosmetic shows no Buy sub-panel: the button sits above the Use button, its price above it.
    strip(opener, -232, 104, 20);
    GameObject& price = make(engine, "Price", subPanel);
    strip(price, -296, 56);
    engine::placeAt(makeCoinIcon(engine, price), {0, 0.5f}, {6, 0}, {40, 40});
    GameObject& valor = make(engine, "Valor", price);
    engine::fillParent(valor, 54, 0, 8, 0);
    addLabel(valor, std::to_string(panel.Valor));
    // Once owned, the card says so where the unlock button stood.
    GameObject& owned = make(engine, "OwnedBadge", subPanel, false);
    strip(owned, -206, 50, 70);
    owned.addComponent<engine::Image>().color = ownedColour;
    addLabel(owned, "Owned");
    auto& mark = subPanel.addComponent<shop::OwnedMark>();
    mark.Panel = panel;
    mark.ForSale = {Ref<GameObject>(opener), Ref<GameObject>(price)};
    mark.Mark = owned;
}

void buildPanel(Engine& engine, GameObject& node, const ShopList& list, const ItemRecord& item, GameObject& notice,
                Shared& shared) {
    engine::placeAt(node, {}, {}, cardSize);
    node.addComponent<engine::Image>().color = {0.13f, 0.16f, 0.24f, 1.0f};
    GameObject& object = make(engine, "Panel", node);
    engine::fillParent(object);
    if (item.weapon) buildStats(engine, object, *item.weapon, list.category == Category::Knife);
    shop::ShopItemPanel& panel = list.addPanel(object);
    panel.Valor = item.Valor;
    panel.SkinName = item.SkinName;
    panel.PanelNomoney = shared.nomoney;
    panel.ChangeNotification = notice;

    GameObject& buy = make(engine, "PanelBuy", object);
    engine::fillParent(buy);
    buildPrice(engine, buy);
    buildTitle(engine, buy, item, panel.shopRow().cosmetic(), shared);
    panel.PanelBuy = buy;

    GameObject& use = make(engine, "PanelUse", object);
    engine::fillParent(use);
    panel.Btn_Use = make(engine, "Btn_Use", use);
    bottomButton(*panel.Btn_Use);
    addButton(*panel.Btn_Use, shared, [&panel] { panel.Use(); });
    panel.Btn_Used = make(engine, "Btn_Used", use);
    bottomButton(*panel.Btn_Used);
    addLabel(*panel.Btn_Used, "Used");
    buildTitle(engine, use, item, panel.shopRow().cosmetic(), shared);
    panel.PanelUse = use;
    buildConfirmOpener(engine, panel.shopRow().cosmetic() ? use : buy, panel, shared);

    // The confirmation covers its card, and nothing of the card under it takes a touch.
    GameObject& confirm = make(engine, "panelConfirm", object, false);
    engine::fillParent(confirm).blocksTouches = true;
    confirm.addComponent<engine::Image>().color = {0.05f, 0.06f, 0.1f, 1.0f};
    // Across the card as its own button: Back where "Buy it" stood (a second tap there backs out
    // rather than buys), Confirm over it.
    GameObject& buyButton = make(engine, "Buy", confirm);
    strip(buyButton, -232, 104, 20);
    addButton(buyButton, shared, [&panel] { panel.Buy(); });
    GameObject& cancel = make(engine, "Cancel", confirm);
    bottomButton(cancel);
    addButton(cancel, shared, [&confirm] { confirm.setActive(false); });
    GameObject& price = make(engine, "Price", confirm);
    strip(price, 170, 60);
    GameObject& valor = make(engine, "Valor", price);
    engine::fillParent(valor, 50, 0, 0, 0);
    addLabel(valor).centred = false; // the amount starts at its coin
    engine::placeAt(makeCoinIcon(engine, price), {0, 0.5f}, {0, 0}, {44, 44});
    GameObject& title = make(engine, "Title", confirm);
    strip(title, 40, 70);
    GameObject& name = make(engine, "SkinName", title);
    engine::fillParent(name);
    addLabel(name);
    panel.panelConfirm = confirm;
}

// A shop's open button shows the dearest item of its list over its label, on the button's own colour.
void buildShopIcon(Engine& engine, GameObject& open, const ShopList& list, const GameContent& content, Shared& shared) {
    const auto& items = content.items(list.category).items;
    if (items.empty()) return;
    open.getComponent<engine::Button>()->iconShare = openIconShare;
    GameObject& icon = make(engine, "Icon", open);
    engine::placeRect(icon, {0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {-24, openButtonSize.y * openIconShare - 6});
    auto& image = icon.addComponent<engine::Image>();
    image.sprite = std::string("icon/") + list.window;
    image.color = {1.0f, 1.0f, 1.0f, 1.0f};
    auto& picture = icon.addComponent<engine::ItemPicture>();
    picture.background = {0.15f, 0.46f, 0.8f, 0.0f}; // clear: the button shows around the item
    shared.pictures.emplace_back(&picture, items.back().code);
}

// The window: its close button, its items, its notice. Its open button goes on the shop menu.
// The window covers the screen below the top bar; its cards scroll up and down in a grid.
void buildList(Engine& engine, GameObject& shops, GameObject& menu, std::size_t index, const GameContent& content,
               Shared& shared) {
    const ShopList& list = shopList(index);
    GameObject& window = make(engine, list.window, shops, false);
    engine::fillParent(window, 0, topBarHeight, 0, 0).blocksTouches = true;
    window.addComponent<engine::Image>().color = {0.07f, 0.08f, 0.12f, 1.0f}; // nothing of the menu shows through
    GameObject& close = make(engine, "Close", window);
    engine::placeAt(close, {1, 0}, {-30, 8}, {150, 104});
    addButton(close, shared,
              [window = Ref<GameObject>(window), menu = Ref<GameObject>(menu)] { showInstead(window, menu); });
    GameObject& open = make(engine, std::string("Open") + list.window, menu);
    // Two columns of category buttons down the left side.
    engine::placeAt(open, {0, 0}, {30.0f + float(index % 2) * 225.0f, 12.0f + float(index / 2) * 112.0f}, openButtonSize)
        .pivot = {0, 0};
    addButton(open, shared,
              [window = Ref<GameObject>(window), menu = Ref<GameObject>(menu)] { showInstead(menu, window); });
    buildShopIcon(engine, open, list, content, shared);

    GameObject& items = make(engine, "Items", window);
    engine::fillParent(items, 40, 124, 40, 16);
    auto& grid = items.addComponent<engine::LayoutGroup>();
    grid.arrangement = engine::LayoutGroup::Arrangement::Grid;
    grid.cellSize = cardSize;
    grid.spacing = {24, 24};
    items.addComponent<engine::ScrollView>().horizontal = false;
    GameObject& notice = make(engine, "ChangeNotification", window, false);
    engine::placeAt(notice, {0.5f, 1}, {0, -40}, {600, 80});
    notice.addComponent<engine::Image>().color = {0.1f, 0.45f, 0.2f, 0.95f};
    GameObject& heading = make(engine, "Heading", window);
    engine::placeAt(heading, {0, 0}, {40, 25}, {600, 70});
    addLabel(heading, headings[index]);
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
                  SetContainer setContainer, Shared& shared) {
    GameObject& object = make(engine, engine::demangledTypeName(typeid(Applier)), preview);
    Applier& applier = object.addComponent<Applier>();
    GameObject& container = make(engine, containerName, object);
    for (const ItemRecord& item : items.items)
        shared.models[item.code] = &addItemModel(make(engine, item.code, container), item);
    setContainer(applier, container);
}

void buildWeapons(Engine& engine, GameObject& preview, const GameContent& content, Shared& shared) {
    GameObject& object = make(engine, "WeaponsController", preview);
    auto& weapons = object.addComponent<shop::WeaponsController>();
    auto side = [&](const char* name, Category category) -> GameObject& {
        GameObject& models = make(engine, name, object);
        for (const ItemRecord& item : content.items(category).items)
            shared.models[item.code] = &addItemModel(make(engine, item.code, models), item);
        return models;
    };
    weapons.RifleSide = side("RifleSide", Category::Rifle);
    weapons.PistolSide = side("PistolSide", Category::Pistol);
    weapons.KnifeSide = side("KnifeSide", Category::Knife);
}

// The character as the shop menu shows it, wearing and carrying the equipped items.
void buildPreview(Engine& engine, GameObject& menu, const GameContent& content, Shared& shared) {
    GameObject& slot = make(engine, "PreviewSlot", menu); // the 3D character is drawn in this frame
    engine::placeAt(slot, {0.5f, 0.5f}, {0, 0}, {560, 780});
    slot.addComponent<engine::Image>().color = {0.12f, 0.14f, 0.2f, 1.0f};
    slot.addComponent<engine::FigurePreview>();
    GameObject& preview = make(engine, "Character", menu);
    buildApplier<shop::SkinControllerA>(engine, preview, "A_Characters", content.items(Category::Skin),
                                        [](auto& applier, GameObject& c) { applier.A_Characters = c; }, shared);
    buildApplier<shop::SkinControllerB>(engine, preview, "B_Characters", content.items(Category::Helmet),
                                        [](auto& applier, GameObject& c) { applier.B_Characters = c; }, shared);
    buildApplier<shop::SkinControllerC>(engine, preview, "C_Characters", content.items(Category::Beard),
                                        [](auto& applier, GameObject& c) { applier.C_Characters = c; }, shared);
    buildApplier<shop::SkinControllerD>(engine, preview, "D_Characters", content.items(Category::Acess),
                                        [](auto& applier, GameObject& c) { applier.D_Characters = c; }, shared);
    buildApplier<shop::SkinControllerE>(engine, preview, "E_Characters", content.items(Category::Hair),
                                        [](auto& applier, GameObject& c) { applier.E_Characters = c; }, shared);
    buildWeapons(engine, preview, content, shared);
}

void buildNomoney(Engine& engine, GameObject& canvas, Shared& shared) {
    GameObject& panel = make(engine, "PanelNomoney", canvas, false);
    buildNomoneyDialog(engine, panel);
    addFreeCoinsButton(engine, panel, canvas);
    GameObject& close = make(engine, "Close", panel);
    placeCentred(close, nomoneyCloseAt, nomoneyButtonSize);
    addButton(close, shared, [ref = Ref<GameObject>(panel)] { showInstead(ref, nullptr); });
    shared.nomoney = panel;
}

// "My items" (the menu's inventory dialog): a line per category, in the shop menu's order.
void buildOwnedItems(Engine& engine, GameObject& canvas, const GameContent& content) {
    GameObject* inventory = canvas.findChild("Inventory");
    if (!inventory) return;
    GameObject& object = make(engine, "OwnedItems", *inventory);
    placeCentred(object, {0.0f, 0.0f}, {1480.0f, 8.0f * ownedLineHeight});
    auto& list = object.addComponent<shop::OwnedItemsList>();
    for (std::size_t i = 0; i < shopListCount; ++i) {
        const ShopList& shop = shopList(i);
        GameObject& line = make(engine, std::string("Owned") + shop.window, object);
        engine::placeRect(line, {0, 0}, {1, 0}, {0, 0}, {0, float(i) * ownedLineHeight}, {0, ownedLineHeight - 8.0f});
        auto& text = addLabel(line);
        text.centred = false;
        shop::OwnedItemsList::Category category{shop.category, headings[i], {}, {}, text};
        for (const ItemRecord& item : content.items(shop.category).items) {
            category.codes.push_back(item.code);
            category.names.push_back(item.SkinName);
        }
        list.Categories.push_back(std::move(category));
    }
}

} // namespace

void buildMenuShops(Engine& engine, GameObject& canvas, const GameContent& content) {
    Shared shared;
    GameObject& soundsObject = make(engine, "SoundsButtons", canvas);
    shared.sounds = &soundsObject.addComponent<shop::SoundsButtons>();
    shared.sounds->Audio = soundsObject.addComponent<engine::AudioSource>();
    shared.sounds->Button = clickClip;

    GameObject& shops = make(engine, "Shops", canvas);
    engine::fillParent(shops);
    GameObject& menu = make(engine, "ShopMenu", shops); // the first child: a used rifle returns here
    engine::fillParent(menu, 0, topBarHeight, 0, 0);
    menu.addComponent<shop::ShopButtons>();
    buildNomoney(engine, canvas, shared);
    for (std::size_t i = 0; i < shopListCount; ++i) buildList(engine, shops, menu, i, content, shared);
    buildPreview(engine, menu, content, shared);
    for (auto& [picture, code] : shared.pictures) picture->model = shared.models[code]; // a card shows its item as the preview does
    buildOwnedItems(engine, canvas, content);
}

} // namespace scenes

// A shop list for the shop's tests, laid out as the menu lays its lists out: item nodes named by
// their codes, each with its panel on a child, the sub-panels, the buttons and the labels at their
// places; one not-enough-coins panel; a notice inside a group inside an object whose first child is
// hidden. Prices are 100 coins per place in the list, plus 100.
#pragma once

#include "platform/core/Engine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Widgets.h"
#include "shop/ControleShop.h"
#include "shop/NomoneyPanel.h"
#include "shop/ShopList.h"
#include "shop/ShopPanels.h"

#include <functional>
#include <string>

namespace shop_testing {

using engine::Engine;
using engine::GameObject;
using profile::Category;

// The letter that opens an item's code, a different one for each category. The question mark after
// the switch is reached only by a value outside the listed categories.
inline char codeLetter(Category category) {
    switch (category) {
    case Category::Skin: return 'A';
    case Category::Helmet: return 'B';
    case Category::Beard: return 'C';
    case Category::Acess: return 'D';
    case Category::Hair: return 'E';
    case Category::Pistol: return 'P';
    case Category::Rifle: return 'R';
    case Category::Knife: return 'K';
    }
    return '?';
}

// Joins the category's letter and the index, padded to at least two digits: helmet 3 gives "B03",
// helmet 12 gives "B12" and helmet 100 gives "B100". The index counts from 0, so the first helmet
// is "B00".
inline std::string itemCode(Category category, std::size_t index) {
    std::string digits = std::to_string(index);
    return std::string(1, codeLetter(category)) + (digits.size() < 2 ? "0" : "") + digits;
}

// The index counts from 0: the first item costs 100 and the fifth, index 4, costs 500.
inline int priceOf(std::size_t index) { return 100 + 100 * int(index); }

// Adds the panel class that belongs to the category and returns it as the shared base, so
// buildPanel can fill in its fields without knowing which class it got.
inline shop::ShopItemPanel& addPanel(GameObject& object, Category category) {
    switch (category) {
    case Category::Skin: return object.addComponent<shop::ShopSkin_A>();
    case Category::Helmet: return object.addComponent<shop::ShopSkin_B>();
    case Category::Beard: return object.addComponent<shop::ShopSkin_C>();
    case Category::Acess: return object.addComponent<shop::ShopSkin_D>();
    case Category::Hair: return object.addComponent<shop::ShopSkin_E>();
    case Category::Pistol: return object.addComponent<shop::ShopPistols>();
    case Category::Rifle: return object.addComponent<shop::ShopRifles>();
    case Category::Knife: return object.addComponent<shop::ShopKnifes>();
    }
    // A value outside the enumeration has no panel to return a reference to, so it throws, where
    // codeLetter can still answer with a placeholder.
    throw std::logic_error("no such category");
}

// New nodes go under the parent in the order of the calls, and that order decides the index a
// later child(i) finds them at.
inline GameObject& make(Engine& e, const std::string& name, GameObject& parent, bool active = true) {
    GameObject& made = e.createObject(name, &parent);
    made.setActive(active);
    return made;
}

// Children named by `names`, the last one carrying a text label.
inline void labelAt(Engine& e, GameObject& parent, std::initializer_list<const char*> names) {
    // The names become siblings in the order given, so the names before the last serve to push the
    // label to its index. The list must hold at least one name, because the last node made is
    // dereferenced.
    GameObject* last = nullptr;
    for (const char* name : names) last = &make(e, name, parent);
    last->addComponent<engine::Text>();
}

// Builds one item under its node: the panel component first, then the buy, use and confirm
// sub-panels, whose references are stored in the component once they exist. The not-enough-coins
// panel and the notice are passed in and shared by the items of the list.
inline void buildPanel(Engine& e, GameObject& node, Category category, std::size_t index, GameObject& nomoney,
                       GameObject& notice) {
    GameObject& object = make(e, "Panel", node);
    shop::ShopItemPanel& panel = addPanel(object, category);
    panel.Valor = priceOf(index);
    panel.SkinName = "Item " + node.name();
    panel.PanelNomoney = nomoney;
    panel.ChangeNotification = notice;

    GameObject& buy = make(e, "PanelBuy", object);
    // Three names before it put the price label at child index 3, and two put the name label at
    // index 2. In the confirm panel below, both labels stand alone at index 0.
    labelAt(e, make(e, "Price", buy), {"Frame", "Icon", "Caption", "Valor"});
    labelAt(e, make(e, "Title", buy), {"Frame", "Icon", "SkinName"});
    GameObject& use = make(e, "PanelUse", object);
    panel.Btn_Use = make(e, "Btn_Use", use);
    panel.Btn_Used = make(e, "Btn_Used", use);
    labelAt(e, make(e, "Title", use), {"Frame", "Icon", "SkinName"});
    GameObject& confirm = make(e, "panelConfirm", object);
    make(e, "Buy", confirm);
    make(e, "Cancel", confirm);
    labelAt(e, make(e, "Price", confirm), {"Valor"});
    labelAt(e, make(e, "Title", confirm), {"SkinName"});
    panel.PanelBuy = buy;
    panel.PanelUse = use;
    panel.panelConfirm = confirm;
}

// Roots: "Shop" (inactive until a test opens it) holding "Items", "PanelNomoney" and "Notices".
inline void buildShop(Engine& e, Category category, std::size_t items) {
    GameObject& nomoney = e.createObject("PanelNomoney");
    nomoney.setActive(false);
    nomoney.addComponent<shop::NomoneyPanel>().Valor = make(e, "Valor", nomoney).addComponent<engine::Text>();

    GameObject& notices = e.createObject("Notices");
    // The hidden first child makes NoticeGroup the second child, so code that takes the first
    // child of Notices does not land on the group.
    make(e, "First", notices, false);
    GameObject& group = make(e, "NoticeGroup", notices);
    GameObject& notice = make(e, "ChangeNotification", group, false);
    notice.addComponent<engine::Animator>().addState(shop::ShopItemPanel::noticeState, 1.0f);

    GameObject& shopRoot = e.createObject("Shop");
    // Switched off before anything is put under it, so the list and its panels are built beneath
    // an inactive root.
    shopRoot.setActive(false);
    GameObject& list = make(e, "Items", shopRoot);
    shop::ControleShop* controller = nullptr;
    // Only the helmet list gets a ControleShop; for other categories the pointer stays null and
    // the loop below skips it.
    if (category == Category::Helmet) {
        controller = &list.addComponent<shop::ControleShop>();
        controller->SKIN_TYPE = "HELMET";
    }
    // A ShopList is added only for categories whose refresh is EachFrame; otherwise this stays
    // null too.
    shop::ShopList* everyFrame = nullptr;
    if (shop::shopCategory(category).refresh == shop::Refresh::EachFrame)
        everyFrame = &list.addComponent<shop::ShopList>();
    for (std::size_t i = 0; i < items; ++i) {
        GameObject& node = make(e, itemCode(category, i), list);
        buildPanel(e, node, category, i, nomoney, notice);
        // Must follow buildPanel, which makes the panel object the node's first child. ShopSkin_B
        // is the class addPanel gives to helmets, the one category that has a controller.
        if (controller) controller->Details.emplace_back(node.child(0)->getComponent<shop::ShopSkin_B>());
        if (everyFrame) everyFrame->Panels.emplace_back(node.child(0)->getComponent<shop::ShopItemPanel>());
    }
}

} // namespace shop_testing

// One shop item panel: the behaviour on the child of an item node of a shop list. When enabled it
// fills its name and price labels and shows its Use or Buy sub-panel; Buy pays the price out of the
// coins and marks the item owned; Use equips the item and saves the profile; the Use button and the
// Used marker tell whether the item is the equipped one. The eight categories differ only in their
// row of shopCategories; ShopPanels.h names one class per category. The panel has no per-frame
// step of its own: where its buttons follow the key every frame, its list's ShopList runs them.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "profile/PlayFabLogin.h"
#include "shop/ShopCategory.h"

#include <optional>
#include <string>

namespace shop {

class ShopItemPanel : public engine::Behaviour {
public:
    // The animator state of ChangeNotification that Use plays from its beginning.
    static constexpr char noticeState[] = "Show";

    engine::Ref<engine::GameObject> Btn_Use;            // shown while the item is not the equipped one
    engine::Ref<engine::GameObject> Btn_Used;           // shown while the item is the equipped one
    engine::Ref<engine::GameObject> PanelBuy;           // the Buy sub-panel
    engine::Ref<engine::GameObject> PanelUse;           // the Use sub-panel
    engine::Ref<engine::GameObject> panelConfirm;       // where the player confirms buying
    engine::Ref<engine::GameObject> PanelNomoney;       // carries the NomoneyPanel
    engine::Ref<engine::GameObject> ChangeNotification; // with an animator: the notice that an item is equipped
    engine::Ref<profile::PlayFabLogin> PC;              // the profile store, found on enable
    int Valor = 0;                                      // price in coins
    int AtualCoins = 0;                                 // the balance left by the last successful Buy
    std::string SkinName;                               // the name the panel shows

    void Use();
    void Buy();

    // The item node is this panel's parent: its position in the list is the item index, its name the item code.
    std::optional<std::size_t> itemIndex() const;
    std::string itemCode() const;
    // Whether the profile store marks the item owned; false for an item with no place in its category.
    bool owned() const;
    // Shows the Used marker and hides the Use button when equipped, the reverse otherwise.
    void showEquipped(bool equipped);
    // Sets the Use button and the Used marker from the equipped key. The lists of the knives,
    // pistols, skins, beards, accessories and hair run it every frame (ShopList), the rifle panel
    // on enable, the helmet list's ControleShop its own way.
    void refreshButtons();

    const ShopCategory& shopRow() const { return row_; }
    void describe(engine::Fields& fields) const override;

protected:
    explicit ShopItemPanel(const ShopCategory& row) : row_(row) {}

    void onEnable() override;
    // Runs at the end of Use, after the saves.
    virtual void afterUse() {}

private:
    void fillLabels();
    void setLabel(const engine::Ref<engine::GameObject>& subPanel, std::size_t child, std::size_t grandchild,
                  const std::string& text);
    void showSubPanel(bool owned);
    void tellList();

    bool sellable(const char* operation);
    void equip(std::size_t index);
    void showNotice();
    void saveAfterUse();
    void revealNoticeGroup();

    bool coversPrice(int balance);
    void showNomoney();
    void takeItem(std::size_t index);
    void readEquippedBack();
    void payFromCoins();
    void buyOnCoinString(std::size_t index);

    bool online() const;

    const ShopCategory& row_;
    bool indexFaultReported_ = false;
};

} // namespace shop

// The shop item panel's steps, told once for the eight categories; what differs comes from the row.
#include "shop/ShopItemPanel.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Vibration.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Widgets.h"
#include "profile/Coins.h"
#include "shop/NomoneyPanel.h"
#include "shop/ShopList.h"

#include <cstdint>

namespace shop {

namespace {

void show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

} // namespace

std::optional<std::size_t> ShopItemPanel::itemIndex() const {
    engine::GameObject* node = gameObject().parent();
    if (!node) return std::nullopt;
    return node->siblingIndex();
}

std::string ShopItemPanel::itemCode() const {
    engine::GameObject* node = gameObject().parent();
    return node ? node->name() : std::string();
}

bool ShopItemPanel::owned() const {
    std::optional<std::size_t> index = itemIndex();
    if (!PC || !index) return false;
    const std::vector<bool>& flags = PC.get()->*row_.item().flags;
    return *index < flags.size() && flags[*index];
}

void ShopItemPanel::showEquipped(bool equipped) {
    show(Btn_Used, equipped);
    show(Btn_Use, !equipped);
}

// ---- on enable and each frame -------------------------------------------------------------------

void ShopItemPanel::onEnable() {
    fillLabels();
    PC = profile::PlayFabLogin::find(engine());
    std::optional<std::size_t> index = itemIndex();
    bool owned = sellable("show its state") && (PC.get()->*row_.item().flags)[*index];
    showSubPanel(owned);
    if (row_.refresh == Refresh::OnEnable) refreshButtons();
    if (row_.refresh == Refresh::EachFrame) tellList();
    if (row_.cosmetic()) showSubPanel(true); // every cosmetic item can be tried on, owned or not
}

// Labels are grandchildren of the sub-panels: child, then grandchild, by position.
void ShopItemPanel::fillLabels() {
    setLabel(PanelUse, 2, 2, SkinName);
    setLabel(panelConfirm, 3, 0, SkinName);
    setLabel(panelConfirm, 2, 0, std::to_string(Valor));
    setLabel(PanelBuy, 0, 3, std::to_string(Valor));
    setLabel(PanelBuy, 1, 2, SkinName);
}

void ShopItemPanel::setLabel(const engine::Ref<engine::GameObject>& subPanel, std::size_t child, std::size_t grandchild,
                             const std::string& text) {
    engine::GameObject* holder = subPanel ? subPanel->child(child) : nullptr;
    engine::GameObject* at = holder ? holder->child(grandchild) : nullptr;
    auto* label = at ? at->getComponent<engine::Text>() : nullptr;
    if (label) label->text = text;
    else
        engine().reportError(typeName() + " \"" + itemCode() + "\": no text label at child " + std::to_string(child) +
                             ", then " + std::to_string(grandchild) + " of a sub-panel");
}

void ShopItemPanel::showSubPanel(bool owned) {
    show(PanelUse, owned);
    show(PanelBuy, !owned);
}

// The list above the item node sets this panel's buttons on its next frame.
void ShopItemPanel::tellList() {
    engine::GameObject* node = gameObject().parent();
    engine::GameObject* list = node ? node->parent() : nullptr;
    if (auto* each = list ? list->getComponent<ShopList>() : nullptr) each->panelEnabled();
    else
        engine().reportError(typeName() + " \"" + itemCode() +
                             "\": no ShopList on its list; its buttons stay as they are");
}

void ShopItemPanel::refreshButtons() {
    const profile::ItemCategory& item = row_.item();
    auto& settings = engine().settings();
    if (row_.cosmetic()) return showEquipped(settings.getString(item.equippedKey) == itemCode());
    std::optional<std::size_t> index = itemIndex();
    showEquipped(index && settings.getInt(item.equippedKey) == std::int64_t(*index));
}

// ---- Use ----------------------------------------------------------------------------------------

void ShopItemPanel::Use() {
    if (!sellable("equip")) return;
    equip(*itemIndex());
    showNotice();
    saveAfterUse();
    if (row_.revealsNoticeGroup) revealNoticeGroup();
    afterUse();
}

// An item needs the profile store and a place in its category's flags; without either nothing is
// owned, paid, equipped or saved for it. A missing place is reported once per panel.
bool ShopItemPanel::sellable(const char* operation) {
    if (!PC) {
        engine().reportError(typeName() + " \"" + itemCode() + "\": cannot " + operation + ": no profile store \"" +
                             profile::PlayFabLogin::objectName + "\"");
        return false;
    }
    std::optional<std::size_t> index = itemIndex();
    std::size_t items = (PC.get()->*row_.item().flags).size();
    if (index && *index < items) return true;
    if (!indexFaultReported_) {
        indexFaultReported_ = true;
        engine().reportError(typeName() + " \"" + itemCode() + "\": item index " +
                             (index ? std::to_string(*index) : std::string("(no item node)")) + " is beyond the " +
                             std::to_string(items) + " items of \"" + row_.item().ownershipKey +
                             "\"; the item cannot be bought or used");
    }
    return false;
}

// The equipped key, its mirror in the profile store (read back from the key) and the index key.
void ShopItemPanel::equip(std::size_t index) {
    const profile::ItemCategory& item = row_.item();
    auto& settings = engine().settings();
    int position = int(index);
    if (row_.cosmetic()) settings.setString(item.equippedKey, itemCode());
    else settings.setInt(item.equippedKey, position);
    readEquippedBack();
    settings.setInt(row_.indexKey, position);
}

void ShopItemPanel::readEquippedBack() {
    const profile::ItemCategory& item = row_.item();
    auto& settings = engine().settings();
    PC.get()->*item.equipped =
        row_.cosmetic() ? settings.getString(item.equippedKey) : std::to_string(settings.getInt(item.equippedKey));
}

void ShopItemPanel::showNotice() {
    if (!ChangeNotification) return;
    ChangeNotification->setActive(true);
    if (auto* animator = ChangeNotification->getComponent<engine::Animator>()) animator->play(noticeState);
}

// Not logged in: an offline save first. Then the plain save when the internet is reachable, the
// offline one otherwise.
void ShopItemPanel::saveAfterUse() {
    profile::PlayFabLogin& store = *PC;
    if (!store.Loggedin) (store.*row_.saveNoNet)();
    if (online()) (store.*row_.save)();
    else (store.*row_.saveNoNet)();
}

// The notice's parent gives way to the first child of the object above it.
void ShopItemPanel::revealNoticeGroup() {
    engine::GameObject* group = ChangeNotification ? ChangeNotification->parent() : nullptr;
    engine::GameObject* above = group ? group->parent() : nullptr;
    if (!above) return;
    if (engine::GameObject* first = above->child(0)) first->setActive(true);
    group->setActive(false);
}

// ---- Buy ----------------------------------------------------------------------------------------

void ShopItemPanel::Buy() {
    if (row_.buyLogs) {
        engine().log().log("BUY");
        engine().log().log("False");
    }
    if (!sellable("buy")) return;
    std::size_t index = *itemIndex();
    if (row_.coins == CoinSource::CoinStringWhenOnline && PC->Loggedin && online()) return buyOnCoinString(index);
    if (!coversPrice(engine().settings().getInt(profile::keys::COINS))) return;
    takeItem(index);
    payFromCoins();
    (PC.get()->*row_.saveNoNet)();
}

// A balance equal to the price is enough. Short: the not-enough-coins panel shows the full price
// and nothing else changes.
bool ShopItemPanel::coversPrice(int balance) {
    if (balance >= Valor) return true;
    showNomoney();
    return false;
}

void ShopItemPanel::showNomoney() {
    if (!PanelNomoney) return engine().reportError(typeName() + " \"" + itemCode() + "\": no PanelNomoney");
    PanelNomoney->setActive(true);
    auto* panel = PanelNomoney->getComponent<NomoneyPanel>();
    if (panel && panel->Valor) panel->Valor->text = std::to_string(Valor);
    else
        engine().reportError(typeName() + " \"" + itemCode() +
                             "\": PanelNomoney has no NomoneyPanel with a Valor label");
}

// Owned, shown as owned, equipped unless the row keeps bought items unequipped.
void ShopItemPanel::takeItem(std::size_t index) {
    engine::vibration(engine()).vibrate("buy", 30);
    show(panelConfirm, false);
    (PC.get()->*row_.item().flags)[index] = true;
    showSubPanel(true);
    if (row_.buyRunsUse) Use();
    readEquippedBack();
}

void ShopItemPanel::payFromCoins() {
    auto& settings = engine().settings();
    AtualCoins = profile::coins::subtract(settings.getInt(profile::keys::COINS), Valor);
    settings.setInt(profile::keys::COINS, AtualCoins);
    PC->coinString = std::to_string(AtualCoins);
}

// Logged in and online, the balance is coinString. When it falls short the panel is shown only if
// "COINS" is short too; coinString that is no decimal number stops the purchase before anything is paid.
void ShopItemPanel::buyOnCoinString(std::size_t index) {
    std::optional<int> balance = profile::coins::parse(PC->coinString);
    if (!balance)
        return engine().reportError(typeName() + " \"" + itemCode() + "\": the coin balance \"" + PC->coinString +
                                    "\" is not a decimal number; nothing was bought");
    if (*balance < Valor) {
        if (engine().settings().getInt(profile::keys::COINS) < Valor) showNomoney();
        return;
    }
    takeItem(index);
    AtualCoins = profile::coins::subtract(*balance, Valor);
    PC->coinString = std::to_string(AtualCoins);
    engine().settings().setInt(profile::keys::COINS, AtualCoins);
    (PC.get()->*row_.save)();
}

bool ShopItemPanel::online() const { return engine().device().reachability != engine::Reachability::None; }

void ShopItemPanel::describe(engine::Fields& fields) const {
    fields.add("Btn_Use", Btn_Use)
        .add("Btn_Used", Btn_Used)
        .add("PanelBuy", PanelBuy)
        .add("PanelUse", PanelUse)
        .add("panelConfirm", panelConfirm)
        .add("PanelNomoney", PanelNomoney)
        .add("ChangeNotification", ChangeNotification)
        .add("PC", PC)
        .add("Valor", Valor)
        .add("AtualCoins", AtualCoins)
        .add("SkinName", SkinName);
}

} // namespace shop

/*
 * Turns a panel supplied by the caller into the not-enough-coins dialog and, in a separate call,
 * gives it the button that leads on to the coin packs. Both amount rows come from one helper, so
 * price and balance line up. The price text stays empty here and is handed out through
 * NomoneyPanel, while the balance text is tied to an UpdateMoney on its own object.
 */
#include "scenes/NomoneyDialog.h"

#include "platform/core/Engine.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Widgets.h"
#include "profile/UpdateMoney.h"
#include "scenes/CoinIcon.h"
#include "scenes/Dialogs.h"
#include "shop/NomoneyPanel.h"

#include <string>

namespace scenes {

namespace {

using engine::GameObject;
using engine::Ref;

constexpr glm::vec2 frameSize{820.0f, 560.0f};
constexpr glm::vec2 captionSize{300.0f, 70.0f};
constexpr glm::vec2 amountSize{220.0f, 70.0f};
constexpr float captionX = -190.0f, amountX = 150.0f; // the coin stands between them

engine::Text& addText(engine::Engine& engine, GameObject& parent, const char* name, glm::vec2 at, glm::vec2 size,
                      std::string text = {}) {
    GameObject& object = engine.createObject(name, &parent);
    placeCentred(object, at, size);
    auto& label = object.addComponent<engine::Text>();
    label.text = std::move(text);
    label.centred = false; // the amounts start at their coin
    return label;
}

// A caption, then a coin, then the amount starting at the coin: "Price (coin) 300".
engine::Text& addAmountRow(engine::Engine& engine, GameObject& panel, const char* caption, const char* name,
                           const char* captionText, float y) {
    addText(engine, panel, caption, {captionX, y}, captionSize, captionText);
    engine::Text& amount = addText(engine, panel, name, {amountX, y}, amountSize);
    GameObject& coin = makeCoinIcon(engine, amount.gameObject());
    // The coin is a child of the amount, hung by its right edge 14 left of the amount's left edge.
    // With the amount centred at 150 and 220 wide, that edge is at 40, so the coin spans -30 to
    // 26, clear of the caption, which ends at -40.
    engine::placeAt(coin, {0.0f, 0.5f}, {-14.0f, 0.0f}, {56.0f, 56.0f}).pivot = {1.0f, 0.5f};
    return amount;
}

} // namespace

shop::NomoneyPanel& buildNomoneyDialog(engine::Engine& engine, GameObject& panel) {
    makeDialog(engine, panel, frameSize);
    addText(engine, panel, "Title", {0.0f, -200.0f}, {700.0f, 90.0f}, "Not enough coins").centred = true;
    auto& nomoney = panel.addComponent<shop::NomoneyPanel>();
    nomoney.Valor = addAmountRow(engine, panel, "PriceCaption", "Valor", "Price", -80.0f);
    engine::Text& have = addAmountRow(engine, panel, "HaveCaption", "Have", "You have", 20.0f);
    have.gameObject().addComponent<profile::UpdateMoney>().MoneyText = have;
    return nomoney;
}

void addFreeCoinsButton(engine::Engine& engine, GameObject& panel, GameObject& canvas) {
    GameObject& free = engine.createObject("FreeCoins", &panel);
    placeCentred(free, nomoneyFreeCoinsAt, nomoneyButtonSize);
    free.addComponent<engine::Text>().text = "Free coins";
    auto& button = free.addComponent<engine::Button>();
    // The packs are looked up at the click, so "CoinPanel" may be built after this button. If it
    // is not found, the handler returns before hiding anything and the dialog stays open.
    button.onClick.add(button, [self = Ref<GameObject>(panel), canvas = Ref<GameObject>(canvas)] {
        GameObject* packs = canvas ? canvas->findChild("CoinPanel") : nullptr;
        if (!packs) return;
        if (self) self->setActive(false);
        packs->setActive(true);
    });
}

} // namespace scenes

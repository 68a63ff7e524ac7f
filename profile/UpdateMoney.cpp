// The coin and name display.
#include "profile/UpdateMoney.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "profile/ProfileKeys.h"

#include <string>

namespace profile {

void UpdateMoney::describe(engine::Fields& fields) const {
    fields.add("MoneyText", MoneyText).add("UsernameText", UsernameText);
}

void UpdateMoney::start() {
    // Read once, so a name stored after this object has started does not reach this label.
    if (UsernameText) UsernameText->text = engine().settings().getString(keys::USERNAME);
}

void UpdateMoney::update() {
    // Plain decimal digits without grouping: 12500 coins show as "12500".
    if (MoneyText) MoneyText->text = std::to_string(engine().settings().getInt(keys::COINS));
}

} // namespace profile
